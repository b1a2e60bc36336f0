// The page around the game's module: what the program needs of the browser before it starts and
// while it runs (platform/web/BrowserPage.h and WebPreferenceStore.h call in here).
//
// Before the module runs: the site's lock on the progress is asked for (a second tab of the game
// does not get it, is told so and writes nothing) and every preference store is read from
// IndexedDB into memory. While it runs: each set goes to IndexedDB in a transaction of its own
// with strict durability; the sound starts at the first tap, as browsers require; the back
// gesture becomes the back key; no scroll, zoom, selection or context menu over the game.
'use strict';

var Module = (function () {
  const canvas = document.getElementById('canvas');
  const databaseName = 'tinct';
  const storeNames = ['progress', 'settings'];
  let database = null;
  let holdsLock = false;
  let quit = false;

  function say(text) {
    const notice = document.getElementById('notice');
    notice.textContent = text;
    notice.hidden = false;
  }

  // The lock is held as long as the page lives; null when another tab of the site holds it.
  function takeLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise(function (resolve) {
      navigator.locks.request('tinct-progress', { ifAvailable: true }, function (lock) {
        resolve(lock !== null);
        return lock === null ? undefined : new Promise(function () {});
      });
    });
  }

  function openDatabase() {
    return new Promise(function (resolve, reject) {
      const request = indexedDB.open(databaseName, 1);
      request.onupgradeneeded = function () {
        for (const name of storeNames)
          if (!request.result.objectStoreNames.contains(name)) request.result.createObjectStore(name);
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  }

  function readStore(db, name) {
    return new Promise(function (resolve, reject) {
      const values = {};
      const request = db.transaction(name, 'readonly').objectStore(name).openCursor();
      request.onsuccess = function () {
        const cursor = request.result;
        if (!cursor) return resolve(values);
        values[cursor.key] = cursor.value;
        cursor.continue();
      };
      request.onerror = function () { reject(request.error); };
    });
  }

  async function loadStores(module) {
    module.tinctStores = {};
    holdsLock = await takeLock();
    if (!holdsLock) say('Tinct is already open in another tab. Play there: nothing you do here is saved.');
    try {
      database = await openDatabase();
      for (const name of storeNames) module.tinctStores[name] = await readStore(database, name);
    } catch (error) {
      console.log('tinct: the browser keeps no progress for this page (' + error + '); it lasts as long as the page');
      database = null;
    }
  }

  // Sound starts at the player's first tap, as browsers require, and on every browser alike (one
  // that would let it start sooner, a headless one say, waits too): each audio context made before
  // that tap (SDL makes one as its sound opens) is held suspended until it comes.
  let tapped = false;
  const heldContexts = [];
  function holdSoundUntilFirstTap() {
    const Native = window.AudioContext || window.webkitAudioContext;
    if (!Native) return;
    class PageAudioContext extends Native {
      constructor(...options) {
        super(...options);
        if (!tapped) {
          this.suspend();
          heldContexts.push(this);
        }
      }
    }
    window.AudioContext = PageAudioContext;
    if (window.webkitAudioContext) window.webkitAudioContext = PageAudioContext;
    const events = ['pointerdown', 'touchend', 'keydown'];
    function firstTap() {
      tapped = true;
      for (const context of heldContexts.splice(0)) context.resume();
      for (const e of events) document.removeEventListener(e, firstTap, true);
    }
    for (const e of events) document.addEventListener(e, firstTap, true);
  }

  // The page's own history entry in front: the browser's back takes it and the game gets the back key.
  function backGestureAsBackKey(module) {
    history.pushState({ tinct: true }, '');
    window.addEventListener('popstate', function () {
      if (quit) return;
      history.pushState({ tinct: true }, '');
      module._tinct_back_key();
    });
  }

  const module = {
    canvas: canvas,
    preRun: [function () {
      addRunDependency('tinct-stores');
      loadStores(module).finally(function () { removeRunDependency('tinct-stores'); });
    }],
    onRuntimeInitialized: function () { backGestureAsBackKey(module); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    tinctPage: {
      holdsProgressLock: function () { return holdsLock; },
      storeWrite: function (name, values) {
        if (!database || !holdsLock) return;
        const transaction = database.transaction(name, 'readwrite', { durability: 'strict' });
        const store = transaction.objectStore(name);
        for (const key of Object.keys(values)) store.put(values[key], key);
        transaction.onerror = function () { console.log('tinct: a save failed: ' + transaction.error); };
      },
      showQuitPage: function () {
        quit = true;
        canvas.hidden = true;
        document.getElementById('notice').hidden = true;
        document.getElementById('quit').hidden = false;
      },
    },
    // The state of the game as JSON (the browser tests read it).
    tinctDump: function () { return JSON.parse(module.UTF8ToString(module._tinct_state_dump())); },
  };

  holdSoundUntilFirstTap();
  document.getElementById('again').addEventListener('click', function () { location.reload(); });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // No pinch-zoom, double-tap zoom or scrolling over the game.
  for (const e of ['gesturestart', 'dblclick'])
    document.addEventListener(e, function (event) { event.preventDefault(); }, { passive: false });
  document.addEventListener('touchmove', function (event) { event.preventDefault(); }, { passive: false });
  return module;
})();
