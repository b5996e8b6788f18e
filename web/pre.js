// Runs before the game starts. The player's files (the store, the log, the platform's settings)
// live in the browser's IndexedDB, mounted where SDL puts the pref path (/libsdl/…); the game
// starts once they are read. One tab at a time holds them: two would each overwrite the other's
// progress, so a second tab says so and does not start, as a second copy on the desktop does.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  addRunDependency('player-files');
  function readFiles() {
    FS.mkdir('/libsdl');
    FS.mount(IDBFS, {}, '/libsdl');
    FS.syncfs(true, function (error) {
      if (error) console.error('unveil: the saved game could not be read from this browser: ' + error);
      removeRunDependency('player-files');
    });
  }
  // Web Locks are there on https and on this machine's own addresses; elsewhere the game starts.
  if (!navigator.locks) {
    readFiles();
    return;
  }
  navigator.locks.request('unveil-player-files', {ifAvailable: true}, function (lock) {
    if (!lock) {
      const refusal = 'Unveil is open in another tab or window of this browser: close that one first.';
      const show = Module.setStatus || function () {};
      Module.unveilRefused = true;
      // The loader's own progress lines do not cover it.
      Module.setStatus = function () { show(refusal); };
      show(refusal);
      console.error('unveil: the player files are in use by another tab of this browser; this one does not start');
      return undefined;
    }
    readFiles();
    // Held until the page goes.
    return new Promise(function () {});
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

// A phone shows its keyboard only for a page's own text field: the hidden one in the page takes
// the focus while the game wants text. A desktop keyboard's keys reach the game as key events
// either way; what arrives in the field without a key press behind it (a phone's keyboard, an
// input method's commit) is handed to the game as typed text. The field is emptied each time.
(function () {
  let lastKeyPress = -Infinity;
  addEventListener('keypress', function () { lastKeyPress = performance.now(); }, true);
  function field() { return document.getElementById('keyboard'); }
  function listen() {
    const input = field();
    if (!input) return;
    input.addEventListener('input', function (event) {
      const text = input.value;
      input.value = '';
      if (performance.now() - lastKeyPress < 100 || !text || event.inputType !== 'insertText' &&
          event.inputType !== 'insertCompositionText' && event.inputType !== 'insertReplacementText') return;
      Module.ccall('unveil_type_text', null, ['string'], [text]);
    });
  }
  // The game's script loads by itself (async): the page may be read whole already.
  if (document.readyState === 'loading') addEventListener('DOMContentLoaded', listen);
  else listen();
  Module.unveilKeyboard = function (shown) {
    const input = field();
    if (!input) return;
    if (shown) input.focus({preventScroll: true});
    else input.blur();
  };
})();
