// Runs before the game starts. The player's files (the store, the log, the platform's settings)
// live in the browser's IndexedDB, mounted where SDL puts the pref path (/libsdl/…); the game
// starts once they are read.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('player-files');
  FS.syncfs(true, function (error) {
    if (error) console.error('unveil: the saved game could not be read from this browser: ' + error);
    removeRunDependency('player-files');
  });
});

// One write-back at a time; a change made while one runs is written right after it.
(function () {
  let writing = false;
  let again = false;
  function keep() {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('unveil: the game could not be saved in this browser: ' + error);
      if (again) {
        again = false;
        keep();
      }
    });
  }
  Module.unveilKeepPrefFiles = keep;
  // What the log wrote since the last save goes too when the page is left.
  addEventListener('pagehide', keep);
})();
