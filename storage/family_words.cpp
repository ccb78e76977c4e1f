/*
 * Keeps a family's words, with an optional picture and voice for each, as sealed files in one
 * folder: an index listing the words, and a separate file per picture or voice. Load reads the
 * index into m_words, which lookups and changes start from, so it has to run first. A change edits
 * a copy of the list, writes new files, then the index, and replaces m_words once the index is
 * saved; files it no longer needs go last. Backups carry the list and the opened files under plain
 * names, and RestoreFiles seals them afresh and merges them by word name.
 */
#include "storage/family_words.h"

#include "engine/core/log.h"
#include "engine/platform/private_files.h"
#include "storage/data_encryptor.h"
#include "storage/sealed_asset.h"

#include <openssl/rand.h>
#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Goes into DeriveKey wherever this code seals or opens, so reading and writing have to keep using
// the same text.
constexpr std::string_view k_purpose = "family words";
// A picture at the card's size is well under a megabyte and a voice of 5 s a few dozen kilobytes;
// a file larger than this is not read at all.
constexpr std::uintmax_t k_max_file_bytes = 16ull * 1024 * 1024;

// The size is checked before the buffer is allocated, so an oversized file costs no memory; one of
// exactly 16 MiB is still read. Missing, irregular, oversized and short-read files all give
// nullopt, and callers can't tell them apart.
std::optional<std::string> read_whole(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size > k_max_file_bytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}

// A file name is one of ours (hex digits and the extension), never a path out of the folder.
bool stored_name(const std::string& file) {
  // Empty passes because a word may lack a picture or a voice. Names from the index are joined to
  // the folder's path, and hex digits leave no room for a separator or "..". The 4 is the length
  // this check counts on k_asset_extension having; the two have to change together.
  return file.empty() || (file.ends_with(FamilyWords::k_asset_extension) && file.size() > 4 &&
                          std::all_of(file.begin(), file.end() - 4, [](char c) { return std::isxdigit(c) != 0; }));
}

// `usable` says whether a word's picture or voice names a file it may have.
template <typename Usable>
std::optional<std::vector<FamilyWords::Word>> parse_index(const std::string& text, Usable usable) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) return std::nullopt;
  pugi::xml_node root = doc.child("OurWords");
  if (!root) return std::nullopt;
  std::vector<FamilyWords::Word> words;
  for (pugi::xml_node node : root.children("Word")) {
    FamilyWords::Word word{node.attribute("category").as_string(), node.attribute("name").as_string(),
                           node.attribute("picture").as_string(), node.attribute("voice").as_string()};
    // One bad entry rejects the whole index rather than dropping that word, since a shortened list
    // would be saved over the full one at the next change.
    if (word.category.empty() || word.name.empty() || !usable(word.picture) || !usable(word.voice)) return std::nullopt;
    // Names are unique across categories, not just within one, because Find and the changes look a
    // word up by name alone.
    if (std::any_of(words.begin(), words.end(), [&](const auto& w) { return w.name == word.name; }))
      return std::nullopt;
    words.push_back(std::move(word));
  }
  return words;
}

std::string index_text(const std::vector<FamilyWords::Word>& words) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("OurWords");
  for (const auto& word : words) {
    pugi::xml_node node = root.append_child("Word");
    node.append_attribute("category") = word.category.c_str();
    node.append_attribute("name") = word.name.c_str();
    // An empty part is left out, and parse_index reads the missing attribute back as an empty
    // string, so the round trip keeps it.
    if (!word.picture.empty()) node.append_attribute("picture") = word.picture.c_str();
    if (!word.voice.empty()) node.append_attribute("voice") = word.voice.c_str();
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default | pugi::format_no_declaration);
  return out.str();
}

} // namespace

FamilyWords::FamilyWords(fs::path data_directory, std::uintmax_t quota_bytes)
    : m_folder(std::move(data_directory) / k_folder), m_quota_bytes(quota_bytes) {}

