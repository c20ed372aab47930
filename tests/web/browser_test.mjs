// The browser build played in headless Chromium on a phone-sized page with touch, from a
// fresh install: the lobby's start button and the start panel's play button by finger,
// level 1's tutorial lesson by finger on its mask and holes, then level 1 played by
// finger drags until it is won, the board and the score read through the page's
// linkfall.command, screenshots of the lobby and the level, a reload that keeps the win,
// and the page hidden and shown (the game to the background and back, its reports stored). Then the two pages that cannot run the game say why.
//
//   node tests/web/browser_test.mjs SITE_DIR SCREENSHOT_DIR      (scripts/web_test)
//
// Game time is frames: each touch is followed by one frame, and waits are the game's own
// settle and wait commands; nothing here waits on the wall clock except the page load.
import fs from 'node:fs';
import path from 'node:path';
import {
  serve, launch, open, waitReady, command, frame, tapButton, tapPoint, canvasPoint, cellsIn, dragCells, bestPath, tilesOnScreen, PHONE,
} from './page.mjs';

// The widest band of black along each edge of the page's screenshot, in CSS pixels: the
// lines (rows at the top and bottom, columns at the sides) in which nearly every pixel is
// black, counted from the edge inwards.
async function blackBands(page, scale) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, dpr) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, image.width, image.height).data;
    const w = image.width, h = image.height;
    const black = (x, y) => { const i = (y * w + x) * 4; return Math.max(px[i], px[i + 1], px[i + 2]) < 12; };
    const lineBlack = (n, at) => { let dark = 0; for (let i = 0; i < n; ++i) dark += at(i) ? 1 : 0; return dark >= n * 0.95; };
    const run = (count, test) => { let k = 0; while (k < count && test(k)) ++k; return k; };
    return {
      top: run(h, (y) => lineBlack(w, (x) => black(x, y))) / dpr,
      bottom: run(h, (y) => lineBlack(w, (x) => black(x, h - 1 - y))) / dpr,
      left: run(w, (x) => lineBlack(h, (y) => black(x, y))) / dpr,
      right: run(w, (x) => lineBlack(h, (y) => black(w - 1 - x, y))) / dpr,
    };
  }, png, scale);
}

// The text of a file of the data folder as the browser's storage holds it (IndexedDB, one
// entry a path), '' when it holds none.
function storedFile(page, file) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const db = indexedDB.open('/data');
    db.onerror = () => reject(db.error);
    db.onsuccess = () => {
      const get = db.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(name);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        db.result.close();
        resolve(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : '');
      };
    };
  }), file);
}

// The tiles on screen once a move's after-effects (landing bounces, score pop-ups over the
// cells) are over: two seconds of game time, well before the idle hint, with the page's
// own frames stopped so that the time the screenshot takes adds none.
async function tilesAtRest(page) {
  await page.evaluate(() => Module.pauseMainLoop());
  try {
    await command(page, { cmd: 'wait', seconds: 2 });
    return await tilesOnScreen(page);
  } finally {
    await page.evaluate(() => Module.resumeMainLoop());
  }
}

const [site, shots] = process.argv.slice(2).map((p) => path.resolve(p));
let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) { ++passed; console.log(`ok   ${what}`); }
  else { ++failed; console.log(`FAIL ${what}`); }
  return ok;
}

