#pragma once

#include "app/singleton.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"

#include <cstdint>
#include <string>

// The values and services many screens share: the canvas that screens are placed under, the book
// shown between the home screen and play, the chosen play mode and category, the store link for
// rating, the reachability test and the event that sends every live particle effect home.
class GameUIController : public wb::Registered<GameUIController, Singleton<GameUIController>> {
public:
  // Set in the scene.
  wb::Ref<wb::Object> UICanvas;
  // This engine draws the canvas straight to the screen and has no camera; the field stays empty.
  wb::Ref<wb::Object> mainCamera;
  static inline wb::Event<> onParticleDespawner;
  wb::Ref<wb::Object> LoadingBookAnimation;

  // Set by code.
  std::string gameModeName;
  std::string RateUsURL;
  wb::Vec3 Vector3One{1.0f, 1.0f, 1.0f};
  wb::Vec3 Vector3Zero{0.0f, 0.0f, 0.0f};
  std::int32_t SelectCategogyId = 1;

  // True leads into play, false back to the home screen.
  void ShowBookAnimation(bool isStartGamePlay);
  void setGameModeAndName(const std::string& modeName);
  // Whether the platform reports the internet reachable (mobile data or a local network). It opens
  // no connection.
  bool isInternetAvailable() const;
  void ParticleDespawnerCalled();

  // The store's rating page for a package: the store app's own link where the platform opens
  // such links (a phone), the store's web page otherwise (a desktop, a browser).
  static std::string RatingLink(const std::string& packageIdentifier, bool storeAppLinks);

  static void bind(wb::ClassBinder<GameUIController>& c);

protected:
  void on_start() override;
};
