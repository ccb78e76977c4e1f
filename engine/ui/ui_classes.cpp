/*
 * Fills a class registry with the user-interface components, pairing each C++ type with a string
 * name in one flat list.
 */
#include "engine/ui/ui_classes.h"

#include "engine/core/class_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/particle_renderer.h"
#include "engine/ui/pointer_notices.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace wb {

void register_ui_classes(ClassRegistry& registry) {
  // The name is a literal of its own, so renaming a C++ class leaves the registered name as it
  // was.
  registry.add<RectTransform>("RectTransform");
  registry.add<RectMask>("RectMask");
  registry.add<Canvas>("Canvas");
  registry.add<CanvasScaler>("CanvasScaler");
  registry.add<Image>("Image");
  // Graphic, the base of Text, has no entry in this list, and neither has Selectable, the base of
  // Toggle.
  registry.add<Text>("Text");
  registry.add<Button>("Button");
  registry.add<Toggle>("Toggle");
  registry.add<Slider>("Slider");
  registry.add<InputField>("InputField");
  registry.add<Dropdown>("Dropdown");
  registry.add<PointerNotices>("PointerNotices");
  registry.add<ScrollView>("ScrollView");
  registry.add<ParticleRenderer>("ParticleRenderer");
}

} // namespace wb
