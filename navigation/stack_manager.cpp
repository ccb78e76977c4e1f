/*
 * Opens screens over one another and decides what the back key and closing the window lead to. A
 * name is looked up first among the scene's own screens, which are shown and hidden, and then
 * among the templates, which are copied and later destroyed. The stack holds references, not
 * ownership, so an object may vanish while listed, and reads of the top first drop such entries.
 * Leaving a full screen takes two steps: OnBackButtonPressed starts the transition and locks
 * input, and MainScreenEnable changes the stack after a delay.
 */
#include "navigation/stack_manager.h"

#include "app/game_ui_controller.h"
#include "audio/background_music_controller.h"
#include "navigation/back_button_answer.h"
#include "navigation/child_lock.h"
#include "navigation/extention_menthods.h"
#include "navigation/input_controller.h"
#include "navigation/prespawed_screen.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/platform.h"
#include "engine/runtime/engine.h"

#include <algorithm>

namespace {

constexpr std::string_view k_main_screen = "MainScreen";
constexpr std::string_view k_game_play = "GamePlay";
constexpr std::string_view k_parents_gate = "Parents_Gate";
constexpr std::string_view k_screen_folder = "Prefabs/UIScreens/";
constexpr std::string_view k_intro_video = "title-intro.mp4";
constexpr std::string_view k_clone_suffix = "(Clone)";

// The search resumes where the cut was made, so repeats go too: "Card(Clone)(Clone)" becomes
// "Card". The part must not be empty, as an empty one is found forever.
void remove_all(std::string& text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

// Scale one, rectangle reset, active and drawn above its siblings.
void place_on_top(wb::Object& screen, const GameUIController* ui) {
  screen.transform().set_local_scale(ui ? ui->Vector3One : wb::Vec3::one());
  ExtentionMenthods::ResetRectTransform(&screen);
  screen.set_active(true);
  screen.set_as_last_sibling();
}

} // namespace

void StackManager::bind(wb::ClassBinder<StackManager>& c) {
  c.method("OnBackButtonPressed", &StackManager::OnBackButtonPressed);
  c.method("MainScreenEnable", &StackManager::MainScreenEnable);
  c.method("ReleaseAllMemeory", &StackManager::ReleaseAllMemeory);
  c.method("OpenRateUS", &StackManager::OpenRateUS);
}

void StackManager::on_create() {
  world().clock().set_target_frame_rate(k_frame_rate);
  wb::Platform::application().set_target_frame_rate(k_frame_rate);
  ChildLock::Apply();
}

// on_disable removes the same pairs, so a disabled controller answers neither the back key nor the
// window's close button.
void StackManager::on_enable() {
  InputController::OnBackButtonPressedEvent.subscribe(this, &StackManager::OnBackButtonPressed);
  wb::Platform::close_requested().subscribe(this, &StackManager::OnCloseRequested);
}

void StackManager::on_disable() {
  InputController::OnBackButtonPressedEvent.unsubscribe(this, &StackManager::OnBackButtonPressed);
  wb::Platform::close_requested().unsubscribe(this, &StackManager::OnCloseRequested);
}

void StackManager::on_start() { start_sequence("PlayIntroVideo", PlayIntroVideo()); }

wb::Sequence StackManager::PlayIntroVideo() {
  // The player holds the frame loop until the video has ended (full screen, stretched, on black,
  // without controls, not cancelled by touch): the app runs no frame of its own meanwhile.
  wb::Platform::video_player().play_fullscreen(wb::Platform::directories().content_directory() /
                                               std::string(k_intro_video));
  co_await wb::end_of_frame();
}

// --- the stack ---------------------------------------------------------------------------------

bool StackManager::holds(const wb::Object* screen) const {
  // A null screen is refused first, because an entry whose object has gone also reads as null and
  // would match it.
  return screen && std::any_of(m_stack.begin(), m_stack.end(),
                               [screen](const wb::Ref<wb::Object>& r) { return r.get() == screen; });
}

// Gone entries below a live one stay until they reach the top, so code that walks m_stack must
// expect them.
void StackManager::drop_dead_top() {
  while (!m_stack.empty() && !m_stack.back()) m_stack.pop_back();
}

void StackManager::PushScreen(wb::Object* PushObject) {
  // An object is listed at most once; pushing it again neither moves it up nor traces it.
  if (!PushObject || PushObject->is_destroyed() || holds(PushObject)) return;
  m_stack.push_back(PushObject->ref());
  wb::Trace::emit("screen.open", {PushObject->name()});
}

wb::Object* StackManager::PopScreeen() {
  drop_dead_top();
  if (m_stack.empty()) return nullptr;
  // The top is live here, so its name can be read. It is only unlisted; hiding or destroying it is
  // left to the caller.
  wb::Object* top = m_stack.back().get();
  m_stack.pop_back();
  wb::Trace::emit("screen.close", {top->name()});
  return top;
}

wb::Object* StackManager::PeekScreen() {
  drop_dead_top();
  return m_stack.empty() ? nullptr : m_stack.back().get();
}

// --- the pre-existing screens ------------------------------------------------------------------

std::vector<PrespawedScreen*> StackManager::prespawedScreens() const {
  return object().get_components<PrespawedScreen>();
}

PrespawedScreen* StackManager::GetPrespawnedScreenData(const wb::Object* screenObject) const {
  if (!screenObject) return nullptr;
  for (PrespawedScreen* record : prespawedScreens())
    if (record->screenObject.get() == screenObject) return record;
  return nullptr;
}

PrespawedScreen* StackManager::find_prespawned(std::string_view screenName) const {
  // The reference is tested first, since a gone screen's name reads as empty and would match an
  // empty request.
  for (PrespawedScreen* record : prespawedScreens())
    if (record->screenObject && record->screenName() == screenName) return record;
  return nullptr;
}

bool StackManager::doAllowPerformBack(wb::Object* window) const {
  if (!window) return false;
  // The home screen and the play screen answer for themselves; every other screen lets back through.
  if (window->name() != k_main_screen && window->name() != k_game_play) return true;
  return BackButtonAnswer::Ask(*window);
}

// --- opening -----------------------------------------------------------------------------------

wb::Object* StackManager::SpawnUIScreen(const std::string& screenName, bool /*doRequireLoading*/, bool setUIParent) {
  if (PrespawedScreen* record = find_prespawned(screenName)) return open_prespawned(*record);
  return open_template(screenName, setUIParent);
}

wb::Object* StackManager::SpawnUIScreen(const std::string& screenName, bool doRequireLoading, float /*loadingTime*/,
                                        bool setUIParent) {
  return SpawnUIScreen(screenName, doRequireLoading, setUIParent);
}

wb::Object* StackManager::open_prespawned(PrespawedScreen& record) {
  wb::Object* screen = record.screenObject.get();
  if (screen->name() == k_game_play) ReleaseAllMemeory();
  screen->set_active(true);
  // A held screen is being returned to, so it keeps its place and the top is not hidden. For a new
  // full screen the old top is hidden before the push, since afterwards PeekScreen would give the
  // new screen itself.
  const bool held = holds(screen);
  if (record.isScreen && !held) {
    if (wb::Object* top = PeekScreen()) top->set_active(false);
  }
  // PushScreen ignores a held screen, so its reappearance is traced here.
  if (held)
    wb::Trace::emit("screen.open", {screen->name()});
  else
    PushScreen(screen);
  return screen;
}

std::unique_ptr<wb::Object> StackManager::copy_template(const std::string& path) {
  wb::Engine* engine = wb::Engine::current();
  if (!engine) return nullptr;
  auto tree = engine->templates().instantiate(path, world());
  if (!tree) {
    wb::log_error("StackManager: cannot copy '{}': {}", path, tree.error().text());
    return nullptr;
  }
  return tree.take();
}

wb::Object& StackManager::place_copy(std::unique_ptr<wb::Object> copy, wb::Object* parent) {
  wb::Object& placed = world().adopt(std::move(copy), parent);
  place_on_top(placed, GameUIController::Instance());
  return placed;
}

wb::Object* StackManager::open_template(const std::string& screenName, bool setUIParent) {
  std::unique_ptr<wb::Object> copy = copy_template(std::string(k_screen_folder) + screenName);
  if (!copy) {
    // Scripted runs see the request that found no template.
    wb::Trace::emit("screen.missing", {screenName});
    return nullptr;
  }
  // The requested name replaces the template's own, because the back rules and the gate check
  // compare names.
  copy->set_name(screenName);
  GameUIController* ui = GameUIController::Instance();
  wb::Object& screen = place_copy(std::move(copy), setUIParent && ui ? ui->UICanvas.get() : nullptr);
  ExtentionMenthods::OnWindowSpawned(&screen);
  PushScreen(&screen);
  return &screen;
}

wb::Object* StackManager::SpawnPrefabFromResources(const std::string& path, bool setUIParent,
                                                   wb::Object* localTransform, bool SpawnIfDuplicate) {
  if (!SpawnIfDuplicate) {
    // Takes the part after the last slash: "Popups/Card" gives "Card". Without a slash rfind
    // returns npos, and npos + 1 wraps to 0, so the whole path is the name.
    std::string name = path.substr(path.rfind('/') + 1);
    if (world().find(name)) return nullptr;
  }
  std::unique_ptr<wb::Object> copy = copy_template(path);
  if (!copy) return nullptr;
  std::string name = copy->name();
  remove_all(name, k_clone_suffix);
  copy->set_name(std::move(name));
  // Here localTransform is ignored and the copy keeps the template's own scale and position.
  if (!setUIParent) return &world().adopt(std::move(copy), nullptr);
  return &place_copy(std::move(copy), localTransform);
}

// --- going back --------------------------------------------------------------------------------

void StackManager::OnBackButtonPressed(bool ignoreTouch) {
  // The back key raises its event with false and so respects the lock; a caller passing true gets
  // through it.
  if (!InputController::canInput() && !ignoreTouch) return;
  wb::Object* top = PeekScreen();
  if (!top) return;
  PrespawedScreen* record = GetPrespawnedScreenData(top);
  if (record && record->isScreen) {
    // Asked before the transition starts, so a refusal begins no lock and schedules nothing.
    if (!doAllowPerformBack(top)) return;
    if (top->name() == k_main_screen) {
      if (ChildLock::IsOn()) {
        OpenGateToLeave();
        return;
      }
      wb::log_info("StackManager: back on the home screen; quitting");
      wb::Platform::application().quit();
      return;
    }
    if (GameUIController* ui = GameUIController::Instance()) ui->ShowBookAnimation(false);
    // The stack stays as it is until MainScreenEnable runs. The lock of 1.7 seconds outlasts the
    // delay of 1.2 by half a second, so that a second press of the back key is dropped instead of
    // scheduling another return.
    InputController::DisableInputForDelay(k_back_lock);
    invoke("MainScreenEnable", k_main_screen_delay, [this] { MainScreenEnable(); });
    return;
  }
  if (!doAllowPerformBack(top)) return;
  // Popped before it is destroyed: PopScreeen drops gone entries first, so with the top already
  // gone it would take the screen below instead.
  PopScreeen();
  world().destroy(*top);
}

void StackManager::OnCloseRequested() {
  // Neither the input lock nor a screen's own back answer is consulted for closing the window.
  if (!ChildLock::IsOn()) {
    wb::log_info("StackManager: the window was closed; quitting");
    wb::Platform::application().quit();
    return;
  }
  OpenGateToLeave();
}

void StackManager::OpenGateToLeave() {
  wb::Object* top = PeekScreen();
  // Repeated requests must not stack one gate on another.
  if (top && top->name() == k_parents_gate) return;
  wb::log_info("StackManager: the child lock is on; the parents' gate opens instead of quitting");
  SpawnUIScreen(std::string(k_parents_gate), false, true);
}

void StackManager::MainScreenEnable() {
  if (wb::Object* leaving = PeekScreen()) {
    // Hidden, not destroyed, since a full screen belongs to the scene and can be shown again.
    leaving->set_active(false);
    PopScreeen();
  }
  wb::Object* below = PeekScreen();
  if (!below) return;
  const std::string name = below->name();
  // A scene screen below is still held, so this shows it again without a second entry. From
  // [MainScreen, GamePlay], the pop leaves [MainScreen], and opening SelectCategories then gives
  // [MainScreen, SelectCategories].
  SpawnUIScreen(name, false, true);
  if (name == k_main_screen) {
    // The music controller runs the sequence itself, so that a second return restarts it there.
    if (auto* music = BackgroundMusicController::Instance()) music->MainMenuBackgroundMusic();
  }
  SpawnUIScreen("SelectCategories", false, true);
}

// --- platform services -------------------------------------------------------------------------

void StackManager::ReleaseAllMemeory() {
  // Nothing here is garbage-collected: reclaiming memory is letting go of the templates, pictures
  // and clips that no scene object uses any more.
  if (wb::Engine* engine = wb::Engine::current()) {
    size_t released = engine->templates().unload_unused();
    wb::log_debug("StackManager: released {} unused resources", released);
  }
}

void StackManager::OpenRateUS() {
  GameUIController* ui = GameUIController::Instance();
  if (!ui || ui->RateUsURL.empty()) {
    wb::log_warning("StackManager: no store link to open");
    return;
  }
  wb::Platform::link_opener().open_link(ui->RateUsURL);
}

bool StackManager::isInternetAvailable() const {
  GameUIController* ui = GameUIController::Instance();
  // Without a UI controller the answer is no.
  return ui && ui->isInternetAvailable();
}
