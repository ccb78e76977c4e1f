/*
 * Hands one registry to the registration function of each app folder in turn; a new folder's
 * classes reach the registry once its header and call are added here.
 */
#include "composition/all_app_classes.h"

#include "app/app_classes.h"
#include "audio/audio_classes.h"
#include "effects/effects_classes.h"
#include "learning/learning_classes.h"
#include "navigation/navigation_classes.h"
#include "parents/parents_classes.h"
#include "profiles/profiles_classes.h"

void RegisterAllAppClasses(wb::ClassRegistry& registry) {
  RegisterAppClasses(registry);
  RegisterNavigationClasses(registry);
  RegisterProfilesClasses(registry);
  RegisterLearningClasses(registry);
  RegisterAudioClasses(registry);
  RegisterEffectsClasses(registry);
  RegisterParentsClasses(registry);
}
