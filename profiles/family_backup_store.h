#pragma once

#include "engine/core/result.h"
#include "engine/core/translation.h"
#include "storage/family_backup.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class MultiUserController;

// The family backup on the profile store: writing one holds every child of the list with the
// document as the store reads it; restoring one checks the whole file first and then adds each
// child through the store's own add, under this device's key.
class FamilyBackupStore {
public:
  // The backup file of every child of the store, sealed with the passphrase.
  static wb::Result<std::string> Write(const MultiUserController& store, const std::string& passphrase,
                                       const std::string& appVersion,
                                       const KdfParameters& parameters = KdfParameters::Shipped());

  // A child of the backup whose name is already taken here, and the free name offered instead.
  struct Clash {
    std::string name;
    std::string offeredName;
  };
  enum class Choice { Rename, Replace };

  // A backup file read and checked whole, nothing written yet.
  class Restore {
  public:
    const BackupContents& Contents() const { return m_contents; }
    const std::vector<Clash>& Clashes() const { return m_clashes; }
    // Adds every child; a clashing child is added under its offered name, unless the choice for
    // its name is Replace: then its document replaces the present child's. Whole: when a child
    // cannot be written, none is, and the failure is the parents' sentence.
    wb::Result<void> Apply(MultiUserController& store, const std::map<std::string, Choice>& choices = {}) const;

  private:
    friend class FamilyBackupStore;
    BackupContents m_contents;
    std::vector<Clash> m_clashes;
  };

  // Reads and checks the file (see FamilyBackup::Open), and that every child's name is one a child
  // may have here, once; finds the names already present.
  static wb::Result<Restore> Check(const std::string& file, const std::string& passphrase,
                                   const MultiUserController& store);

  // What the family owns beside its children (its own words, their pictures and sounds), kept in
  // the backup where the app has it: a part names its folder below the backup's "family/", gives
  // its files (path below that folder, bytes) for a backup, and takes them back in a restore, after
  // the children are written. Where it has a check, Check asks it about the backup's files of its
  // folder, so that files it could not take refuse the backup before anything is written. A
  // backup's folder that no part here knows is passed over with a log line. The family's own words
  // install their part when they exist.
  struct FamilyPart {
    std::string folder;
    std::function<wb::Result<std::map<std::string, std::string>>()> files;
    std::function<wb::Result<void>(const std::map<std::string, std::string>& files)> restore;
    std::function<wb::Result<void>(const std::map<std::string, std::string>& files)> check = nullptr;
  };
  // A part of the same folder is replaced.
  static void AddFamilyPart(FamilyPart part);
  static void RemoveFamilyPart(const std::string& folder);

  static constexpr const char* k_unusable_name =
      wb::tr_noop("This backup file holds a child's name that cannot be used here.");
};
