// The page's side of the game, run before Emscripten's runtime starts (linked with --pre-js):
// settings from the query string, the save in the browser's IndexedDB (one tab at a time),
// sound that starts with the first touch, a game that stops while its tab is hidden, touch
// handling that asks only what a browser can grant, the offline copy (sw.js), and
// window.inkbrawl for tests.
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

  // One tab plays at a time: the save is the tab's that holds this lock. A second tab says so
  // and waits, without reading or writing the save, until the first one closes; then it reads
  // the save as the first one left it and starts.
  var SAVE_LOCK = 'inkbrawl-save';
  var tab = { owner: false, waited: false };
  function withSaveLock(start) {
    if (!navigator.locks) {
      console.warn('inkbrawl: this browser cannot tell tabs apart; a second tab shares the save');
      start();
      return;
    }
    navigator.locks.request(SAVE_LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return holdLock(start);
      tab.waited = true;
      savedLanguage(function (language) { Module.inkbrawlElsewhere(true, language); });
      return navigator.locks.request(SAVE_LOCK, function () {
        Module.inkbrawlElsewhere(false);
        return holdLock(start);
      });
    });
  }
  // Held for the tab's life: the promise never settles.
  function holdLock(start) {
    tab.owner = true;
    start();
    return new Promise(function () {});
  }

  // The language the player chose in the game, read without touching the save; the browser's
  // when there is none.
  function savedLanguage(done) {
    var languages = ['English', 'Chinese(Simplified)', 'Chinese(Traditional)'];
    var fallback = function () { done(undefined); };
    try {
      var open = indexedDB.open(DATA_FOLDER);
      open.onupgradeneeded = function () { open.transaction.abort(); };
      open.onerror = fallback;
      open.onsuccess = function () {
        var db = open.result;
        try {
          var get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(DATA_FOLDER + '/prefs.json');
          get.onerror = function () { db.close(); fallback(); };
          get.onsuccess = function () {
            db.close();
            try {
              var prefs = JSON.parse(new TextDecoder().decode(get.result.contents));
              done(query.has('language') ? query.get('language') : languages[prefs.language]);
            } catch (e) {
              fallback();
            }
          };
        } catch (e) {
          db.close();
          fallback();
        }
      };
    } catch (e) {
      fallback();
    }
  }

  Module.preRun.push(function () {
    FS.mkdir(DATA_FOLDER);
    FS.mount(IDBFS, {}, DATA_FOLDER);
    addRunDependency('inkbrawl-save');
    withSaveLock(function () {
      FS.syncfs(true, function (err) {
        if (err) {
          console.warn('inkbrawl: the browser storage could not be read (' + err +
                       '): the game starts from its defaults');
        }
        removeRunDependency('inkbrawl-save');
      });
    });
  });

  // Emscripten's event handlers prevent the default of every event the game takes, also of
  // those the browser says cannot be prevented (a touchcancel, a move it scrolls with): the
  // browser would log each such try. Those are left alone.
  Module.preRun.push(function () {
    var register = JSEvents.registerOrRemoveHandler;
    JSEvents.registerOrRemoveHandler = function (handler) {
      var inner = handler.handlerFunc;
      if (handler.callbackfunc && inner) {
        handler.handlerFunc = function (event) {
          if (!event.cancelable) event.preventDefault = function () {};
          return inner(event);
        };
      }
      return register.call(JSEvents, handler);
    };
  });

  // The offline copy: registered once the game runs, so that its downloads (mostly from the
  // browser's cache by then) do not slow the first start.
  var offline = { state: 'none', version: null };
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    offline.state = 'registering';
    // Which build a worker holds; asked again when a newer one takes over.
    var ask = function (worker) {
      if (!worker) return;
      var channel = new MessageChannel();
      channel.port1.onmessage = function (event) {
        offline.version = event.data;
        offline.state = 'ready';
      };
      worker.postMessage('version', [channel.port2]);
    };
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      ask(navigator.serviceWorker.controller);
    });
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function (registration) {
      ask(registration.active);
    }).catch(function (err) {
      offline.state = 'failed';
      console.warn('inkbrawl: the game cannot be kept for offline play: ' + err);
    });
  }

  // The files that come after the data file, group after group (tools/web/stage_assets.mjs):
  // the draw screen's as soon as the wasm is in, so that it does not share the slow line with
  // the wasm and lands while main and the loading bar run (the bar's last step waits for it);
  // the fight's and the music once the draw screen's are in and the game runs. Each group's
  // files go into the assets folder as it lands, and the game hears of it; one that lands
  // before the game runs is taken off what the game will wait for. A phone's line drops a
  // download now and then: a group that does not come is asked for again, twice, and only then
  // left out, with one warning: the game goes on without it (what waited for it goes on too).
  var DRAW_BATCH = 'draw';
  var RETRY_AFTER_MS = [1000, 3000];
  var later = { state: 'none', files: 0, missed: 0 };
  function download(name, tries) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error('the server answered ' + response.status);
      return response.arrayBuffer();
    }).catch(function (err) {
      if (tries >= RETRY_AFTER_MS.length) throw err;
      return new Promise(function (resolve) {
        setTimeout(resolve, RETRY_AFTER_MS[tries]);
      }).then(function () { return download(name, tries + 1); });
    });
  }
  function fetchGroup(group) {
    later.state = 'fetching';
    return download(group.name, 0).then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      group.files.forEach(function (file) {
        FS.mkdirTree(file[0].slice(0, file[0].lastIndexOf('/')));
        FS.writeFile(file[0], bytes.subarray(file[1], file[2]));
        later.files++;
      });
    }).catch(function (err) {
      later.missed++;
      console.warn('inkbrawl: ' + group.name + ' (' + group.files.length + ' files) did not ' +
                   'come, the game plays without it: ' + err);
    }).then(function () {
      if (ready) {
        ccall('inkbrawl_files_arrived', null, [], []);
        return;
      }
      var awaited = Module.inkbrawlLateBatches || [];
      var at = awaited.indexOf(group.batch);
      if (at >= 0) awaited.splice(at, 1);
    });
  }
  function fetchGroups(groups) {
    return groups.reduce(function (previous, group) {
      return previous.then(function () { return fetchGroup(group); });
    }, Promise.resolve());
  }
  var groups = Module.inkbrawlLater || [];
  var early = groups.filter(function (group) { return group.batch === DRAW_BATCH; });
  var rest = groups.filter(function (group) { return group.batch !== DRAW_BATCH; });
  var wasmIn;
  var drawFiles = new Promise(function (resolve) { wasmIn = resolve; }).then(function () {
    return fetchGroups(early);
  });
  function fetchLater() {
    return drawFiles.then(function () { return fetchGroups(rest); }).then(function () {
      if (groups.length) later.state = later.missed ? 'partial' : 'done';
    });
  }

  // The wasm is fetched by the page rather than by Emscripten: the packaged page starts its
  // download with the page itself (web/shell.html), and here the page hears when its last byte
  // is in (the draw screen's files start then) and shows its download on the bar. It compiles
  // as it comes, as Emscripten's own fetch would have it.
  Module.instantiateWasm = function (imports, receive) {
    var name = 'inkbrawl.wasm';
    var url = Module.locateFile ? Module.locateFile(name, '') : name;
    var total = (Module.inkbrawlBytes || {})[name];
    var show = Module.inkbrawlDownloaded && total ? Module.inkbrawlDownloaded : function () {};
    show(0, total);
    var checked = function (response) {
      if (!response.ok) throw new Error('the server answered ' + response.status);
      return response;
    };
    var fetchWasm = function () {
      return fetch(url, { credentials: 'same-origin' }).then(checked);
    };
    // A copy of the body, read only to count it. Where a browser cannot copy one, the end is
    // heard when the module has compiled.
    var countCopy = function (response) {
      if (!response.body || !response.clone) return;
      var reader = response.clone().body.getReader();
      var done = 0;
      var next = function () {
        return reader.read().then(function (chunk) {
          if (chunk.done) {
            show(total, total);
            wasmIn();
            return undefined;
          }
          done += chunk.value.byteLength;
          show(Math.min(done, total), total);
          return next();
        });
      };
      next().catch(function () {});
    };
    var fromBytes = function (response) {
      return response.arrayBuffer().then(function (bytes) {
        show(total, total);
        wasmIn();
        return WebAssembly.instantiate(bytes, imports);
      });
    };
    var coming = Module.inkbrawlWasm ? Module.inkbrawlWasm.then(checked) : fetchWasm();
    coming.then(function (response) {
      if (typeof WebAssembly.instantiateStreaming !== 'function') return fromBytes(response);
      countCopy(response);
      return WebAssembly.instantiateStreaming(response, imports).catch(function (reason) {
        // A host that does not call the wasm application/wasm: fetched again, as bytes.
        console.warn('inkbrawl: the wasm did not compile as it came (' + reason + '); ' +
                     'fetching it again whole');
        return fetchWasm().then(fromBytes);
      });
    }).then(function (result) {
      wasmIn();
      receive(result.instance, result.module);
    }, function (reason) {
      wasmIn();
      abort('the wasm did not come: ' + reason);
    });
    return {};
  };

  Module.postRun.push(function () {
    ready = true;
    // Only a page from a package (index.html) has a worker; Emscripten's own output has not.
    // It registers after the late files, so that it finds them in the browser's cache.
    fetchLater().then(function () {
      if (Module.inkbrawlPackaged) keepOffline();
    });
  });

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
    // What went wrong on the page so far (web/shell.html collects it).
    errors: function () { return (Module.inkbrawlErrors || []).slice(); },
    // Whether this tab holds the save, and whether it had to wait for another tab.
    tab: function () { return { owner: tab.owner, waited: tab.waited }; },
    // The service worker: 'none', 'registering', 'ready' (with the build it holds) or 'failed'.
    offline: function () { return { state: offline.state, version: offline.version }; },
    later: function () { return { state: later.state, files: later.files }; },
    audioState: function () {
      var ctx = audioContext();
      return ctx ? ctx.state : 'none';
    },
  };
})();
