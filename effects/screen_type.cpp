/*
 * Turns a shape into constant text; a value outside the enum yields "Tall".
 */
#include "effects/screen_type.h"

const char* ScreenTypeName(ScreenType type) {
  switch (type) {
  case ScreenType::Tall: return "Tall";
  case ScreenType::Wide: return "Wide";
  case ScreenType::Normal: return "Normal";
  }
  return "Tall";
}
