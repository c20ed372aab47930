// Sizes and timings of the browser build (scripts/web_test --measure), on a phone as the
// players have it: a 390 x 844 touch screen at density 3 with the CPU slowed 4 times (a
// mid-range phone; LINKFALL_MEASURE_THROTTLE=N for another rate). For each run, a fresh
// install in a browser of its own:
// - the download (gzip, as the local server sends it) and the time from navigation to the
//   game's first frame on Chromium's "Fast 4G" network profile;
// - while level 1 plays by touch on the browser's own animation frames: what one animation
//   frame's game steps cost (mean, 95th percentile, worst), the game steps per second (60 is
//   full speed), the frames the page showed per second (gaps between animation frames) and
//   the memory (the wasm heap and the page's JavaScript heap).
// Two configurations: the page as shipped (its canvas density capped) and at the screen's
// full density (?density=3). Prints the least, median and most over the runs; asserts nothing.
import path from 'node:path';
import { serve, launch, open, waitReady, command, tapButton, tapPoint, canvasPoint, cellsIn, dragCells, where, bestPath, PHONE } from './page.mjs';

const site = path.resolve(process.argv[2]);
const runCount = Number(process.env.LINKFALL_MEASURE_RUNS || 5);
const throttle = Number(process.env.LINKFALL_MEASURE_THROTTLE || 4);
const DENSE_PHONE = { ...PHONE, deviceScaleFactor: 3 };
// DevTools' "Fast 4G" preset (9 Mbit/s down, 1.5 up, 60 ms with its 2.75 latency factor).
const FAST_4G = { offline: false, latency: 60 * 2.75, downloadThroughput: (9000 * 1000) / 8 * 0.9, uploadThroughput: (1500 * 1000) / 8 * 0.9 };
const server = await serve(site);
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
const spread = (values, unit = ' ms', digits = 1) => {
  const v = values.slice().sort((a, b) => a - b);
  const f = (x) => x.toFixed(digits) + unit;
  return `min ${f(v[0])}, median ${f(v[Math.floor(v.length / 2)])}, max ${f(v[v.length - 1])}`;
};
const pause = (page, ms) => page.evaluate((m) => new Promise((r) => setTimeout(r, m)), ms);

async function playLesson(page) {
  const onMask = await canvasPoint(page, [0, -800]);
  await command(page, { cmd: 'wait', seconds: 0.7 });
  await tapPoint(page, onMask);
  await command(page, { cmd: 'wait', seconds: 1.7 });
  const { guide } = (await command(page, { cmd: 'dump', what: 'ui' })).ui;
  await dragCells(page, await cellsIn(page, guide.holes));
  await command(page, { cmd: 'settle', timeout: 60 });
  await command(page, { cmd: 'wait', seconds: 0.7 });
  await tapPoint(page, onMask);
}

// Animation-frame gaps, recorded by the page itself while the level plays.
function recordGaps() {
  window.linkfallGaps = [];
  let last = 0;
  const step = (t) => {
    if (last) window.linkfallGaps.push(t - last);
    last = t;
    if (window.linkfallGaps) requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
}

async function oneRun(query) {
  const { browser, close } = await launch();
  try {
    const before = server.stats.bytesSent;
    let cdp;
    const { page } = await open(browser, server.url, {
      viewport: DENSE_PHONE, query,
      setup: async (p) => {
        cdp = await p.target().createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', FAST_4G);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
      },
    });
    const t = await waitReady(page);
    if (t.error) throw new Error(t.error);
    const bytes = server.stats.bytesSent - before;
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await tapButton(page, 'btnStartGame');
    await command(page, { cmd: 'wait', seconds: 0.5 });
    await tapButton(page, 'btn_Play');
    await command(page, { cmd: 'settle' });
    await playLesson(page);
    await page.evaluate(() => linkfall.frameStats(true));
    await page.evaluate(recordGaps);
    // The level plays on animation frames alone: touches go in, the page's loop runs the frames.
    for (let move = 0; move < 3; ++move) {
      const board = (await command(page, { cmd: 'dump', what: 'board' })).board;
      const points = [];
      for (const c of bestPath(board.tiles, [3])) points.push(await where(page, { cell: c }));
      await page.touchscreen.touchStart(points[0].x, points[0].y);
      await pause(page, 50);
      for (const p of points.slice(1)) { await page.touchscreen.touchMove(p.x, p.y); await pause(page, 50); }
      await page.touchscreen.touchEnd();
      await pause(page, 2000);
    }
    const stats = await page.evaluate(() => linkfall.frameStats(false));
    const gaps = await page.evaluate(() => { const g = window.linkfallGaps; window.linkfallGaps = null; return g; });
    const memory = await page.evaluate(() => ({ wasm: Module.HEAP8.length, canvas: [Module.canvas.width, Module.canvas.height] }));
    const js = (await page.metrics()).JSHeapUsedSize;
    const meanGap = gaps.reduce((a, b) => a + b, 0) / gaps.length;
    return {
      firstFrameMs: t.firstFrameMs, bytes, ...stats,
      stepsPerSecond: stats.seconds > 0 ? stats.steps / stats.seconds : 0,
      shownPerSecond: 1000 / meanGap, longGaps: gaps.filter((g) => g > 20).length, gaps: gaps.length,
      memoryMB: (memory.wasm + js) / 1048576, canvas: memory.canvas,
    };
  } finally {
    await close();
  }
}

async function measure(label, query) {
  const runs = [];
  for (let i = 0; i < runCount; ++i) {
    const r = await oneRun(query);
    runs.push(r);
    console.log(`${label}, run ${i + 1}: canvas ${r.canvas.join('x')}, download ${mb(r.bytes)}, first frame ${Math.round(r.firstFrameMs)} ms, ` +
      `${r.frames} frames: mean ${r.meanMs.toFixed(2)} ms, p95 ${r.p95Ms.toFixed(2)} ms, worst ${r.maxMs.toFixed(2)} ms; ` +
      `${r.stepsPerSecond.toFixed(1)} steps/s, ${r.shownPerSecond.toFixed(1)} shown/s (${r.longGaps} of ${r.gaps} gaps over 20 ms), ${r.memoryMB.toFixed(1)} MB`);
  }
  console.log(`== ${label} (density 3, CPU slowed ${throttle}x, ${runCount} runs)`);
  console.log(`download (gzip): ${mb(runs[0].bytes)}`);
  console.log(`time to first frame on Fast 4G: ${spread(runs.map((r) => r.firstFrameMs), ' ms', 0)}`);
  console.log(`animation frame cost while level 1 plays, mean: ${spread(runs.map((r) => r.meanMs), ' ms', 2)}`);
  console.log(`animation frame cost while level 1 plays, 95th percentile: ${spread(runs.map((r) => r.p95Ms), ' ms', 2)}`);
  console.log(`animation frame cost while level 1 plays, worst: ${spread(runs.map((r) => r.maxMs), ' ms', 2)}`);
  console.log(`game steps per second (60 = full speed): ${spread(runs.map((r) => r.stepsPerSecond), '', 1)}`);
  console.log(`frames shown per second: ${spread(runs.map((r) => r.shownPerSecond), '', 1)}`);
  console.log(`memory (wasm heap + JavaScript heap): ${spread(runs.map((r) => r.memoryMB), ' MB', 1)}`);
}

try {
  await measure('as shipped', '');
  await measure('full density', '&density=3');
} finally {
  server.close();
}
