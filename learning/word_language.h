#pragma once

#include <array>
#include <string>

// The languages a child's cards are shown and spoken in. Each child has one, the per-child value
// "Language" (a language tag); a document without it, or with a tag the app does not know, is in
// English, so every document written before there were languages reads as it did.
class WordLanguage {
public:
  struct Choice {
    const char* Tag;
  };

  static constexpr const char* k_value_name = "Language";
  static constexpr const char* k_english = "en";
  // In the order the "Language" popup lists them, each under its own name.
  static constexpr std::array<Choice, 6> k_choices = {{{"en"}, {"es"}, {"fr"}, {"de"}, {"it"}, {"pt-BR"}}};

  static bool IsKnown(const std::string& tag);
  // The current child's language; English without a profile store or a current document.
  static std::string CurrentChildLanguage();
  // Stores the current child's language and saves the child's document; an unknown tag is
  // refused. False when nothing was stored.
  static bool SetCurrentChildLanguage(const std::string& tag);
  // A two-line label on one line, for a title: its line break becomes a space, or goes with the
  // hyphen of a word broken there ("Alltags-\nwörter" is "Alltagswörter").
  static std::string OnOneLine(const std::string& label);
};
