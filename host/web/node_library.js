// The Node build's side of the web platform: the files are the machine's own (NODERAWFS).
mergeInto(LibraryManager.library, {
  wordbloom_persist_files: function () {
    return 0;
  },
});
