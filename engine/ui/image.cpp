/*
 * Limits an image's fill to the range 0 to 1 and binds its picture, fill and aspect setting by
 * name.
 */
#include "engine/ui/image.h"

#include "engine/assets/resource_types.h"

#include <algorithm>

namespace wb {

void Image::set_fill_amount(float amount) { m_fill_amount = std::clamp(amount, 0.0f, 1.0f); }

void Image::bind(ClassBinder<Image>& c) {
  c.field("sprite", &Image::m_picture);
  c.property("fillAmount", &Image::set_fill_amount);
  c.field("preserveAspect", &Image::m_preserve_aspect);
}

} // namespace wb
