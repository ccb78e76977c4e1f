/*
 * Turns the text of a notice attribute into calls: parse_list cuts it at semicolons and hands each
 * piece to parse, which splits off path, class, method and argument and leaves literal arguments
 * to parse_constant. Errors travel back as text, and an empty string means success. The first
 * error stops the list, while calls parsed before it stay in the caller's vector.
 */
#include "engine/assets/binding_expression.h"

#include "engine/core/field_codec.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

#include <cctype>

namespace wb {

namespace {

bool is_identifier(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// The order of the tests decides the type: quotes win over everything, so '12' with quotes stays
// text, and an integer is tried before a float, so 12 is stored as an int.
std::string parse_constant(std::string_view text, ClassValue& out) {
  // The size test keeps a lone quote character from counting as both the opening and the closing
  // one.
  if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front()) {
    out = std::string(text.substr(1, text.size() - 2));
    return {};
  }
  if (text == "true" || text == "false") {
    out = text == "true";
    return {};
  }
  int i = 0;
  if (FieldCodec::parse(text, i).empty()) {
    out = i;
    return {};
  }
  float f = 0.0f;
  if (FieldCodec::parse(text, f).empty()) {
    out = f;
    return {};
  }
  return format("'{}' is not an argument (self, value, a number, true, false or 'quoted text')", text);
}

} // namespace

std::string BindingExpression::parse_list(std::string_view text, std::vector<BindingExpression>& out) {
  // Quoted text may hold ';', so split outside quotes only.
  char quote = 0;
  size_t start = 0;
  // The loop runs one step past the end, where a made-up ';' closes the last call. For "A.b();
  // C.d('x;y')" the cuts fall at index 5 and at the end; the ';' inside the quotes is skipped.
  for (size_t i = 0; i <= text.size(); ++i) {
    char c = i < text.size() ? text[i] : ';';
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') quote = c;
    if (c != ';') continue;
    std::string_view piece = trim(text.substr(start, i - start));
    start = i + 1;
    // Empty pieces are allowed, so a trailing or doubled ';' is harmless.
    if (piece.empty()) continue;
    BindingExpression e;
    if (std::string error = parse(piece, e); !error.empty()) return error;
    out.push_back(std::move(e));
  }
  // An open quote also swallows the made-up final ';', so the last piece was never parsed and has
  // to be reported here.
  if (quote) return format("unclosed quote in '{}'", text);
  return {};
}

std::string BindingExpression::parse(std::string_view text, BindingExpression& out) {
  const std::string usage = format("'{}' is not a call of the form [path/]Class.operation(argument)", text);
  size_t open = text.find('(');
  if (text.empty() || open == std::string_view::npos || text.back() != ')') return usage;
  std::string_view callee = trim(text.substr(0, open));
  // The 2 stands for both parentheses: "A.b(self)" has 9 characters and '(' at 3, which leaves 4
  // characters from index 4.
  std::string_view argument = trim(text.substr(open + 1, text.size() - open - 2));

  // The last slash ends the path, so "Panel/Box/Dialog.close()" gives path "Panel/Box" and class
  // "Dialog". Without a slash target_path keeps its default ".".
  size_t slash = callee.rfind('/');
  std::string_view target = slash == std::string_view::npos ? callee : callee.substr(slash + 1);
  if (slash != std::string_view::npos) out.target_path = std::string(callee.substr(0, slash));
  size_t dot = target.find('.');
  if (dot == std::string_view::npos) return usage;
  out.class_name = std::string(target.substr(0, dot));
  out.method = std::string(target.substr(dot + 1));
  // A second dot lands in the method name and fails here, as does the empty path of
  // "/Dialog.close()".
  if (!is_identifier(out.class_name) || !is_identifier(out.method) || out.target_path.empty()) return usage;

  if (argument.empty())
    out.argument = Argument::None;
  else if (argument == "self")
    out.argument = Argument::Self;
  else if (argument == "value")
    out.argument = Argument::Value;
  else {
    out.argument = Argument::Constant;
    return parse_constant(argument, out.constant);
  }
  return {};
}

} // namespace wb
