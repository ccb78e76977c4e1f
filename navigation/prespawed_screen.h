#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"

#include <string>

// One pre-existing screen of the main scene, as the screen stack lists it. The scene lists them
// as components on the stack controller's object, one each, in order: the class registry has no
// list-of-records field, and a component is a record that scenes can already write.
class PrespawedScreen : public wb::Registered<PrespawedScreen> {
public:
  wb::Ref<wb::Object> screenObject;
  // True: a full screen, which hides the screen below and is left through the book transition.
  bool isScreen = true;

  // The screen object's current name; empty once it is gone. The record keeps no name of its own.
  std::string screenName() const {
    wb::Object* o = screenObject.get();
    return o ? o->name() : std::string();
  }

  static void bind(wb::ClassBinder<PrespawedScreen>& c) {
    c.field("screenObject", &PrespawedScreen::screenObject);
    c.field("isScreen", &PrespawedScreen::isScreen);
  }
};