void FamilyWords::Load() {
  // Cleared before anything can fail, so a Load that stops early leaves an empty list and not the
  // words of an earlier one.
  m_words.clear();
  const fs::path index = m_folder / k_index_file;
  std::error_code ec;
  if (!fs::exists(index, ec)) {
    SweepLeftovers();
    return;
  }
  auto key = DataEncryptor::DeriveKey(k_purpose);
  // Without the documents' key nothing can be read, and nothing is set aside either: the index is
  // most likely whole.
  if (!key) {
    wb::log_warning("family words: no documents' key; the family's words are not read");
    return;
  }
  std::optional<std::string> bytes = read_whole(index);
  std::optional<std::string> text = bytes ? SealedAsset::Open(*key, k_index_file, *bytes) : std::nullopt;
  std::optional<std::vector<Word>> words = text ? parse_index(*text, stored_name) : std::nullopt;
  if (!words) {
    wb::log_warning("family words: the index cannot be read; it is set aside and the words start empty");
    // No sweep on this path: with m_words empty, each asset would count as unreferenced and be
    // deleted. On the next Load the index is gone from its usual name, and SweepLeftovers then
    // stops at the one set aside here.
    SetAside(index);
    return;
  }
  m_words = std::move(*words);
  SweepLeftovers();
}

// What a crash between a change's steps left behind: a temporary file of the writer, or a file no
// word refers to. Nothing is swept while a damaged index lies beside them: its files may be wanted.
void FamilyWords::SweepLeftovers() {
  std::error_code ec;
  // Files are gathered first and removed after the loop, because the damaged index may turn up
  // late in the listing; returning at that point must leave nothing deleted. It also avoids
  // removing entries while the directory is being walked.
  std::vector<fs::path> leftovers;
  for (const auto& entry : fs::directory_iterator(m_folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find(k_damaged_suffix) != std::string::npos && name.starts_with(k_index_file)) return;
    const bool temporary = name.find(wb::k_temporary_file_infix) != std::string::npos;
    const bool referenced = std::any_of(m_words.begin(), m_words.end(),
                                        [&](const Word& w) { return w.picture == name || w.voice == name; });
    if (temporary || (name.ends_with(k_asset_extension) && name != k_index_file && !referenced))
      leftovers.push_back(entry.path());
  }
  for (const auto& file : leftovers)
    if (auto removed = wb::remove_private_file(file); !removed)
      wb::log_warning("family words: a leftover file cannot be removed: {}", removed.error().message);
}

void FamilyWords::SetAside(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  fs::path aside = file;
  aside += k_damaged_suffix;
  // Finds a free name so that an earlier damaged copy is not overwritten by the rename: first the
  // plain suffix, then the suffix with "-2", "-3" and so on.
  for (int n = 2; fs::exists(aside, ec); ++n) {
    aside = file;
    aside += std::string(k_damaged_suffix) + "-" + std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) wb::log_warning("family words: '{}' cannot be set aside: {}", file.filename().string(), ec.message());
}

std::vector<std::string> FamilyWords::OurWordNames() const {
  std::vector<std::string> names;
  for (const auto& word : m_words)
    if (word.category == k_our_words) names.push_back(word.name);
  return names;
}

// The pointer leads into m_words, so it must not be kept across a call that replaces the list,
// such as AddWord, SetPicture or Load. Null means the family has no entry for the name.
const FamilyWords::Word* FamilyWords::Find(const std::string& name) const {
  auto it = std::find_if(m_words.begin(), m_words.end(), [&](const Word& w) { return w.name == name; });
  return it == m_words.end() ? nullptr : &*it;
}

std::uintmax_t FamilyWords::UsedBytes() const {
  std::uintmax_t used = 0;
  for (const auto& word : m_words) {
    for (const std::string* file : {&word.picture, &word.voice}) {
      std::error_code ec;
      const std::uintmax_t size = file->empty() ? 0 : fs::file_size(m_folder / *file, ec);
      // A file whose size can't be read, such as one that was set aside, counts as nothing instead
      // of failing the whole sum.
      if (!ec) used += size;
    }
  }
  return used;
}

// Eight random bytes become 16 hex digits, the form stored_name accepts: 0x3f gives '3' from the
// high four bits and 'f' from the low four. An empty result means the random source failed, and
// callers have to check for it before sealing.
std::string FamilyWords::NewAssetName() const {
  for (;;) {
    unsigned char random[8];
    if (RAND_bytes(random, sizeof random) != 1) return {};
    std::string name;
    for (unsigned char b : random) {
      constexpr const char* k_hex = "0123456789abcdef";
      name += k_hex[b >> 4];
      name += k_hex[b & 15];
    }
    name += k_asset_extension;
    std::error_code ec;
    if (!fs::exists(m_folder / name, ec)) return name;
  }
}