const server = await serve(site);
const { browser, close } = await launch();
try {
  // ---- first visit: lobby, a level won by touch ----
  const { page, errors } = await open(browser, server.url);
  const start = await waitReady(page);
  if (!check(start.error === null, `the game starts (${start.error || `first frame after ${Math.round(start.firstFrameMs)} ms`})`))
    throw new Error('the game did not start');

  const layout = await page.evaluate(() => ({
    scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight,
    w: innerWidth, h: innerHeight, loaderShown: getComputedStyle(document.getElementById('loader')).display !== 'none',
    canvas: (() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.width, r.height]; })(),
  }));
  check(layout.w === 390 && layout.h === 844, `the page is a 390 x 844 phone screen (${layout.w} x ${layout.h})`);
  check(layout.scrollW <= layout.w && layout.scrollH <= layout.h, 'the page has nothing to scroll');
  check(layout.canvas[0] === 390 && layout.canvas[1] === 844, `the canvas fills the screen (${layout.canvas})`);
  check(!layout.loaderShown, 'the loading bar is gone once the game draws');
  const bar = await page.evaluate(() => linkfallPage.bar);
  check(bar.total > 0 && bar.loaded === bar.total && bar.overruns === 0,
    `the loading bar counted up to its total and never past it (${JSON.stringify(bar)})`);

  await command(page, { cmd: 'wait', seconds: 1 });
  const lobby = await command(page, { cmd: 'dump', what: 'ui' });
  check(lobby.ui.scene === 'welcome' && lobby.ui.windows.length === 0, `the lobby is on show (${JSON.stringify(lobby.ui.windows)})`);
  // Headless Chromium lets sound start without a gesture; a phone's browser does not. The
  // context is held as a phone holds it, and the first touch must start it.
  const silent = await page.evaluate(() => Module.SDL2.audioContext.suspend().then(() => linkfall.audioState()));
  check(silent === 'suspended', `sound is held until a touch (${silent})`);
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, 'web_lobby.png') });

  await tapButton(page, 'btnStartGame');
  await command(page, { cmd: 'wait', seconds: 0.5 });
  check((await command(page, { cmd: 'dump', what: 'ui' })).ui.active === 'wndstart', 'a finger on the start button opens the start panel');
  // AudioContext.resume() settles in the browser's own time, after the touch's task.
  const audio = await page.waitForFunction(() => linkfall.audioState() === 'running', { timeout: 10000, polling: 50 })
    .then(() => 'running', () => page.evaluate(() => linkfall.audioState()));
  check(audio === 'running', `the first touch starts the sound (${audio})`);
  // The lobby's music is heard: the game's output, sampled while the browser plays it.
  const peak = await page.evaluate(() => new Promise((resolve) => {
    const out = Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
    if (!out) return resolve(-1);
    const probe = Module.SDL2.audioContext.createAnalyser();
    out.connect(probe);
    const samples = new Float32Array(probe.fftSize);
    let most = 0, looks = 0;
    const look = setInterval(() => {
      probe.getFloatTimeDomainData(samples);
      for (const v of samples) most = Math.max(most, Math.abs(v));
      if (++looks === 20) { clearInterval(look); out.disconnect(probe); resolve(most); }
    }, 50);
  }));
  check(peak > 0.01, `the lobby's music is heard (peak ${peak.toFixed(3)})`);

  // A drag on the page must not scroll or zoom it.
  await page.touchscreen.touchStart(200, 700);
  await page.touchscreen.touchMove(200, 300);
  await page.touchscreen.touchEnd();
  await frame(page);
  const view = await page.evaluate(() => ({ x: scrollX, y: scrollY, scale: visualViewport ? visualViewport.scale : 1 }));
  check(view.x === 0 && view.y === 0 && view.scale === 1, `a drag neither scrolls nor zooms the page (${JSON.stringify(view)})`);

  await tapButton(page, 'btn_Play');
  await command(page, { cmd: 'settle' });
  let level = (await command(page, { cmd: 'dump', what: 'level' })).level;
  check(level.level === 1 && level.step > 0 && !level.isOver, `a finger on play starts level 1 (${level.step} moves)`);

  // A new player's level 1 opens on the tutorial: a finger anywhere on the dark mask moves
  // its caption on, and the taught move is a drag through the mask's holes.
  const guide = async () => (await command(page, { cmd: 'dump', what: 'ui' })).ui.guide;
  const onMask = await canvasPoint(page, [0, -800]);  // below the board, clear of the holes
  await command(page, { cmd: 'wait', seconds: 0.7 });
  let taught = await guide();
  check(taught.stage === 0 && taught.mask && taught.caption, `level 1 opens on the tutorial's caption (${JSON.stringify(taught)})`);
  await tapPoint(page, onMask);
  await command(page, { cmd: 'wait', seconds: 1.5 });
  taught = await guide();
  const holes = await cellsIn(page, taught.holes);
  check(taught.link && holes.length >= 3 && !holes.includes(null), `a finger on the mask shows the taught move's holes on cells (${JSON.stringify(holes)})`);
  const taughtFrom = level;
  await dragCells(page, holes);
  await command(page, { cmd: 'settle', timeout: 60 });
  level = (await command(page, { cmd: 'dump', what: 'level' })).level;
  check(level.step === taughtFrom.step - 1 && level.score > taughtFrom.score,
    `the taught drag through the holes is a move (moves ${taughtFrom.step} -> ${level.step}, score ${level.score})`);
  await command(page, { cmd: 'wait', seconds: 0.7 });
  await tapPoint(page, onMask);
  taught = await guide();
  check(taught.stage === 1 && !taught.mask, `a last finger on the mask ends the first lesson (${JSON.stringify(taught)})`);

  const atStart = await tilesAtRest(page);
  check(atStart === 63, `every cell shows its tile on the screen (${atStart} of 63)`);
  const goalColours = Object.keys(level.goals).filter((k) => k.startsWith('1_')).map((k) => Number(k.slice(2)));

  let moves = 0, shot = false;
  while (!level.isOver && moves < 40) {
    const board = (await command(page, { cmd: 'dump', what: 'board' })).board;
    const cells = bestPath(board.tiles, goalColours);
    if (!check(cells.length >= 3, `move ${moves + 1}: the board has a path (${JSON.stringify(cells)})`)) break;
    const before = level;
    await dragCells(page, cells);
    await command(page, { cmd: 'settle', timeout: 60 });
    if (!shot) {
      await page.screenshot({ path: path.join(shots, 'web_level.png') });  // the level after its first move
      shot = true;
      const afterMove = await tilesAtRest(page);
      check(afterMove === 63, `after a move every cell shows a tile again (${afterMove} of 63)`);
    }
    level = (await command(page, { cmd: 'dump', what: 'level' })).level;
    ++moves;
    // A winning move also turns the moves left into specials, so only then may more go.
    check((level.step === before.step - 1 || (level.isOver && level.step < before.step)) && level.score > before.score,
      `move ${moves}: the drag was taken (moves ${before.step} -> ${level.step}, score ${before.score} -> ${level.score})`);
    const after = (await command(page, { cmd: 'dump', what: 'board' })).board;
    check(JSON.stringify(after.tiles) !== JSON.stringify(board.tiles) && after.selected.length === 0,
      `move ${moves}: the board changed and holds no path`);
  }
  check(level.isOver && level.star > 0, `level 1 is won by touch (${moves} moves, score ${level.score}, ${level.star} stars)`);

  // The win panel's home button by finger stores the win; the page stores the data
  // folder after each write.
  await command(page, { cmd: 'settle', timeout: 60 });
  check((await command(page, { cmd: 'dump', what: 'ui' })).ui.panels.win, 'the win panel is on show');
  await tapButton(page, 'btnGOHome');
  await command(page, { cmd: 'settle', timeout: 60 });
  const saved = (await command(page, { cmd: 'dump', what: 'data' })).data;
  const stars = saved.levels.levelStarMapping['1'] ? saved.levels.levelStarMapping['1'].star : 0;
  check(stars === level.star && saved.levels.currentLevel === 2,
    `the win is saved (level 1: ${stars} stars, current level ${saved.levels.currentLevel})`);
  const stored = await page.waitForFunction(() => linkfallPage.stored > 0 && !linkfallPage.storing, { timeout: 10000, polling: 50 })
    .then(() => true, () => false);
  check(stored, `the data folder is stored (${JSON.stringify(await page.evaluate(() => ({
    stored: linkfallPage.stored, storing: linkfallPage.storing, files: FS.readdir('/data') })))})`);
  check(errors.length === 0, `no script errors (${errors.join('; ')})`);

  // ---- reload: the progress is still there ----
  await page.reload({ waitUntil: 'load' });
  const again = await waitReady(page);
  check(again.error === null, 'the game starts again after a reload');
  const kept = (await command(page, { cmd: 'dump', what: 'data' })).data;
  check(JSON.stringify(kept.levels) === JSON.stringify(saved.levels) && JSON.stringify(kept.player) === JSON.stringify(saved.player),
    `after the reload the levels and the player are the ones saved (${JSON.stringify(kept.levels).slice(0, 160)})`);
  await tapButton(page, 'btnStartGame');
  await command(page, { cmd: 'wait', seconds: 0.5 });
  await tapButton(page, 'btn_Play');
  await command(page, { cmd: 'settle' });
  const next = (await command(page, { cmd: 'dump', what: 'level' })).level;
  check(next.level === 2, `the lobby's start button now plays level 2 (${next.level})`);

  // ---- the page hidden, as a phone switching apps hides it, and shown again ----
  // Headless Chromium never hides a page: the document says it is hidden and the browser's
  // event follows. A hidden page gets no animation frames, so the frames stop first; what
  // the game does must come from the event alone. Each time the game goes to the background
  // it reports "Leave_Game" (a repeated loss reports nothing), and the report line must be
  // in the browser's storage.
  const leaves = async () => (await storedFile(page, '/data/analytics/events.jsonl')).split('\n')
    .filter((line) => line.includes('"name":"Leave_Game"')).length;
  const setHidden = (hidden) => page.evaluate((h) => {
    if (h) {
      Module.pauseMainLoop();
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    } else {
      delete document.visibilityState;
      delete document.hidden;
    }
    const stores = linkfallPage.stored;
    document.dispatchEvent(new Event('visibilitychange'));
    if (!h) Module.resumeMainLoop();
    return { storing: linkfallPage.storing, stores };
  }, hidden);
  const storeDone = (after) => page.waitForFunction((n) => linkfallPage.stored > n && !linkfallPage.storing, { timeout: 10000, polling: 50 }, after)
    .then(() => true, () => false);
  const leftBefore = await leaves();
  for (let round = 1; round <= 2; ++round) {
    const hid = await setHidden(true);
    check(hid.storing, `hidden ${round}: the page's storing starts within the event`);
    check(await storeDone(hid.stores), `hidden ${round}: the store finishes while the page is hidden`);
    const left = await leaves();
    check(left === leftBefore + round, `hidden ${round}: the game went to the background and its report is stored (${left - leftBefore} leaves)`);
    await setHidden(false);
    await frame(page);
    check((await command(page, { cmd: 'dump', what: 'level' })).level.level === 2, `shown ${round}: level 2 plays on`);
  }
  check(errors.length === 0, `no script errors after the reload (${errors.join('; ')})`);

  // ---- installable, and playable without a network once opened ----
  const cdp = await page.target().createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  const parsed = manifest.data ? JSON.parse(manifest.data) : {};
  const iconSizes = (parsed.icons || []).map((i) => i.sizes);
  check(manifest.errors.length === 0 && /linkfall\.webmanifest$/.test(manifest.url) && iconSizes.includes('192x192') && iconSizes.includes('512x512'),
    `Chromium reads the web app manifest without errors (${JSON.stringify(manifest.errors)}, icons ${iconSizes})`);
  const installable = await cdp.send('Page.getInstallabilityErrors').then((r) => r.installabilityErrors, (e) => [{ errorId: String(e) }]);
  check(installable.length === 0, `Chromium finds the page installable (${JSON.stringify(installable)})`);
  const cached = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
    }
    const site = await (await fetch('site.json')).json();
    const names = await caches.keys();
    const cache = await caches.open('linkfall-' + site.version);
    return { active: !!reg.active, caches: names, entries: (await cache.keys()).length, files: Object.keys(site.files).length + 1 };
  });
  check(cached.active && cached.caches.length === 1 && cached.entries === cached.files,
    `the service worker holds every file of this build in one cache (${JSON.stringify(cached)})`);
  server.offline(true);
  try {
    await page.reload({ waitUntil: 'load' });
    const offline = await waitReady(page);
    check(offline.error === null, `without a network the game starts from the cache (${offline.error || Math.round(offline.firstFrameMs) + ' ms'})`);
    await tapButton(page, 'btnStartGame');
    await command(page, { cmd: 'wait', seconds: 0.5 });
    await tapButton(page, 'btn_Play');
    await command(page, { cmd: 'settle' });
    const offlineLevel = (await command(page, { cmd: 'dump', what: 'level' })).level;
    check(offlineLevel.level === 2 && !offlineLevel.isOver, `without a network a level starts, the progress kept (level ${offlineLevel.level})`);
  } finally {
    server.offline(false);
  }
  await page.close();

  // ---- every screen shape shows the game to its edges ----
  for (const [name, viewport] of [
    ['phone_390x844', PHONE],
    ['small_phone_320x568', { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
    ['phone_sideways_844x390', { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true }],
  ]) {
    const shaped = await open(browser, server.url, { viewport });
    const up = await waitReady(shaped.page);
    await command(shaped.page, { cmd: 'wait', seconds: 1 });
    await shaped.page.screenshot({ path: path.join(shots, `web_${name}.png`) });
    const bands = await blackBands(shaped.page, viewport.deviceScaleFactor);
    const widest = Math.max(bands.top, bands.bottom, bands.left, bands.right);
    check(up.error === null && widest <= 3, `${name}: no black band wider than 3 px (${JSON.stringify(bands)})`);
    await shaped.page.close();
  }

  // ---- browsers that cannot run the game say so ----
  for (const [what, hide, words] of [
    ['WebAssembly', () => { delete window.WebAssembly; }, 'no WebAssembly'],
    ['storage', () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); }, 'keep your progress'],
  ]) {
    const blocked = await open(browser, server.url, { beforeLoad: hide });
    const said = await waitReady(blocked.page);
    check(said.error && said.error.includes(words), `without ${what} the page says so ("${said.error}")`);
    const shown = await blocked.page.evaluate(() => document.getElementById('status').textContent);
    check(shown === said.error, 'the message is on the screen');
    await blocked.page.close();
  }
} catch (e) {
  check(false, `the run went through (${e.stack || e})`);
} finally {
  await close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
