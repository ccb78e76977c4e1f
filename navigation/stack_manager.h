#pragma once

#include "app/singleton.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/time/frame_rate.h"
#include "engine/time/sequence.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PrespawedScreen;

// The screen stack. Pre-existing screens of the main scene are shown and hidden; popups are
// copied from "Prefabs/UIScreens/" + name when opened and destroyed when closed. The back key and
// every close button go through one rule (OnBackButtonPressed): a popup on top is destroyed, a
// full screen other than the home screen is left through the book transition, and the home screen
// quits the app. The controller also plays the intro video, sets the frame rate, reclaims memory
// before play and opens the store page.
//
// Screens entering the stack are traced as "screen.open NAME" (also when a held screen is shown
// again), screens leaving it as "screen.close NAME".
class StackManager : public wb::Registered<StackManager, Singleton<StackManager>> {
public:
  static constexpr int k_frame_rate = wb::k_frame_rate;
  static constexpr float k_back_lock = 1.7f;
  static constexpr float k_main_screen_delay = 1.2f;

  // Opens a screen by name and returns it; nothing (and a log line) for a name that is neither a
  // pre-existing screen nor a template. No loading display exists, so doRequireLoading changes
  // nothing.
  wb::Object* SpawnUIScreen(const std::string& screenName, bool doRequireLoading = false, bool setUIParent = true);
  wb::Object* SpawnUIScreen(const std::string& screenName, bool doRequireLoading, float loadingTime, bool setUIParent);
  // Copies a template without touching the stack; nothing if SpawnIfDuplicate is false and an
  // active object bears the template's name.
  wb::Object* SpawnPrefabFromResources(const std::string& path, bool setUIParent, wb::Object* localTransform,
                                       bool SpawnIfDuplicate);

  void OnBackButtonPressed(bool ignoreTouch);
  void PushScreen(wb::Object* PushObject);
  wb::Object* PopScreeen();
  wb::Object* PeekScreen();
  bool doAllowPerformBack(wb::Object* window) const;
  PrespawedScreen* GetPrespawnedScreenData(const wb::Object* screenObject) const;
  // The pre-existing screens, as the scene lists them on this controller's object.
  std::vector<PrespawedScreen*> prespawedScreens() const;

  void MainScreenEnable();
  // The window's close button: quits, or with the child lock on opens the parents' gate (unless it
  // is already on top), as back on the home screen does.
  void OnCloseRequested();
  void ReleaseAllMemeory();
  void OpenRateUS();
  bool isInternetAvailable() const;

  // The open screens from the bottom up (tests and the debug log read it).
  const std::vector<wb::Ref<wb::Object>>& GameWindowStack() const { return m_stack; }

  static void bind(wb::ClassBinder<StackManager>& c);

protected:
  // Replaces the base creation step: this controller keeps its scene name and is recorded only
  // when Instance is first asked for it.
  void on_create() override;
  void on_enable() override;
  void on_disable() override;
  void on_start() override;

private:
  wb::Sequence PlayIntroVideo();
  // With the child lock on, leaving asks for the parents' gate first.
  void OpenGateToLeave();
  bool holds(const wb::Object* screen) const;
  PrespawedScreen* find_prespawned(std::string_view screenName) const;
  wb::Object* open_prespawned(PrespawedScreen& record);
  wb::Object* open_template(const std::string& screenName, bool setUIParent);
  // A copy of the template at path, not yet in the scene; nothing (and a log line) when it cannot
  // be loaded.
  std::unique_ptr<wb::Object> copy_template(const std::string& path);
  // Adopts the copy under parent (nullptr: the scene root), placed on top as every opened screen is.
  wb::Object& place_copy(std::unique_ptr<wb::Object> copy, wb::Object* parent);
  // Entries whose object has gone read as absent; they are dropped from the top.
  void drop_dead_top();

  std::vector<wb::Ref<wb::Object>> m_stack;
};
