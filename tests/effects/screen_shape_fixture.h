#pragma once

#include "effects/resolution_detector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/app_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wb::test {

// An app world on a screen of a chosen size, with the screen-shape controller's announcements
// recorded.
class ScreenShapeFixture {
public:
  explicit ScreenShapeFixture(Vec2 screen) {
    app.engine->input().set_screen_size(screen);
    m_listening = ResolutionDetector::OnResolutionChangedEvent.subscribe([this](Vec2 size) { raised.push_back(size); });
  }
  ~ScreenShapeFixture() { ResolutionDetector::OnResolutionChangedEvent.unsubscribe(m_listening); }
  ScreenShapeFixture(const ScreenShapeFixture&) = delete;
  ScreenShapeFixture& operator=(const ScreenShapeFixture&) = delete;

  ResolutionDetector& detector() { return *ResolutionDetector::Instance(); }
  EventSystem& input() { return app.engine->input(); }

  // A root UI canvas with the scene's scaler settings; extra components are added before it
  // enters the scene.
  template <class... Extra> Object& canvas(std::string name = "UICanvas") {
    std::unique_ptr<Object> o = app.world().create_detached(std::move(name));
    o->add_component<RectTransform>();
    o->add_component<Canvas>();
    auto& scaler = o->add_component<CanvasScaler>();
    scaler.set_reference_resolution({1136.0f, 640.0f});
    scaler.set_match_width_or_height(1.0f);
    (o->add_component<Extra>(), ...);
    return app.world().adopt(std::move(o));
  }

  std::vector<Vec2> raised;
  AppWorld app;

private:
  SubscriptionId m_listening = 0;
};

} // namespace wb::test
