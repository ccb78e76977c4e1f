#pragma once

#include "engine/core/object.h"

// The press pattern of the popups' buttons: with input allowed, locks input for 0.5 seconds,
// plays the click sound and runs the press animation on the pressed button. False when the press
// is dropped because input is locked.
bool PressButton(wb::Object* pressed);