// Writes the list it is given and leaves m_words alone, so callers can save a changed copy and
// still hold the old list if this fails. The folder must exist already.
wb::Result<void> FamilyWords::SaveIndex(const std::vector<Word>& words) {
  auto key = DataEncryptor::DeriveKey(k_purpose);
  if (!key) return wb::failure(k_no_key);
  std::optional<std::string> sealed = SealedAsset::Seal(*key, k_index_file, index_text(words));
  if (!sealed) return wb::failure(k_not_saved);
  WB_TRY(wb::write_private_file(m_folder / k_index_file, *sealed));
  return {};
}

wb::Result<void> FamilyWords::AddWord(const std::string& name) {
  if (Find(name)) return wb::failure(k_taken);
  if (OurWordNames().size() >= k_max_new_words) return wb::failure(k_too_many);
  std::vector<Word> words = m_words;
  words.push_back(Word{k_our_words, name, "", ""});
  if (auto made = wb::create_private_directory(m_folder); !made) {
    wb::log_warning("family words: {}", made.error().message);
    return wb::failure(k_not_saved);
  }
  if (auto saved = SaveIndex(words); !saved) {
    wb::log_warning("family words: the new word is not saved: {}", saved.error().message);
    return wb::failure(k_not_saved);
  }
  m_words = std::move(words);
  return {};
}

wb::Result<void> FamilyWords::SetPicture(const std::string& category, const std::string& name,
                                         const wb::Picture& picture) {
  const auto& bytes = picture.bytes();
  return SetPart(category, name, Part::Picture,
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

wb::Result<void> FamilyWords::SetVoice(const std::string& category, const std::string& name,
                                       const std::vector<std::uint8_t>& ogg) {
  return SetPart(category, name, Part::Voice, std::string_view(reinterpret_cast<const char*>(ogg.data()), ogg.size()));
}

// Adds the word if it has no entry yet; for an existing one the category passed in is ignored and
// the stored one stays. The new part gets a fresh file name instead of overwriting the old file,
// so the old index stays valid until the new one is written.
wb::Result<void> FamilyWords::SetPart(const std::string& category, const std::string& name, Part part,
                                      std::string_view bytes) {
  auto key = DataEncryptor::DeriveKey(k_purpose);
  if (!key) return wb::failure(k_no_key);
  std::vector<Word> words = m_words;
  auto it = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.name == name; });
  if (it == words.end()) {
    words.push_back(Word{category, name, "", ""});
    it = words.end() - 1;
  }
  std::string& slot = part == Part::Picture ? it->picture : it->voice;
  std::error_code ec;
  const std::uintmax_t replaced = slot.empty() ? 0 : fs::file_size(m_folder / slot, ec);
  const std::string file = NewAssetName();
  std::optional<std::string> sealed = file.empty() ? std::nullopt : SealedAsset::Seal(*key, file, bytes);
  if (!sealed) return wb::failure(k_not_saved);
  const std::uintmax_t used = UsedBytes();
  // The file being replaced is taken off before the new one is added: with 900 bytes used, 300
  // replaced and 350 new, 950 is compared with the quota. The min keeps the unsigned subtraction
  // from wrapping below zero.
  if (used - std::min(used, ec ? 0 : replaced) + sealed->size() > m_quota_bytes) return wb::failure(k_full);
  auto failed = [&](const wb::Error& error) {
    wb::log_warning("family words: '{}' is not saved: {}", name, error.message);
    return wb::Result<void>(wb::failure(k_not_saved));
  };
  if (auto made = wb::create_private_directory(m_folder); !made) return failed(made.error());
  if (auto written = wb::write_private_file(m_folder / file, *sealed); !written) return failed(written.error());
  const std::string old = slot;
  slot = file;
  // The asset is on disk before the index names it, and the old one is deleted only after the
  // index has dropped it. A crash in between leaves an unreferenced file, which the sweep in Load
  // picks up, rather than an index naming a file that isn't there.
  if (auto saved = SaveIndex(words); !saved) {
    (void)wb::remove_private_file(m_folder / file);
    return failed(saved.error());
  }
  m_words = std::move(words);
  if (!old.empty()) (void)wb::remove_private_file(m_folder / old);
  return {};
}

