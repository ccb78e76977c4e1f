/*
 * Checks that an event calls its subscribers in subscription order and copes with a list that
 * changes while a raise is running: removals count at once, additions wait for the next raise.
 * Subscriptions are removed by the id that subscribe() returns or by object and method.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wb;

namespace {
struct Listener {
  // Borrowed, not owned: the log must outlive every raise that reaches this listener.
  std::vector<std::string>* log;
  std::string name;
  void on_value(int v) { log->push_back(name + ":" + std::to_string(v)); }
};
} // namespace

TEST(Event, RaisesInSubscriptionOrderWithArguments) {
  Event<int, const std::string&> e;
  std::vector<std::string> log;
  EXPECT_FALSE(e.has_subscribers());
  e.subscribe([&](int v, const std::string& s) { log.push_back("a" + std::to_string(v) + s); });
  e.subscribe([&](int v, const std::string& s) { log.push_back("b" + std::to_string(v) + s); });
  EXPECT_TRUE(e.has_subscribers());
  e.raise(1, "x");
  EXPECT_EQ(log, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(Event, MemberSubscriptionsUnsubscribeByObjectAndMethod) {
  Event<int> e;
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  e.subscribe(&a, &Listener::on_value);
  e.subscribe(&b, &Listener::on_value);
  e.subscribe(&a, &Listener::on_value); // twice: runs twice
  e.raise(1);
  e.unsubscribe(&a, &Listener::on_value); // removes the latest of a's two
  e.raise(2);
  e.unsubscribe(&a, &Listener::on_value);
  e.unsubscribe(&b, &Listener::on_value);
  e.raise(3);
  // Raise 1 gives a, b, a. With a's later entry gone, raise 2 gives a, b, and raise 3 finds
  // nobody.
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1", "a:2", "b:2"}));
  EXPECT_FALSE(e.has_subscribers());
}

TEST(Event, UnsubscribingDuringARaiseIsSafeAndTakesEffectAtOnce) {
  Event<> e;
  std::vector<std::string> log;
  // Declared ahead of the handlers, which capture both ids by reference and read them only when
  // raised, after the assignments.
  SubscriptionId second = 0;
  SubscriptionId self = 0;
  self = e.subscribe([&] {
    log.push_back("first");
    e.unsubscribe(self);   // itself, while running
    e.unsubscribe(second); // a later one in the same raise
  });
  second = e.subscribe([&] { log.push_back("second"); });
  e.subscribe([&] {
    log.push_back("third");
    e.subscribe([&] { log.push_back("added"); }); // first runs on the next raise
  });
  e.raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
  log.clear();
  e.raise();
  EXPECT_EQ(log, (std::vector<std::string>{"third", "added"}));
  // The third handler adds one more on each raise: itself plus two added ones make 3.
  EXPECT_EQ(e.subscriber_count(), 3u);
}

TEST(Event, ClearDuringARaiseStopsTheRest) {
  Event<> e;
  int calls = 0;
  e.subscribe([&] {
    ++calls;
    e.clear();
  });
  e.subscribe([&] { ++calls; });
  e.raise();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(e.has_subscribers());
}
