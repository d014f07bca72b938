// Runs before the game starts, inside the page's Module: the data folder (preferences, planet
// files, quests) lives on IndexedDB. It is copied in before main() opens the preferences, and
// copied out whenever the game asks (after a frame that saved something, and when the page is
// hidden), so a closed tab keeps the planet.
var SIPHON_DATA_DIR = '/data';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(SIPHON_DATA_DIR);
  FS.mount(IDBFS, {}, SIPHON_DATA_DIR);
  addRunDependency('siphon-data');
  FS.syncfs(true, function (err) {
    // No IndexedDB (a private window, a full disk): the game still plays, without keeping it.
    if (err) console.warn('Siphon: saved data could not be read, starting fresh: ' + err);
    removeRunDependency('siphon-data');
  });
});
Module['arguments'] = ['--data-dir', SIPHON_DATA_DIR].concat(Module['arguments'] || []);

// One copy at a time; a request during a copy makes one more copy afterwards.
Module.siphonSyncing = false;
Module.siphonSyncAgain = false;
Module.siphonSynced = 0;
Module.siphonSyncOut = function () {
  if (Module.siphonSyncing) {
    Module.siphonSyncAgain = true;
    return;
  }
  Module.siphonSyncing = true;
  FS.syncfs(false, function (err) {
    Module.siphonSyncing = false;
    if (err) console.warn('Siphon: saved data could not be written: ' + err);
    else Module.siphonSynced++;
    if (Module.siphonSyncAgain) {
      Module.siphonSyncAgain = false;
      Module.siphonSyncOut();
    }
  });
};

// Browsers let sound start only on a user activation: a finger lifted, a click, a key. A
// finger put down does not count, and SDL's own unlock listens for exactly that (and only
// once), so on a phone the sound would never start. This one listens for the end of the
// first touch, and keeps listening until the sound runs.
(function () {
  var events = ['touchend', 'pointerup', 'mouseup', 'click', 'keydown'];
  function unlock() {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (!context || context.state !== 'suspended') return;
    context.resume().then(function () {
      if (context.state !== 'running') return;
      events.forEach(function (name) { document.removeEventListener(name, unlock, true); });
    }, function () { /* not an activation after all: the next one tries again */ });
  }
  events.forEach(function (name) { document.addEventListener(name, unlock, true); });
})();
