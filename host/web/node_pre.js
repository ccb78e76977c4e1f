// Runs before the program starts under Node: the program reads the machine's locale as the desktop
// program does. Emscripten's environment starts from defaults of its own, so the language
// variables of the Node process are copied in.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ['LANGUAGE', 'LC_ALL', 'LC_MESSAGES', 'LANG'].forEach(function (name) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  });
});
