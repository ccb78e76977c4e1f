/*
 * Passes typed reads and writes on to the preference store of the current engine. Each public
 * overload strips its key down to a name, and for most reads a default, then reaches the store
 * through one helper, so the case of no engine is detected in one place. The key's type picks the
 * overload at compile time: a write-only key given to Get does not compile.
 */
#include "storage/stored_preferences.h"

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace {

// Without an engine there is no store: reads yield their defaults and writes are dropped, with a
// log line, so that no caller has to test for it.
wb::PreferenceStore* store(std::string_view key) {
  // Looked up on each call and not kept, so no pointer is held beyond the engine that owns the
  // store.
  if (wb::Engine* engine = wb::Engine::current()) return &engine->preferences();
  wb::log_error("preferences: no engine; '{}' is not read or written", key);
  return nullptr;
}

void set_int(std::string_view key, std::int32_t value) {
  if (wb::PreferenceStore* s = store(key)) s->set_int(key, value);
}

void set_text(std::string_view key, std::string_view value) {
  if (wb::PreferenceStore* s = store(key)) s->set_text(key, value);
}

std::string get_text(std::string_view key, std::string_view default_value) {
  wb::PreferenceStore* s = store(key);
  return s ? s->get_text(key, default_value) : std::string(default_value);
}

} // namespace

std::int32_t StoredPreferences::Get(IntKey key) {
  wb::PreferenceStore* s = store(key.name);
  return s ? s->get_int(key.name, key.default_value) : key.default_value;
}

std::string StoredPreferences::Get(TextKey key) { return get_text(key.name, key.default_value); }

std::string StoredPreferences::Get(TextKeyWithDefaultAtRead key, std::string_view default_value) {
  return get_text(key.name, default_value);
}

void StoredPreferences::Set(IntKey key, std::int32_t value) { set_int(key.name, value); }
void StoredPreferences::Set(WriteOnlyIntKey key, std::int32_t value) { set_int(key.name, value); }
void StoredPreferences::Set(TextKey key, std::string_view value) { set_text(key.name, value); }
void StoredPreferences::Set(TextKeyWithDefaultAtRead key, std::string_view value) { set_text(key.name, value); }
void StoredPreferences::Set(WriteOnlyTextKey key, std::string_view value) { set_text(key.name, value); }

void StoredPreferences::Save() {
  // No key is involved here; "(save)" takes its place in the log line.
  wb::PreferenceStore* s = store("(save)");
  if (!s) return;
  // A failed save ends in the log: callers get no result to test.
  if (wb::Result<void> saved = s->save(); !saved) wb::log_error("preferences: not saved: {}", saved.error().text());
}
