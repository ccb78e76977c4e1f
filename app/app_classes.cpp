/*
 * Ties class names to component types in the registry, so that a scene or template naming a class
 * can get the matching C++ component. The single function adds to the registry it is handed and
 * keeps nothing itself. Its entries come from several areas: start-up, navigation, profiles,
 * learning, audio, effects and parents.
 */
#include "app/app_classes.h"

#include "app/game_ui_controller.h"
#include "app/loading_screen.h"
#include "audio/audio_manager.h"
#include "audio/background_music_controller.h"
#include "effects/animation_in_object.h"
#include "effects/common_animation_controller.h"
#include "effects/resolution_detector.h"
#include "engine/core/class_registry.h"
#include "learning/book_animation.h"
#include "learning/category_controller.h"
#include "learning/common_words_mode.h"
#include "learning/game_play_close.h"
#include "learning/game_play_ui.h"
#include "learning/main_screen.h"
#include "learning/select_categories.h"
#include "navigation/input_controller.h"
#include "navigation/popup_close_button.h"
#include "navigation/prespawed_screen.h"
#include "navigation/stack_manager.h"
#include "navigation/window_transition.h"
#include "parents/native_share_controller.h"
#include "parents/setting_panel.h"
#include "parents/settings_screen.h"
#include "profiles/multi_user_controller.h"

void RegisterAppClasses(wb::ClassRegistry& registry) {
  // The template argument picks the type and the string is the name looked up. The compiler does
  // not compare the two, so renaming a class leaves the string as it was.
  registry.add<LoadingScreen>("LoadingScreen");
  registry.add<GameUIController>("GameUIController");
  registry.add<StackManager>("StackManager");
  registry.add<PrespawedScreen>("PrespawedScreen");
  registry.add<WindowTransition>("WindowTransition");
  registry.add<PopupCloseButton>("PopupCloseButton");
  registry.add<InputController>("InputController");
  registry.add<MultiUserController>("MultiUserController");
  registry.add<MainScreen>("MainScreen");
  registry.add<GamePlayUI>("GamePlayUI");
  registry.add<GamePlayClose>("GamePlayClose");
  registry.add<CategoryController>("CategoryController");
  // The underscore is part of the name, as in Book_Animation, Settings_Screen and Setting_Panel.
  registry.add<CommonWords_Mode>("CommonWords_Mode");
  registry.add<Book_Animation>("Book_Animation");
  registry.add<SelectCategories>("SelectCategories");
  // RegisterAudioClasses adds this class and the next under the same names, so a rename touches
  // both functions.
  registry.add<AudioManager>("AudioManager");
  registry.add<BackgroundMusicController>("BackgroundMusicController");
  registry.add<CommonAnimationController>("CommonAnimationController");
  registry.add<AnimationInObject>("AnimationInObject");
  registry.add<NativeShareController>("NativeShareController");
  registry.add<Settings_Screen>("Settings_Screen");
  registry.add<Setting_Panel>("Setting_Panel");
  registry.add<ResolutionDetector>("ResolutionDetector");
}
