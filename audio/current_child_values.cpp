/*
 * Forwards reads and writes of the current child's values to functions installed by a store.
 * Install replaces the owner and both functions together, and calls pass through only while that
 * owner lives; otherwise reads give 1 and writes are dropped.
 */
#include "audio/current_child_values.h"

namespace {
// What the profile store yields for any value when no current child document is loaded.
constexpr std::int32_t k_no_document_value = 1;
} // namespace

void CurrentChildValues::Install(wb::Component& owner, Reader reader, Writer writer) {
  s_owner = owner.ref_as<wb::Component>();
  s_reader = std::move(reader);
  s_writer = std::move(writer);
}

void CurrentChildValues::Withdraw(const wb::Component& owner) {
  if (s_owner.anchor_id() == owner.anchor().get()) Reset();
}

void CurrentChildValues::Reset() {
  s_owner.reset();
  s_reader = nullptr;
  s_writer = nullptr;
}

bool CurrentChildValues::IsInstalled() { return s_owner.alive(); }

std::int32_t CurrentChildValues::GetCurrentChildValueInt(const std::string& PrefsName) {
  // An empty std::function throws when called, so the reader is tested as well as its owner.
  if (!IsInstalled() || !s_reader) return k_no_document_value;
  return s_reader(PrefsName);
}

void CurrentChildValues::SetCurrentChildValue(const std::string& PrefsName, const std::string& Value, bool isSaveFile) {
  if (IsInstalled() && s_writer) s_writer(PrefsName, Value, isSaveFile);
}