// Resetting a name without an entry succeeds and changes nothing. For one of the family's own
// words this removes the word itself, as the entry is all there is of it here.
wb::Result<void> FamilyWords::Reset(const std::string& name) {
  auto it = std::find_if(m_words.begin(), m_words.end(), [&](const Word& w) { return w.name == name; });
  if (it == m_words.end()) return {};
  // Copied because replacing m_words below invalidates the iterator, and the file names are still
  // needed afterwards.
  const Word gone = *it;
  std::vector<Word> words = m_words;
  words.erase(words.begin() + (it - m_words.begin()));
  if (auto saved = SaveIndex(words); !saved) {
    wb::log_warning("family words: '{}' is not reset: {}", name, saved.error().message);
    return wb::failure(k_not_saved);
  }
  m_words = std::move(words);
  for (const std::string& file : {gone.picture, gone.voice})
    if (!file.empty()) (void)wb::remove_private_file(m_folder / file);
  return {};
}

// A missing key returns before anything is set aside, since the file itself may be whole. After a
// set-aside the word keeps its file name, so later calls find no file and return nullopt again.
std::optional<std::string> FamilyWords::OpenAsset(const std::string& file) {
  if (file.empty()) return std::nullopt;
  auto key = DataEncryptor::DeriveKey(k_purpose);
  if (!key) return std::nullopt;
  std::optional<std::string> bytes = read_whole(m_folder / file);
  std::optional<std::string> plain = bytes ? SealedAsset::Open(*key, file, *bytes) : std::nullopt;
  if (!plain) {
    wb::log_warning("family words: '{}' cannot be read; it is set aside and the shipped one is shown", file);
    SetAside(m_folder / file);
  }
  return plain;
}

std::string FamilyWords::AssetName(const std::string& name) { return std::string(k_folder) + "/" + name; }

std::optional<wb::Picture> FamilyWords::PictureOf(const std::string& name) {
  const Word* word = Find(name);
  if (!word) return std::nullopt;
  std::optional<std::string> png = OpenAsset(word->picture);
  if (!png) return std::nullopt;
  return wb::Picture::from_png(AssetName(name), std::vector<std::uint8_t>(png->begin(), png->end()));
}

std::optional<wb::SoundClip> FamilyWords::VoiceOf(const std::string& name) {
  const Word* word = Find(name);
  if (!word) return std::nullopt;
  std::optional<std::string> ogg = OpenAsset(word->voice);
  if (!ogg) return std::nullopt;
  return wb::SoundClip::from_bytes(AssetName(name), std::vector<std::uint8_t>(ogg->begin(), ogg->end()));
}

// The result holds opened, unsealed contents. Files are named by the word's position, so the first
// word gives "0.png" and "0.ogg". A part that can't be opened is left out while its word stays
// listed. With no words the map is empty, without even an index, and CheckBackupFiles and
// RestoreFiles both refuse such a map.
wb::Result<std::map<std::string, std::string>> FamilyWords::BackupFiles() {
  std::map<std::string, std::string> files;
  if (m_words.empty()) return files;
  std::vector<Word> listed;
  for (const Word& word : m_words) {
    Word copy{word.category, word.name, "", ""};
    const std::string stem = std::to_string(listed.size());
    if (std::optional<std::string> png = OpenAsset(word.picture)) {
      copy.picture = stem + ".png";
      files[copy.picture] = std::move(*png);
    }
    if (std::optional<std::string> ogg = OpenAsset(word.voice)) {
      copy.voice = stem + ".ogg";
      files[copy.voice] = std::move(*ogg);
    }
    listed.push_back(std::move(copy));
  }
  files[k_backup_index] = index_text(listed);
  return files;
}

namespace {

std::optional<std::vector<FamilyWords::Word>> backed_up_words(const std::map<std::string, std::string>& files) {
  const auto index = files.find(FamilyWords::k_backup_index);
  if (index == files.end()) return std::nullopt;
  // Each file a word names must be in the map, which is what lets RestoreFiles use files.at
  // without a further check. The index can't serve as a word's picture or voice.
  return parse_index(index->second, [&files](const std::string& file) {
    return file.empty() || (file != FamilyWords::k_backup_index && files.contains(file));
  });
}

} // namespace

