#pragma once

#include "engine/core/result.h"

#include <optional>
#include <string>
#include <vector>

// A change of the list of children touches two or three files (the list and one or two child
// documents), and no file system changes several files at once. So the change is written down
// first, durably, and crossed out once every file is done: a change found written down at the next
// start was cut short, and the store finishes it or undoes it from what the list says (see
// MultiUserController::ResolveInterruptedChange). The note is enciphered like the documents, since
// it names children, and is no "*.xml" file, so it is never taken for a child's document.
// A child of a restored backup: added under its name, or replacing the document of the child of
// that name.
struct RestoredChild {
  std::string name;
  // The child's document as XML text, deciphered.
  std::string document;
  bool replaces = false;
};

// A restore touches the list and a document per child. Its note holds every restored document,
// so that it is the restore's point of no return: a start that finds it writes the restore again
// whole, and without it nothing of the restore was written.
struct ChildChange {
  enum class Kind { Add, Rename, Delete, Restore };
  Kind kind = Kind::Add;
  // The child added or deleted, or the new name of a renamed child.
  std::string name;
  // The old name of a renamed child.
  std::string oldName;
  // The children of a restore.
  std::vector<RestoredChild> restored;
};

class ChildChangeJournal {
public:
  static constexpr const char* k_file_name = "children.wb-change";

  // Writes the change down, flushed to the disk; a failure when it is not written (then nothing
  // of the change may be done).
  static wb::Result<void> Begin(const ChildChange& change);
  // Crosses the change out; a failure is logged, and the next start finds the change again, which
  // does no harm: finishing a finished change changes nothing.
  static void End();
  // The change written down and not crossed out, if any. A note that cannot be read (another key)
  // is dropped with a log line.
  static std::optional<ChildChange> Pending();
};
