/*
 * Turns a slash-separated path into a list of names and finds the scene object it leads to. parse
 * runs problem first and splits the text only when that finds nothing, so a path it returns has at
 * least one name and no empty ones. resolve gathers the matches among the live objects below the
 * world's root, and pick chooses one of them. When there are none, the result carries a message
 * instead of an object.
 */
#include "host/object_path.h"

#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace wb::host {

namespace {

constexpr std::string_view k_any_depth = "**/";
constexpr size_t k_listed_children = 12;

// Every object at the end of names, starting with a child of parent, in scene order.
void match_chain(const Object& parent, const std::vector<std::string>& names, size_t at, std::vector<Object*>& out) {
  for (size_t i = 0; i < parent.child_count(); ++i) {
    Object* c = parent.child(i);
    if (c->is_destroyed() || c->name() != names[at]) continue;
    if (at + 1 == names.size())
      out.push_back(c);
    else
      match_chain(*c, names, at + 1, out);
  }
}

// Tries each live object below parent as the start of the chain, and descends into it whether or
// not it matched, so that a chain nested inside a matching object is found too.
void match_anywhere(const Object& parent, const std::vector<std::string>& names, std::vector<Object*>& out) {
  for (size_t i = 0; i < parent.child_count(); ++i) {
    Object* c = parent.child(i);
    // Leaves out everything below a destroyed object as well, since the descent is skipped with
    // it.
    if (c->is_destroyed()) continue;
    if (c->name() == names[0]) {
      if (names.size() == 1)
        out.push_back(c);
      else
        match_chain(*c, names, 1, out);
    }
    match_anywhere(*c, names, out);
  }
}

// An active object wins over an earlier inactive one. Null comes only from an empty list, which
// the callers take as not found.
Object* pick(const std::vector<Object*>& matches) {
  for (Object* o : matches)
    if (o->active_in_hierarchy()) return o;
  return matches.empty() ? nullptr : matches.front();
}

std::string child_names(const Object& o) {
  std::string out;
  size_t listed = 0;
  for (size_t i = 0; i < o.child_count(); ++i) {
    if (o.child(i)->is_destroyed()) continue;
    // Reached only at a thirteenth live child, so exactly twelve are listed without the dots.
    if (listed == k_listed_children) {
      out += ", ...";
      break;
    }
    out += (listed++ ? ", " : "") + o.child(i)->name();
  }
  return out.empty() ? "none" : out;
}

} // namespace

std::optional<std::string> ObjectPath::problem(std::string_view text) {
  if (text.empty()) return "it is empty";
  std::string_view rest = text.starts_with(k_any_depth) ? text.substr(k_any_depth.size()) : text;
  if (rest.empty()) return "no name after '**/'";
  size_t start = 0;
  for (;;) {
    size_t slash = rest.find('/', start);
    std::string_view name =
        rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // A leading, doubled or trailing slash ends here: for 'a/' the second pass starts at 2, the
    // end of the text, and takes an empty name.
    if (name.empty()) return "an empty name between slashes";
    if (name == "**") return "'**' is allowed only at the start";
    if (slash == std::string_view::npos) return std::nullopt;
    start = slash + 1;
  }
}

std::optional<ObjectPath> ObjectPath::parse(std::string_view text) {
  if (problem(text)) return std::nullopt;
  ObjectPath p;
  p.m_text = std::string(text);
  p.m_any_depth = text.starts_with(k_any_depth);
  std::string_view rest = p.m_any_depth ? text.substr(k_any_depth.size()) : text;
  size_t start = 0;
  for (;;) {
    size_t slash = rest.find('/', start);
    p.m_names.emplace_back(
        rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return p;
}

ObjectPath::Lookup ObjectPath::resolve(const World& world) const {
  return m_any_depth ? resolve_any_depth(world) : resolve_from_root(world);
}

ObjectPath::Lookup ObjectPath::resolve_from_root(const World& world) const {
  std::vector<Object*> matches;
  match_chain(world.root(), m_names, 0, matches);
  if (Object* o = pick(matches)) return {o, ""};
  // Say where the chain breaks off, following the first object of each name.
  const Object* at = &world.root();
  std::string walked;
  for (const std::string& name : m_names) {
    const Object* next = nullptr;
    for (size_t i = 0; i < at->child_count() && !next; ++i)
      if (!at->child(i)->is_destroyed() && at->child(i)->name() == name) next = at->child(i);
    if (!next) {
      std::string owner = walked.empty() ? "the scene root" : format("'{}'", walked);
      return {nullptr,
              format("no object '{}': {} has no child '{}' (its children: {})", m_text, owner, name, child_names(*at))};
    }
    walked += (walked.empty() ? "" : "/") + name;
    at = next;
  }
  // A walk that finds every name would already have given a match above, so the loop normally
  // returns first.
  return {nullptr, format("no object '{}'", m_text)};
}

ObjectPath::Lookup ObjectPath::resolve_any_depth(const World& world) const {
  std::vector<Object*> matches;
  match_anywhere(world.root(), m_names, matches);
  if (Object* o = pick(matches)) return {o, ""};
  return {nullptr, format("no object in the scene matches '{}'", m_text)};
}

} // namespace wb::host
