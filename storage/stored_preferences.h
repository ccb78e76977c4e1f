#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Every key the app keeps in the engine's preference store, with its type and the default used
// when it is read. Keys that are written but never read have no default and no getter, so that a
// read cannot creep in unnoticed. Values are plain; nothing here is enciphered, and no child's data
// lives here besides the current child's name.
//
// Writes stay in memory until Save() or until the engine saves the store (on pause and at the end).
class StoredPreferences {
public:
  struct IntKey {
    std::string_view name;
    std::int32_t default_value;
  };
  struct TextKey {
    std::string_view name;
    std::string_view default_value;
  };
  // A text whose default is computed when it is read (the current date and time).
  struct TextKeyWithDefaultAtRead {
    std::string_view name;
  };
  struct WriteOnlyIntKey {
    std::string_view name;
  };
  struct WriteOnlyTextKey {
    std::string_view name;
  };

  // The current child's name; its document is that name + ".xml".
  static constexpr TextKey CurrentActiveChild{"CurrentActiveChild", "Child 1"};
  // The last start or orderly end of the app, as the general date-and-time text; default: now.
  static constexpr TextKeyWithDefaultAtRead LastOpenedDate{"LastOpenedDate"};
  // The child last picked in the home screen's child switcher (saved at once when written).
  static constexpr WriteOnlyTextKey SelectChildName{"SelectChildName"};
  // 1 once a child has been added or renamed.
  static constexpr IntKey IsFirstTimeUserAdd{"IsFirstTimeUserAdd", 0};
  // 1 once the child list's add button has been pressed.
  static constexpr IntKey DoesAddBtnClickedOnce{"DoesAddBtnClickedOnce", 0};
  // Set to 0 when the home screen starts.
  static constexpr WriteOnlyIntKey LastDisplayGamePlayBG{"LastDisplayGamePlayBG"};
  // 1 while the child lock is on (this device's, not a child's): saved at once when written.
  static constexpr IntKey IsChildLockOn{"IsChildLockOn", 0};
  // Number of creations of the extended settings screen.
  static constexpr IntKey LaunchCount{"LaunchCount", 0};
  // 1 once the "WhyItsFree" tab has been opened: its badge is hidden.
  static constexpr IntKey BadgeForWhyItsFree{"BadgeForWhyItsFree", 0};
  // 0 once the "KidsGames" tab has been opened (the opposite sense): its badge is hidden.
  static constexpr IntKey BadgeForMoreAppChild{"BadgeForMoreAppChild", 1};
  // 0 once the "ParentsGames" tab has been opened: its badge is hidden.
  static constexpr IntKey BadgeForMoreAppParent{"BadgeForMoreAppParent", 1};
  // Copies of the current child's switches, 0 = on, 1 = off (saved at once when written).
  static constexpr WriteOnlyIntKey isMusicEnabled{"isMusicEnabled"};
  static constexpr WriteOnlyIntKey isSoundEnabled{"isSoundEnabled"};

  static std::int32_t Get(IntKey key);
  static std::string Get(TextKey key);
  static std::string Get(TextKeyWithDefaultAtRead key, std::string_view default_value);
  static void Set(IntKey key, std::int32_t value);
  static void Set(WriteOnlyIntKey key, std::int32_t value);
  static void Set(TextKey key, std::string_view value);
  static void Set(TextKeyWithDefaultAtRead key, std::string_view value);
  static void Set(WriteOnlyTextKey key, std::string_view value);
  // Writes every change to permanent storage now.
  static void Save();
};
