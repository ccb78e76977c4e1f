// The page's side of the web platform, called from the WebAssembly program.
mergeInto(LibraryManager.library, {
  // Copies the data folder to IndexedDB and returns once the browser committed it: 0, or -1 when it
  // refused (the program then treats the sync as failed). Runs while the program waits (ASYNCIFY).
  wordbloom_persist_files: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      FS.syncfs(false, function (error) {
        if (error) console.error('wordbloom: saving to IndexedDB failed: ' + error);
        wakeUp(error ? -1 : 0);
      });
    });
  },
});
