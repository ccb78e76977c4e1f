// Runs before the program starts in the page: the data folder in IndexedDB, the command line from
// the address, the renderer.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var query = new URLSearchParams(location.search);
  // The window the program opens is the page's viewport: the layout takes its shape as a phone's.
  var args = ['--data-dir', '/data', '--screen', window.innerWidth + 'x' + window.innerHeight];
  var seed = query.get('seed');
  if (seed !== null && /^[0-9]{1,10}$/.test(seed)) args.push('--seed', seed);
  Module.arguments = args;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // SDL's software renderer draws nothing on a page's canvas; WebGL does.
    ENV.WORDBLOOM_RENDERER = 'accelerated';
    // The parents' texts in the browser's languages, as the desktop takes them from the locale.
    var languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    ENV.LANGUAGE = languages.filter(Boolean).join(':');
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('wordbloom-data');
    FS.syncfs(true, function (error) {
      if (error) console.error('wordbloom: reading IndexedDB failed: ' + error);
      removeRunDependency('wordbloom-data');
    });
  });
  // The browser's back button and Android's back gesture are the app's back key: one history entry
  // stands in front of the page, and each time it is taken back it is put in place again and the
  // program hears the key. When the program ends (where the desktop app quits) the page goes back
  // past that entry and its own, as a phone leaves an app.
  if (window.history && history.pushState) {
    history.replaceState({ wordbloom: 'page' }, '');
    history.pushState({ wordbloom: 'app' }, '');
    var onBack = function () {
      history.pushState({ wordbloom: 'app' }, '');
      ['keydown', 'keyup'].forEach(function (type) {
        window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true }));
      });
    };
    window.addEventListener('popstate', onBack);
    window.wordbloomLeave = function () {
      window.removeEventListener('popstate', onBack);
      history.go(-2);
    };
  }
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.log(text); };
})();
