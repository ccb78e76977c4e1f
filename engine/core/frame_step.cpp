/*
 * Turns a step that threw into one error line: where it ran, what it was, and the text of the
 * exception in flight.
 */
#include "engine/core/frame_step.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

#include <exception>
#include <string>

namespace wb {

namespace {
// Only called while an exception is being handled.
std::string current_exception_text() {
  try {
    // Raises the current exception again, so its type can be sorted out here without being passed
    // in.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception of unknown type";
  }
}

std::string path_of(const FrameStep& step) {
  const Object* object = step.component ? &step.component->object() : step.object;
  std::string path = object ? object->path() : std::string();
  return path.empty() ? "(world)" : path;
}

// A component of class Door with kind "delayed call" and name "close" reads: Door delayed call
// 'close'.
std::string name_of(const FrameStep& step) {
  std::string text;
  if (step.component) (text = step.component->class_name()) += ' ';
  text += step.kind;
  if (!step.name.empty()) ((text += " '") += step.name) += '\'';
  return text;
}
} // namespace

void detail::report_failed_step(const FrameStep& step) {
  log_error("{}: {} threw: {}", path_of(step), name_of(step), current_exception_text());
}

} // namespace wb
