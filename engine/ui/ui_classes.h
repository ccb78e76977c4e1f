#pragma once

namespace wb {

class ClassRegistry;

// Registers every user-interface component class under the name templates use: RectTransform,
// Canvas, CanvasScaler, Image, Text, Button, Toggle, Slider, InputField, Dropdown, PointerNotices.
void register_ui_classes(ClassRegistry& registry);

} // namespace wb
