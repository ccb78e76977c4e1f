/*
 * Lets templates set the enabled switch inherited from Component, through its setter.
 */
#include "engine/ui/rect_mask.h"

namespace wb {

void RectMask::bind(ClassBinder<RectMask>& c) { c.property("enabled", &Component::set_enabled); }

} // namespace wb
