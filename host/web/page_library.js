// The page's side of the web platform, called from the WebAssembly program.
mergeInto(LibraryManager.library, {
  // A link in a new tab, with no hold on this page (engine/platform/web/web_link_opener.cpp).
  wordbloom_open_tab: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
  // A document the app made, downloaded under its name (engine/platform/web/web_saved_documents.cpp).
  wordbloom_download: function (bytes, size, name) {
    var file = UTF8ToString(name);
    var type = /\.pdf$/i.test(file) ? 'application/pdf' : 'application/octet-stream';
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: type });
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = file;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    return 1;
  },
  // Whether the browser says it is online (engine/platform/web/web_network.cpp).
  wordbloom_online: function () {
    return navigator.onLine ? 1 : 0;
  },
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
  // The page is the window's display.
  wordbloom_has_display: function () {
    return 1;
  },
});
