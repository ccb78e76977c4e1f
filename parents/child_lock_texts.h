/*
 * Holds the fixed strings of the child lock's row: two words for its state and four descriptions
 * of its limits. ChildLockSwitch::Show picks the word, and ChildLockSwitch::LimitsText picks the
 * description by session kind.
 */
#pragma once

// What the child lock's row on the parents' settings page says, every text in one place.
namespace ChildLockTexts {

inline constexpr const char* k_on = "On";
inline constexpr const char* k_off = "Off";

// What the lock cannot hold, one sentence for each kind of session (lines broken to fit the row).
inline constexpr const char* k_limits_x11 = "On this desktop the lock keeps\n"
                                            "Wordbloom full screen and holds the\n"
                                            "keyboard. It cannot hold Ctrl+Alt+F1\n"
                                            "to F12 (the system's own screens) or\n"
                                            "the power button.";
// The compiler joins the adjacent pieces into one string, so each piece but the last must end in
// its own line break. Without the one after "hold on the", the row would read "thekeyboard".
inline constexpr const char* k_limits_wayland = "On this Wayland desktop the system\n"
                                                "may ignore the app's hold on the\n"
                                                "keyboard (GNOME does, and says it\n"
                                                "holds): Alt+Tab and the Super key can\n"
                                                "still leave Wordbloom. Ctrl+Alt+F1 to\n"
                                                "F12 and the power button always can.";
// The longest of the four at seven lines, against five for X11, so the text's box has to have room
// for seven.
inline constexpr const char* k_limits_browser = "In a browser the lock asks for the\n"
                                                "full screen at the first touch and\n"
                                                "keeps the back button in Wordbloom.\n"
                                                "It cannot hold Escape (it ends the\n"
                                                "full screen), the browser's own keys,\n"
                                                "the home and app buttons, or the\n"
                                                "power button.";
// Also the fallback: LimitsText returns it after its switch, so a session kind without a case of
// its own still gets a text.
inline constexpr const char* k_limits_unknown = "The kind of desktop could not be\n"
                                                "told, so the lock may not hold the\n"
                                                "keyboard here. Ctrl+Alt+F1 to F12 and\n"
                                                "the power button always leave\n"
                                                "Wordbloom.";

} // namespace ChildLockTexts
