// The child lock's side in a browser (host/window_app.cpp calls it when the lock changes). A page
// may take the full screen only in answer to a touch, a click or a key, so while the lock is on
// the next one asks for it, and again whenever the full screen is left (Escape, the browser's own
// controls). The back button is already the app's back key (page_pre.js keeps a history entry in
// front of the page), so the gate stands before leaving there too. What a browser keeps for
// itself (Escape ending the full screen, its own keys, the phone's home and power buttons) the
// parents' settings page says.
mergeInto(LibraryManager.library, {
  wordbloom_child_lock: function (on) {
    if (typeof document === 'undefined') return; // the Node build has no page
    var lock = (window.wordbloomChildLock = window.wordbloomChildLock || { on: false, armed: false });
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    var gestures = ['pointerup', 'touchend', 'keyup'];
    var full = function () {
      return document.fullscreenElement || document.webkitFullscreenElement;
    };
    if (!lock.ask) {
      lock.ask = function () {
        lock.disarm();
        if (!lock.on || full() || !request) return;
        var asked = request.call(root, { navigationUI: 'hide' });
        if (asked && asked.catch) {
          asked.catch(function (error) {
            console.log('wordbloom: the full screen was refused: ' + error);
            lock.arm();
          });
        }
      };
      lock.arm = function () {
        if (lock.armed || !lock.on) return;
        lock.armed = true;
        gestures.forEach(function (type) {
          window.addEventListener(type, lock.ask, true);
        });
      };
      lock.disarm = function () {
        if (!lock.armed) return;
        lock.armed = false;
        gestures.forEach(function (type) {
          window.removeEventListener(type, lock.ask, true);
        });
      };
      var left = function () {
        if (lock.on && !full()) lock.arm();
      };
      document.addEventListener('fullscreenchange', left);
      document.addEventListener('webkitfullscreenchange', left);
    }
    lock.on = !!on;
    if (lock.on) {
      lock.arm();
      return;
    }
    lock.disarm();
    var exit = document.exitFullscreen || document.webkitExitFullscreen;
    if (full() && exit) exit.call(document);
  },
});
