#include "tests/host/build_tree_paths.h"

#include "host/app_start.h"
#include "host/headless_session.h"
#include "host/host_paths.h"
#include "host/script.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_query.h"
#include "navigation/stack_manager.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <unistd.h>

namespace wb::host {
namespace {

struct Rgb {
  int r, g, b;
};

// The pixel of a screenshot, read back from its file.
Rgb pixel_of(const std::filesystem::path& file, int x, int y) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    ADD_FAILURE() << IMG_GetError();
    return {};
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
  Rgb out{p[0], p[1], p[2]};
  SDL_FreeSurface(rgba);
  return out;
}

// The add-child form's "Add" button cannot be pressed while the name is empty; it must look so,
// and look ready once a name is typed. Driven by a script as a person would, in a headless session.
TEST(DisabledLookScript, TheAddButtonLooksOutOfUseUntilANameIsTyped) {
  const auto dir = std::filesystem::temp_directory_path() / ("wb-disabled-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  HostPaths paths = build_tree_paths();
  HeadlessSession::Settings s;
  s.content_dir = paths.content_dir;
  s.resource_dir = paths.resource_dir;
  s.data_dir = dir / "data";
  s.engine = app_engine_options(paths, {}, {});
  auto session = std::make_unique<HeadlessSession>(std::move(s));
  ASSERT_TRUE(start_app(session->engine()).ok());
  std::ostringstream errors;
  auto run = [&](const std::string& text) {
    auto parsed = Script::parse(text);
    EXPECT_TRUE(parsed.ok());
    return parsed ? session->run(parsed.value(), "test.script", errors) : -1;
  };
  ASSERT_EQ(run("wait 0.6"), 0) << errors.str();
  ASSERT_NE(StackManager::Instance()->SpawnUIScreen("AddEditUser"), nullptr);
  const auto empty = dir / "empty.png", named = dir / "named.png";
  ASSERT_EQ(run("wait 0.6\n"
                "tap **/AddEditUser/Panel/btn_Add\n"
                "wait 1.5\n"
                "screenshot \"" +
                empty.string() +
                "\"\n"
                "tap **/AddUserDetails/Panel/InputField\n"
                "type Mia\n"
                "screenshot \"" +
                named.string() + "\"\n"),
            0)
      << errors.str();
  Object* button = session->engine().world().find("Main/UICanvas/AddUserDetails/Panel/btn_Add");
  ASSERT_NE(button, nullptr);
  // A point of the button's face, clear of its label.
  const Rect face = screen_rect(*button);
  const int x = static_cast<int>(face.x + face.width * 0.1f), y = static_cast<int>(face.center().y);
  const Rgb ready = pixel_of(named, x, y), out_of_use = pixel_of(empty, x, y);
  // Ready: the button's own colour, as its template gives it. Out of use: paler and greyer.
  const auto* image = button->get_component<Image>();
  ASSERT_NE(image, nullptr);
  const Color own = image->color();
  EXPECT_NEAR(ready.r, own.r * 255, 12);
  EXPECT_NEAR(ready.g, own.g * 255, 12);
  EXPECT_NEAR(ready.b, own.b * 255, 12);
  EXPECT_GT(out_of_use.r - ready.r, 40) << out_of_use.r << "," << out_of_use.g << "," << out_of_use.b;
  EXPECT_LT(out_of_use.g - out_of_use.r, (ready.g - ready.r) / 2) << "much less green than the ready button";
  session.reset();
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace wb::host
