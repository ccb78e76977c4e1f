#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <functional>
#include <string>

// Where the sound switches reach the current child's per-child values, and where the word cards
// read theirs. The profile store feeds it when it comes up (Install) and withdraws when it goes
// (Withdraw); neither reader holds the store itself. Until a store is installed, and after its
// component is gone, there is no current child document: every value reads as 1 and a write
// changes nothing, exactly as the store answers without a document.
class CurrentChildValues {
public:
  using Reader = std::function<std::int32_t(const std::string& PrefsName)>;
  using Writer = std::function<void(const std::string& PrefsName, const std::string& Value, bool isSaveFile)>;

  // The functions are called only while owner lives, so a store that forgets to withdraw cannot
  // leave a dangling call behind.
  static void Install(wb::Component& owner, Reader reader, Writer writer);
  // Withdraws owner's functions; another owner's stay.
  static void Withdraw(const wb::Component& owner);
  static void Reset();
  static bool IsInstalled();

  static std::int32_t GetCurrentChildValueInt(const std::string& PrefsName);
  static void SetCurrentChildValue(const std::string& PrefsName, const std::string& Value, bool isSaveFile);

private:
  static inline wb::Ref<wb::Component> s_owner;
  static inline Reader s_reader;
  static inline Writer s_writer;
};
