// Runs inside the game's module before main: puts the downloaded packs into the file
// system, mounts the data folder from IndexedDB, and joins the page's loader
// (shell.html: window.linkfallPage) to the module.
var page = window.linkfallPage;

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (page.blocked) return;  // the page said why the game cannot run here
  // The packs, downloaded by the page while the wasm compiles.
  FS.mkdir('/packs');
  addRunDependency('packs');
  page.packs.then(function (packs) {
    packs.forEach(function (p) { FS.writeFile('/packs/' + p.name, p.bytes); });
    removeRunDependency('packs');
  }, function (e) {
    page.fail('The game could not be downloaded: ' + e.message + '. Check the connection and reload.');
  });

  // Saves and preferences: the data folder lives in memory and is stored in IndexedDB.
  FS.mkdir('/data');
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    page.fail(page.noStorage);
    return;
  }
  addRunDependency('storage');
  FS.syncfs(true, function (err) {
    if (err) {
      page.fail(page.noStorage);
      return;
    }
    removeRunDependency('storage');
  });
});

// Stores the data folder: called after every completed file write. All changes since the
// last store go in one IndexedDB transaction, so a record is either the old or the new
// one, never half of each; writes during a store are stored by one more right after.
(function () {
  var storing = false, again = false;
  Module.persistStorage = function () {
    if (storing) {
      again = true;
      return;
    }
    storing = page.storing = true;
    FS.syncfs(false, function (err) {
      storing = false;
      page.storing = again;
      if (err) console.error('linkfall: the data folder could not be stored: ' + err);
      page.stored += err ? 0 : 1;
      if (again) {
        again = false;
        Module.persistStorage();
      }
    });
  };
  // Report lines are appended without a store of their own: they go when the page hides
  // (the game stores the folder then, after its last frame).
})();

// The wasm compiled while it downloads (streaming), its bytes counted into the bar.
if (!page.blocked) Module.instantiateWasm = function (imports, done) {
  page.fetchCounted('linkfall.wasm').then(function (response) {
    if (WebAssembly.instantiateStreaming && /wasm/.test(response.headers.get('Content-Type') || '')) {
      return WebAssembly.instantiateStreaming(response, imports);
    }
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
  }).then(function (result) {
    done(result.instance, result.module);
  }, function (e) {
    page.fail('The game could not start: ' + e.message);
  });
  return {};
};

// The game draws in software: at a phone's density 3 a frame has 2.25 times the pixels of
// density 2 for little visible gain. The canvas gets at most this many pixels per CSS pixel
// (?density=N overrides it, for measurements); the browser scales it to the screen
// (web/pixel_ratio.js hands it to SDL).
Module.maxPixelRatio = Number(new URLSearchParams(window.location.search).get('density')) || 2;

Module.canvas = document.getElementById('canvas');
Module.print = function (text) { console.log(text); };
Module.printErr = function (text) { console.warn(text); };
Module.onFirstFrame = function () { page.firstFrame(); };
Module.onGameStopped = function (why) {
  page.fail('The game stopped' + (why ? ': ' + why : '') + '. Reload the page to play again.');
};
Module.onAbort = function (what) { page.fail('The game stopped: ' + what); };
Module.onRuntimeInitialized = function () {
  page.ready({
    command: function (text) { return Module.ccall('linkfall_command', 'string', ['string'], [text]); },
    frameStats: function (reset) { return Module.ccall('linkfall_frame_stats', 'string', ['number'], [reset ? 1 : 0]); },
  });
};
