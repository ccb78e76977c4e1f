// The Node build's side of the web platform: the files are the machine's own (NODERAWFS).
mergeInto(LibraryManager.library, {
  wordbloom_persist_files: function () {
    return 0;
  },
  // The headless runner puts its own link opener and network in place; these are never reached.
  wordbloom_open_tab: function (url) {},
  wordbloom_download: function (bytes, size, name) {
    return 0;
  },
  wordbloom_online: function () {
    return 1;
  },
  // Node has no screen for the window: the window says so instead of failing inside SDL.
  wordbloom_has_display: function () {
    return 0;
  },
});
