// The page's side of the game, run before Emscripten's runtime starts (linked with --pre-js):
// settings from the query string, the save in the browser's IndexedDB, sound that starts with
// the first touch, a game that stops while its tab is hidden, and window.inkbrawl for tests.
(function () {
  'use strict';

  var DATA_FOLDER = '/data';
  var ready = false;  // main has run: the game exists

  Module.preRun = [].concat(Module.preRun || []);
  Module.postRun = [].concat(Module.postRun || []);

  // ?seed=7&language=Chinese(Simplified)&test-features: the few command-line settings a page
  // takes. Anything else in the address is not the game's.
  var query = new URLSearchParams(window.location.search);
  var args = [];
  if (query.has('seed')) args.push('--seed', query.get('seed'));
  if (query.has('language')) args.push('--language', query.get('language'));
  if (query.has('test-features')) args.push('--test-features');
  Module.arguments = args;

  // The save folder is mirrored to IndexedDB: filled from it before main runs, copied back after
  // every save and when the page is hidden. Without a usable store the game starts from its
  // defaults, as on a first run.
  var storage = {
    synced: 0,
    failed: 0,
    syncing: false,
    again: false,
    sync: function () {
      if (storage.syncing) {
        storage.again = true;
        return;
      }
      storage.syncing = true;
      FS.syncfs(false, function (err) {
        storage.syncing = false;
        if (err) {
          storage.failed++;
          console.warn('inkbrawl: the save could not be copied to the browser storage: ' + err);
        } else {
          storage.synced++;
        }
        if (storage.again) {
          storage.again = false;
          storage.sync();
        }
      });
    },
  };
  Module.inkbrawlStorage = storage;

  Module.preRun.push(function () {
    FS.mkdir(DATA_FOLDER);
    FS.mount(IDBFS, {}, DATA_FOLDER);
    addRunDependency('inkbrawl-save');
    FS.syncfs(true, function (err) {
      if (err) {
        console.warn('inkbrawl: the browser storage could not be read (' + err +
                     '): the game starts from its defaults');
      }
      removeRunDependency('inkbrawl-save');
    });
  });
  Module.postRun.push(function () { ready = true; });

  // SDL opens its AudioContext at start, before any touch, and the browser keeps it suspended
  // until the player touches the page. These are the events that count as such a touch.
  var UNLOCK_EVENTS = ['pointerup', 'touchend', 'mousedown', 'keydown'];
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function unlockAudio() {
    var ctx = audioContext();
    if (!ctx || document.visibilityState === 'hidden') return;
    if (ctx.state === 'suspended') ctx.resume();
    if (ctx.state === 'running') {
      UNLOCK_EVENTS.forEach(function (type) {
        window.removeEventListener(type, unlockAudio, true);
      });
    }
  }
  UNLOCK_EVENTS.forEach(function (type) {
    window.addEventListener(type, unlockAudio, true);
  });

  // A hidden tab stops the game (it saves on the way) and its sound.
  var wasRunning = false;
  function setHidden(hidden) {
    if (ready) ccall('inkbrawl_set_hidden', null, ['number'], [hidden ? 1 : 0]);
    var ctx = audioContext();
    if (!ctx) return;
    if (hidden) {
      wasRunning = ctx.state === 'running';
      if (wasRunning) ctx.suspend();
    } else if (wasRunning) {
      ctx.resume();
    }
  }
  document.addEventListener('visibilitychange', function () {
    setHidden(document.visibilityState === 'hidden');
  });
  window.addEventListener('pagehide', function () { setHidden(true); });
  window.addEventListener('pageshow', function (event) {
    if (event.persisted) setHidden(false);
  });

  // What tests read instead of guessing from pixels. Points come back in page coordinates
  // (CSS pixels of the viewport), ready for a touch.
  function call(name, returns, types, values) {
    return ccall(name, returns, types || [], values || []);
  }
  function toPage(share) {
    if (!share) return null;
    var box = Module.canvas.getBoundingClientRect();
    return { x: box.left + share[0] * box.width, y: box.top + share[1] * box.height };
  }
  window.inkbrawl = {
    ready: function () { return ready; },
    // The game state as the headless dump has it; null before the game runs.
    state: function () {
      return ready ? JSON.parse(call('inkbrawl_state_json', 'string')) : null;
    },
    // The outline table as --dump-outlines writes it.
    outlines: function () {
      return ready ? JSON.parse(call('inkbrawl_outlines_json', 'string')) : null;
    },
    // A point of the 750 x 1334 reference canvas (y down), on the page.
    canvasToPage: function (x, y) {
      return ready ? toPage(JSON.parse(call('inkbrawl_canvas_share', 'string',
                                            ['number', 'number'], [x, y]))) : null;
    },
    // The centre of the named button a press would reach, on the page; null when none shows.
    locate: function (name) {
      return ready ? toPage(JSON.parse(call('inkbrawl_locate_share', 'string', ['string'],
                                            [name]))) : null;
    },
    frames: function () { return ready ? call('inkbrawl_frame_count', 'number') : 0; },
    hidden: function () { return ready && call('inkbrawl_hidden', 'number') === 1; },
    storage: function () {
      return { synced: storage.synced, failed: storage.failed, syncing: storage.syncing };
    },
    audioState: function () {
      var ctx = audioContext();
      return ctx ? ctx.state : 'none';
    },
  };
})();
