// The page around the game: the canvas's size, the save files' copy in
// IndexedDB, fullscreen on the first tap, and what the game reports when its
// runs end. Runs before the game's own code (emcc --pre-js).

// ---- The canvas: the whole viewport in portrait; in landscape a portrait
// column as high as the viewport, so the game keeps its layout.
(function () {
  var canvas = document.getElementById('canvas');
  Module.canvas = canvas;
  var portraitShape = 9 / 16;
  function fit() {
    var w = window.innerWidth, h = window.innerHeight;
    var cw = w <= h ? w : Math.min(w, Math.round(h * portraitShape));
    canvas.style.width = cw + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = Math.floor((w - cw) / 2) + 'px';
  }
  fit();
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  // A phone's first tap takes the page fullscreen where the browser allows it.
  canvas.addEventListener('touchend', function () {
    var root = document.documentElement;
    if (document.fullscreenElement || !document.fullscreenEnabled || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
  }, { once: true });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // Browsers let sound start only from a gesture, and a touch counts as one
  // when it ends, not when it starts (emscripten's own resume listens for
  // touchstart): the game's audio context is resumed on the first that counts.
  var gestures = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function resumeSound() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context || context.state !== 'suspended') return;
    context.resume().then(function () {
      gestures.forEach(function (type) { document.removeEventListener(type, resumeSound, true); });
    }, function () {});
  }
  gestures.forEach(function (type) { document.addEventListener(type, resumeSound, true); });
  canvas.addEventListener('webglcontextlost', function (e) {
    Module.voltchainStatus('The browser took the game\'s graphics away: reload the page.');
    e.preventDefault();
  });
})();

// ---- Messages on the page: loading, and why the game stopped.
Module.voltchainStatus = function (text) {
  var status = document.getElementById('status');
  status.textContent = text;
  status.style.display = text ? 'block' : 'none';
};
Module.setStatus = function (text) {
  // Emscripten's download progress, "Downloading data... (a/b)"; empty when done.
  Module.voltchainStatus(text ? 'Loading Voltchain…' : '');
};
Module.voltchainErrors = [];
Module.printErr = function (text) {
  console.error(text);
  Module.voltchainErrors.push(text);
  if (Module.voltchainErrors.length > 20) Module.voltchainErrors.shift();
};

// ---- Saves. The game writes its files into /voltchain in memory; after each
// save the whole folder is copied to IndexedDB in one transaction (a handful
// of small files), so a closed tab keeps every save whose copy completed and
// the folder is never half one save and half another. At start the copy is
// read back before the game's main() runs.
(function () {
  var DIR = '/voltchain', DB_NAME = 'voltchain', STORE = 'files';
  var db = null, refused = '', lastError = '';
  var flushing = false, again = false, pendingSince = null, waiters = [];
  // How long each save waited for its copy to complete (the last 500), in ms.
  var stats = { flushes: 0, failures: 0, lastMs: 0, maxMs: 0, recentMs: [] };
  Module.voltchainSaveStats = stats;

  function openDb() {
    return new Promise(function (resolve, reject) {
      var request;
      try {
        request = indexedDB.open(DB_NAME, 1);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
      request.onblocked = function () { reject(new Error('another tab holds an older copy of the saves open')); };
    });
  }

  function readAll(database) {
    return new Promise(function (resolve, reject) {
      var files = [];
      var tx = database.transaction(STORE, 'readonly');
      var cursor = tx.objectStore(STORE).openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (!c) return;
        files.push([c.key, c.value]);
        c.continue();
      };
      tx.oncomplete = function () { resolve(files); };
      tx.onerror = function () { reject(tx.error); };
    });
  }

  function snapshot() {
    var files = [];
    FS.readdir(DIR).forEach(function (name) {
      var path = DIR + '/' + name;
      if (name === '.' || name === '..' || !FS.isFile(FS.stat(path).mode)) return;
      files.push([name, FS.readFile(path)]);
    });
    return files;
  }

  function settled() {
    if (flushing || again || pendingSince !== null) return;
    var callbacks = waiters;
    waiters = [];
    callbacks.forEach(function (f) { f(); });
  }

  function flush() {
    flushing = true;
    again = false;
    var since = pendingSince;
    pendingSince = null;
    var files = snapshot();
    var tx;
    try {
      tx = db.transaction(STORE, 'readwrite');
      var store = tx.objectStore(STORE);
      store.clear();
      files.forEach(function (f) { store.put(f[1], f[0]); });
    } catch (e) {
      failed(e);
      return;
    }
    tx.oncomplete = function () {
      var ms = performance.now() - since;
      stats.flushes++;
      stats.lastMs = ms;
      stats.maxMs = Math.max(stats.maxMs, ms);
      stats.recentMs.push(ms);
      if (stats.recentMs.length > 500) stats.recentMs.shift();
      lastError = '';
      flushing = false;
      if (again) flush(); else settled();
    };
    tx.onabort = tx.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      failed(tx.error);
    };
  }

  function failed(error) {
    if (!flushing) return;  // onerror and onabort both report one failure
    stats.failures++;
    lastError = 'the browser did not store the save (' + (error && error.message || error) + ')';
    flushing = false;
    again = false;
    pendingSince = null;
    settled();
  }

  // Called by the game after each commit: '' when the copy is under way, or
  // why saves cannot last (the game then shows "Progress not saved").
  Module.voltchainPersist = function () {
    if (refused) return refused;
    if (pendingSince === null) pendingSince = performance.now();
    if (flushing) again = true; else flush();
    return lastError;
  };
  // Runs `callback` once every save made so far has reached IndexedDB (or failed to).
  Module.voltchainWhenSaved = function (callback) {
    waiters.push(callback);
    settled();
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DIR);
    addRunDependency('voltchain-saves');
    openDb().then(function (database) {
      db = database;
      return readAll(database);
    }).then(function (files) {
      files.forEach(function (f) { FS.writeFile(DIR + '/' + f[0], new Uint8Array(f[1])); });
    }).catch(function (e) {
      db = null;
      refused = 'the browser keeps no data for this page (' + (e && e.message || e) + ')';
      console.warn('voltchain: ' + refused + '; progress will not be saved');
    }).then(function () {
      removeRunDependency('voltchain-saves');
    });
  });
})();

// ---- The end of a session (autoplay with a number of levels): the summary
// on window.voltchainSummary, in the console and as the text of #summary,
// once every save has reached IndexedDB.
Module.voltchainFinished = function (exitCode, summaryText) {
  Module.voltchainWhenSaved(function () {
    if (summaryText !== null) {
      console.log('voltchain summary: ' + summaryText);
      document.getElementById('summary').textContent = summaryText;
      window.voltchainSummary = JSON.parse(summaryText);
    }
    window.voltchainExitCode = exitCode;
    if (exitCode !== 0) {
      var last = Module.voltchainErrors.slice(-3).join('\n');
      Module.voltchainStatus('Voltchain stopped (exit code ' + exitCode + ')' + (last ? ':\n' + last : ''));
    }
  });
};
