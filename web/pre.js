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
      Module.unveilRefused = true;
      if (Module.sayStopped) Module.sayStopped(refusal);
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
  // Room for a phone's keyboard: while it covers the bottom of the page (the visual viewport is
  // shorter than the page), the canvas moves up just so far that the game's text field stands
  // above it, and back down when it goes. The game stays at its size; a touch still lands where
  // it is seen (the browser maps it through the moved canvas).
  let fieldArea = null;
  let shown = false;
  Module.unveilVisibleBottom = function () {
    const v = window.visualViewport;
    return v ? v.offsetTop + v.height : window.innerHeight;
  };
  function makeRoom() {
    const canvas = Module.canvas;
    let lift = 0;
    if (shown && fieldArea) {
      const margin = 12;
      const top = canvas.getBoundingClientRect().top - (parseFloat(canvas.dataset.lift) || 0);
      const fieldBottom = top + fieldArea.y + fieldArea.height + margin;
      lift = Math.max(0, Math.min(fieldBottom - Module.unveilVisibleBottom(), top + fieldArea.y));
    }
    canvas.dataset.lift = String(lift);
    canvas.style.transform = lift > 0 ? 'translateY(' + (-lift) + 'px)' : '';
  }
  Module.unveilMakeRoom = makeRoom;
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', makeRoom);
    window.visualViewport.addEventListener('scroll', makeRoom);
  }
  Module.unveilKeyboardField = function (x, y, width, height) {
    fieldArea = {x: x, y: y, width: width, height: height};
    makeRoom();
  };
  Module.unveilKeyboard = function (wanted) {
    const input = field();
    if (!input) return;
    shown = wanted;
    if (wanted) input.focus({preventScroll: true});
    else input.blur();
    makeRoom();
  };
})();

// The packages behind the first (see cmake/Web.cmake): fetched one after the other from the first
// frame on, the menus' first. A scene waits until the package with its files is in: the boot
// screen needs none of them, registration and the main menu the menus', any other scene all.
(function () {
  const order = ['menus', 'levels'];
  const scenesOf = {menus: ['RegisterScene', 'MainMenu']};
  function arrived(name) { return FS.analyzePath('/unveil-packages/' + name).exists; }
  Module.unveilFilesArrivedFor = function (scene) {
    if (scene === 'Boot') return true;
    for (const name of order) {
      if (!arrived(name)) return false;
      if ((scenesOf[name] || []).indexOf(scene) >= 0) return true;
    }
    return true;
  };
  function fetchFrom(index) {
    if (index >= order.length || Module.unveilRefused) return;
    const script = document.createElement('script');
    script.src = order[index] + '.js';
    script.onerror = function () { console.error('unveil: the page could not fetch ' + script.src); };
    document.body.appendChild(script);
    (function next() {
      if (arrived(order[index])) fetchFrom(index + 1);
      else setTimeout(next, 50);
    })();
  }
  // Not before the boot screen is up: its frame waits for nothing else.
  Module.unveilAfterFirstFrame = function () { setTimeout(function () { fetchFrom(0); }, 0); };
})();