// Needs no key and changes nothing, so a backup can be checked before any restoring starts.
wb::Result<void> FamilyWords::CheckBackupFiles(const std::map<std::string, std::string>& files) {
  if (!backed_up_words(files)) return wb::failure(k_backup_unreadable);
  return {};
}

// Merges by name: a word in the backup replaces the local one whole, so a part it lacks is lost
// here too, and local words it doesn't mention stay. Sealing, the word limit and the quota are all
// settled in memory before the first write, so a refusal there leaves the folder untouched.
wb::Result<void> FamilyWords::RestoreFiles(const std::map<std::string, std::string>& files) {
  std::optional<std::vector<Word>> restored = backed_up_words(files);
  if (!restored) return wb::failure(k_backup_unreadable);
  auto key = DataEncryptor::DeriveKey(k_purpose);
  if (!key) return wb::failure(k_no_key);

  std::vector<Word> words = m_words;
  std::vector<std::pair<std::string, std::string>> written; // file name, sealed bytes
  std::vector<std::string> replaced;
  auto seal = [&](const std::string& backup_file) -> std::optional<std::string> {
    if (backup_file.empty()) return std::string();
    std::string file = NewAssetName();
    // NewAssetName checks only the disk, and the names chosen in this run are not there yet. An
    // empty name matches nothing in the list, so a failed random source ends the loop and is
    // caught below.
    while (std::any_of(written.begin(), written.end(), [&](const auto& w) { return w.first == file; }))
      file = NewAssetName();
    std::optional<std::string> sealed =
        file.empty() ? std::nullopt : SealedAsset::Seal(*key, file, files.at(backup_file));
    if (!sealed) return std::nullopt;
    written.emplace_back(file, std::move(*sealed));
    return file;
  };
  for (const Word& word : *restored) {
    std::optional<std::string> picture = seal(word.picture);
    std::optional<std::string> voice = seal(word.voice);
    if (!picture || !voice) return wb::failure(k_not_saved);
    Word here{word.category, word.name, *picture, *voice};
    // Names within the backup are unique, so a match is a word that was here before, and the files
    // collected in replaced are old ones, not those just sealed.
    auto same = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.name == word.name; });
    if (same == words.end()) {
      words.push_back(std::move(here));
      continue;
    }
    for (const std::string* file : {&same->picture, &same->voice})
      if (!file->empty()) replaced.push_back(*file);
    *same = std::move(here);
  }
  // Counted after the merge, so a word present on both sides counts once: three here and two in
  // the backup with one shared name make four.
  if (std::count_if(words.begin(), words.end(), [](const Word& w) { return w.category == k_our_words; }) >
      static_cast<std::ptrdiff_t>(k_max_new_words))
    return wb::failure(k_too_many);
  std::uintmax_t used = 0;
  for (const Word& word : words)
    for (const std::string* file : {&word.picture, &word.voice}) {
      // New files are not on disk yet, so their size comes from the sealed bytes, while kept ones
      // are measured in the folder. Replaced files are no longer in the list and don't count.
      auto fresh = std::find_if(written.begin(), written.end(), [&](const auto& w) { return w.first == *file; });
      std::error_code ec;
      const std::uintmax_t size = fresh != written.end() ? fresh->second.size()
                                  : file->empty()        ? 0
                                                         : fs::file_size(m_folder / *file, ec);
      if (!ec) used += size;
    }
  if (used > m_quota_bytes) return wb::failure(k_full);

  auto failed = [&](const wb::Error& error) {
    wb::log_warning("family words: the backup's words are not restored: {}", error.message);
    for (const auto& file : written) (void)wb::remove_private_file(m_folder / file.first);
    return wb::Result<void>(wb::failure(k_not_saved));
  };
  if (auto made = wb::create_private_directory(m_folder); !made) return failed(made.error());
  for (const auto& [file, sealed] : written)
    if (auto done = wb::write_private_file(m_folder / file, sealed); !done) return failed(done.error());
  // Saving the index is the turning point: until it succeeds, the old index and old files are
  // still in place and failed takes the new files away again. The replaced files are deleted only
  // after it.
  if (auto saved = SaveIndex(words); !saved) return failed(saved.error());
  m_words = std::move(words);
  for (const std::string& file : replaced) (void)wb::remove_private_file(m_folder / file);
  return {};
}
