#pragma once

#include "engine/assets/picture.h"
#include "engine/assets/sound_clip.h"
#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A family's own words, kept for the device (every child sees them) in the folder "OurWords" of
// the data directory: a photo and a voice given to a shipped word, and new words of the family's
// own, which form the category "Our words". Each picture and voice is a sealed file of its own
// (SealedAsset), listed by a sealed index; every file goes through the private-file writer.
//
// A change writes the new picture or voice first, then the index, and only then removes what it
// replaced, so a crash at any moment leaves the old words or the new ones. An index that cannot
// be read is set aside ("index.wbs.damaged", "-2", ...) and the words start empty, its files kept;
// a picture or voice that cannot be read is set aside alike and the card shows the shipped one.
class FamilyWords {
public:
  static constexpr const char* k_folder = "OurWords";
  static constexpr const char* k_index_file = "index.wbs";
  static constexpr const char* k_asset_extension = ".wbs";
  static constexpr const char* k_damaged_suffix = ".damaged";
  // The category the family's new words form.
  static constexpr const char* k_our_words = "Our words";
  static constexpr size_t k_max_new_words = 100;
  static constexpr std::uintmax_t k_quota_bytes = 50ull * 1024 * 1024;

  // The messages a parent sees.
  static constexpr const char* k_full = "Our words are full (50 MB). Reset or delete a word to make room.";
  static constexpr const char* k_too_many = "Our words can hold 100 words. Delete one to add another.";
  static constexpr const char* k_taken = "There is a word of this name already.";
  static constexpr const char* k_not_saved = "This could not be saved. Nothing was changed.";
  static constexpr const char* k_no_key = "The family's words cannot be kept without the documents' key.";

  struct Word {
    std::string category; // the shipped category, or k_our_words
    std::string name;
    std::string picture; // the picture's file in the folder, or empty: the shipped picture
    std::string voice;   // likewise for the voice
  };

  explicit FamilyWords(std::filesystem::path data_directory, std::uintmax_t quota_bytes = k_quota_bytes);

  // Reads the index (a missing one is no words). Never fails: what cannot be read is set aside.
  void Load();
  const std::vector<Word>& Words() const { return m_words; }
  // The family's new words, in the order they were added.
  std::vector<std::string> OurWordNames() const;
  const Word* Find(const std::string& name) const;

  // A new word of the family's own; its picture and voice come after.
  wb::Result<void> AddWord(const std::string& name);
  wb::Result<void> SetPicture(const std::string& category, const std::string& name, const wb::Picture& picture);
  wb::Result<void> SetVoice(const std::string& category, const std::string& name, const std::vector<std::uint8_t>& ogg);
  // A shipped word back to its shipped picture and voice; a new word deleted.
  wb::Result<void> Reset(const std::string& name);

  // The word's own picture or voice; nothing when it has none or its file cannot be read (then
  // the file is set aside and the word keeps going with the shipped one).
  // They are named "OurWords/<word>", so that what plays can be told from the shipped "<word>".
  std::optional<wb::Picture> PictureOf(const std::string& name);
  std::optional<wb::SoundClip> VoiceOf(const std::string& name);
  static std::string AssetName(const std::string& name);

  // The words for a family backup, deciphered: "index.xml" (the index, each picture and voice named
  // by its file in the backup) and the pictures ("*.png") and voices ("*.ogg"). A picture or voice
  // that cannot be read is left out, as the card shows the shipped one. No words: no files.
  static constexpr const char* k_backup_index = "index.xml";
  wb::Result<std::map<std::string, std::string>> BackupFiles();
  // The words of a backup (as BackupFiles gives them) added to these, each picture and voice
  // enciphered anew under this device's key; a word of the same name here takes the backup's
  // picture and voice. All or nothing: the new files first, then the index.
  static constexpr const char* k_backup_unreadable = "The family's own words in this backup cannot be read.";
  wb::Result<void> RestoreFiles(const std::map<std::string, std::string>& files);
  // Whether a backup's words hold together (an index naming only files beside it), before a
  // restore writes anything.
  static wb::Result<void> CheckBackupFiles(const std::map<std::string, std::string>& files);

  // Bytes taken by the words' files.
  std::uintmax_t UsedBytes() const;
  const std::filesystem::path& Folder() const { return m_folder; }

private:
  enum class Part { Picture, Voice };
  wb::Result<void> SetPart(const std::string& category, const std::string& name, Part part, std::string_view bytes);
  wb::Result<void> SaveIndex(const std::vector<Word>& words);
  std::optional<std::string> OpenAsset(const std::string& file);
  void SetAside(const std::filesystem::path& file);
  void SweepLeftovers();
  std::string NewAssetName() const;

  std::filesystem::path m_folder;
  std::uintmax_t m_quota_bytes;
  std::vector<Word> m_words;
};
