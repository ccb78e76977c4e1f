/*
 * Makes handlers, bindings and listeners throw during a tap and checks that the error is logged
 * while the others on the same object or notice still run. The captured log shows which object and
 * operation failed, and the journal and counters show who was still reached. In both tests the
 * failing party is registered before the working one, so the working one is reached only if the
 * exception was caught in between. A second tap shows that a failure does not remove anyone from
 * later dispatch.
 */
#include "tests/engine/ui/recorder.h"
#include "tests/engine/ui/ui_fixture.h"

#include "engine/core/class_registry.h"
#include "engine/core/registered.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_classes.h"

#include <stdexcept>

namespace wb::test {
namespace {

using Journal = std::vector<std::string>;

// Takes clicks and fails on each.
class FailingHandler : public Component, public PointerHandler {
public:
  std::string_view class_name() const override { return "FailingHandler"; }
  PointerKinds pointer_kinds() const override { return PointerKind::Click; }
  // Throws on each click, so the second tap fails in the same way as the first.
  void on_pointer_click(const PointerEvent&) override { throw std::runtime_error("boom"); }
};

// The operations a button's click is bound to: one fails, one counts.
class Pad : public Registered<Pad> {
public:
  int presses = 0;
  void fail() { throw std::runtime_error("boom"); }
  void press() { ++presses; }
  static void bind(ClassBinder<Pad>& c) {
    c.method("fail", &Pad::fail);
    c.method("press", &Pad::press);
  }
};

class HandlerGuard : public UiFixture {
protected:
  // Collects log output during the test, so that the messages can be searched afterwards.
  LogCapture log;
  Journal journal;
};

TEST_F(HandlerGuard, AFailingPointerHandlerIsLoggedAndTheObjectsOtherHandlersStillHearIt) {
  Object& card = image("Card", nullptr, {200, 200});
  card.add_component<FailingHandler>();
  // The recorder shares the card with the failing handler and notes each click it hears as
  // "card.click".
  card.add_component<Recorder>(journal, "card", PointerKind::Click);
  tap(card);
  EXPECT_TRUE(log.contains("Canvas/Card: FailingHandler on_pointer_click threw: boom", LogLevel::Error));
  EXPECT_EQ(journal, (Journal{"card.click"}));
  tap(card);
  EXPECT_EQ(journal, (Journal{"card.click", "card.click"})) << "later taps are dispatched as before";
}

TEST_F(HandlerGuard, AFailingBindingOrListenerOfANoticeIsLoggedAndTheOthersRun) {
  ClassRegistry registry;
  register_ui_classes(registry);
  registry.add<Pad>("Pad");
  Pad& pad = world.create_object("Keys").add_component<Pad>();
  Object& key = image("Key", nullptr, {80, 80});
  auto& button = key.add_component<Button>();
  // Both operations are bound to the same notice of the same button, and the one that throws comes
  // first.
  ASSERT_EQ(registry.bind_notice(button, "onClick", pad, "fail"), "");
  ASSERT_EQ(registry.bind_notice(button, "onClick", pad, "press"), "");
  // Listeners subscribed in code are a second route beside the bindings by name, and each route
  // has to contain its own failures.
  button.on_click().subscribe([] { throw std::runtime_error("listener down"); });
  int heard = 0;
  button.on_click().subscribe([&] { ++heard; });

  tap(key);
  // A failed binding is logged under the object that holds the operation, with the method's name.
  // A plain listener has no such object, so its entry stands under the world.
  EXPECT_TRUE(log.contains("Keys: Pad notice binding 'fail' threw: boom", LogLevel::Error));
  EXPECT_TRUE(log.contains("(world): event handler threw: listener down", LogLevel::Error));
  EXPECT_EQ(pad.presses, 1);
  EXPECT_EQ(heard, 1);
  tap(key);
  EXPECT_EQ(pad.presses, 2);
  EXPECT_EQ(heard, 2);
}

} // namespace
} // namespace wb::test
