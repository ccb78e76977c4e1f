/*
 * Answers questions about the running app by reading its live objects and its data directory, and
 * words each broken expectation as a failure. The screen stack, the gate and the profile store are
 * looked up in the world on each call, so no pointer to them is kept between calls. The screen
 * queries share top_of and the document checks share document_names. Those names come from the
 * probe's own directory while XMLParser gets only a name and a location, so both must mean the
 * same directory.
 */
#include "composition/app_probe.h"

#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"
#include "parents/parent_gate_lockout.h"
#include "parents/parent_gate_script.h"
#include "profiles/multi_user_controller.h"
#include "storage/xml_parser.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>

using wb::failure;
using wb::format;
using wb::Object;
using wb::Result;
using wb::World;

namespace {

constexpr std::array<std::string_view, 9> k_number_words = {"One", "Two",   "Three", "Four", "Five",
                                                            "Six", "Seven", "Eight", "Nine"};

// The digit a word of the gate's challenge stands for.
std::optional<int> digit_of(std::string_view word) {
  // The position gives the digit: "Four" at index 3 yields 4. The match is exact, so "four" or
  // "Zero" yields nothing.
  for (size_t i = 0; i < k_number_words.size(); ++i)
    if (k_number_words[i] == word) return static_cast<int>(i) + 1;
  return std::nullopt;
}

// children_match_files cuts this ending off as a literal 4 characters, so the two must change
// together.
constexpr std::string_view k_extension = ".xml";

// Quotes the names for a failure message: Ann and Ben become "Ann", "Ben", and an empty list reads
// as none.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
  return out.empty() ? "none" : out;
}

// The top entry that still lives: entries of destroyed screens read as absent.
const Object* top_of(const World& world) {
  // The controller is looked for, never made: a check must not change the scene it checks.
  const StackManager* stack = world.find_object_of_type<StackManager>();
  if (!stack) return nullptr;
  const auto& entries = stack->GameWindowStack();
  // The top is the last entry, hence the walk from the back: with A, B and a destroyed C, the
  // result is B.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (const Object* screen = it->get()) return screen;
  return nullptr;
}

} // namespace

std::optional<AppProbe::Gate> AppProbe::open_gate(World& world) {
  ParentGateScript* gate = world.find_object_of_type<ParentGateScript>();
  if (!gate || !gate->txtDisplayText) return std::nullopt;
  Gate seen;
  seen.screen = &gate->object();
  std::string_view words = gate->txtDisplayText->text();
  // "Three, One" gives 3, then 1: each pass reads up to the comma and skips the two characters of
  // the separator; without a comma the rest is the last word.
  while (!words.empty()) {
    const size_t comma = words.find(", ");
    if (auto d = digit_of(words.substr(0, comma))) seen.digits.push_back(*d);
    words = comma == std::string_view::npos ? std::string_view() : words.substr(comma + 2);
  }
  // A word that digit_of does not know was skipped above, which leaves the digits short of the
  // expected count and this false.
  seen.complete = seen.digits.size() == static_cast<size_t>(gate->totalNumberCount);
  const double now = world.clock().realtime_since_startup();
  if (const ParentGateLockout* lockout = ParentGateLockout::Instance()) seen.seconds_paused = lockout->SecondsLeft(now);
  return seen;
}

double AppProbe::gate_compare_delay() { return static_cast<double>(ParentGateScript::k_compare_delay); }

bool AppProbe::input_allowed() { return InputController::canInput(); }

std::string AppProbe::top_screen(const World& world) {
  const Object* top = top_of(world);
  return top ? top->name() : std::string();
}

Result<void> AppProbe::top_screen_active(const World& world) {
  // Tested apart from top_of, which returns null both for a missing stack and for one without a
  // living screen.
  if (!world.find_object_of_type<StackManager>()) return failure("the screen stack is gone");
  const Object* top = top_of(world);
  if (!top) return failure("the screen stack holds no screen");
  if (!top->active_in_hierarchy()) return failure(format("the screen on top, '{}', is not active", top->path()));
  return {};
}

std::vector<std::string> AppProbe::document_names() const {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a directory that cannot be opened yields no names instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(m_data_dir, ec)) {
    std::string name = entry.path().filename().string();
    if (name.size() > k_extension.size() && name.ends_with(k_extension)) names.push_back(name);
  }
  // Directory order is unspecified; sorting makes documents_readable name the same first bad
  // document on each run.
  std::sort(names.begin(), names.end());
  return names;
}

Result<void> AppProbe::documents_readable() const {
  for (const std::string& name : document_names()) {
    // The parser can fail in two ways, by an empty result or by an exception, and both must end as
    // a failure here.
    try {
      if (!XMLParser::ParseXML(name, XMLParser::FileLocation::PersistantResource, true))
        return failure(format("the document '{}' cannot be read", name));
    } catch (const std::exception& e) {
      return failure(format("the document '{}' does not decipher and parse: {}", name, e.what()));
    }
  }
  return {};
}

Result<void> AppProbe::children_match_files(const World* world) const {
  std::vector<std::string> files;
  for (const std::string& name : document_names())
    if (name != MultiUserController::allUserData_XML_Name) files.push_back(name.substr(0, name.size() - 4));
  std::vector<std::string> listed;
  try {
    XmlDocument all = XMLParser::ParseXML(MultiUserController::allUserData_XML_Name,
                                          XMLParser::FileLocation::PersistantResource, true);
    if (!all) return failure("there is no list of children");
    // An entry without a Name attribute is listed as an empty string, which matches no file and so
    // fails the comparison.
    for (pugi::xml_node entry : all.root().children("StudentName"))
      listed.emplace_back(entry.attribute("Name").value());
  } catch (const std::exception& e) {
    return failure(format("the list of children cannot be read: {}", e.what()));
  }
  // Compared while listed is still in file order, so the store must agree in order as well as in
  // names. A null world skips this step.
  if (const auto* store = world ? world->find_object_of_type<MultiUserController>() : nullptr) {
    std::vector<std::string> in_memory = store->LoadCreatedUserDataFromAddUser();
    if (in_memory != listed)
      return failure(format("the profile store lists {} but its file lists {}", joined(in_memory), joined(listed)));
  }
  std::sort(listed.begin(), listed.end());
  if (listed != files)
    return failure(
        format("the list of children names {} but the child documents are {}", joined(listed), joined(files)));
  return {};
}

Result<void> AppProbe::all(const World& world) const {
  // The first failure is returned, so an unreadable child document is reported by name before the
  // lists are compared.
  WB_TRY(top_screen_active(world));
  WB_TRY(documents_readable());
  WB_TRY(children_match_files(&world));
  return {};
}
