#pragma once

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

#include <string>

// The one-instance pattern of the app's controllers. Instance finds the controller in the scene,
// or makes one on a new object, and remembers it for as long as its object lives.
//
// The base creation step names the controller's object after its class, removes a second copy and
// records the first. Controllers with a creation step of their own override on_create() without
// calling it: they keep their scene names, a second copy stays, and they are recorded only when
// Instance is first asked for them.
template <class T> class Singleton : public wb::Component {
public:
  static T* Instance() {
    if (T* recorded = instance.get()) return recorded;
    wb::World* world = wb::World::current();
    if (!world) {
      wb::log_error("Singleton: no world to find or create a controller in");
      return nullptr;
    }
    if (T* found = world->find_object_of_type<T>()) {
      instance = found->template ref_as<T>();
      return found;
    }
    wb::Object& object = world->create_object("New Game Object");
    T& made = object.add_component<T>();
    instance = made.template ref_as<T>();
    return &made;
  }

  // The text between the first "(" and the next ")" of the component's display text, which is its
  // object's name followed by the class name in parentheses.
  std::string GetComponentName() const {
    std::string display = object().name() + " (" + std::string(class_name()) + ")";
    size_t open = display.find('(');
    size_t close = display.find(')', open + 1);
    return display.substr(open + 1, close - open - 1);
  }

protected:
  void on_create() override {
    object().set_name(GetComponentName());
    T* recorded = instance.get();
    if (recorded && recorded != static_cast<T*>(this)) {
      world().destroy(object());
      return;
    }
    instance = this->template ref_as<T>();
  }

  static inline wb::Ref<T> instance;
};
