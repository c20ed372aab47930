// Sizes and timings of the browser build (scripts/web_test --measure): what a visitor
// downloads (gzip, as the local server sends it), the time from navigation to the game's
// first frame in headless Chromium, and the cost of the frames while level 1 plays by
// touch on the browser's own animation frames. Each run is a fresh install in a browser
// of its own (so level 1 opens on the tutorial's first lesson, played through first).
// Prints a report with the least, median and most over the runs; asserts nothing.
import path from 'node:path';
import { serve, launch, open, waitReady, command, tapButton, tapPoint, canvasPoint, cellsIn, dragCells, where, bestPath } from './page.mjs';

const site = path.resolve(process.argv[2]);
const runCount = Number(process.env.LINKFALL_MEASURE_RUNS || 5);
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
  await command(page, { cmd: 'wait', seconds: 1.5 });
  const { guide } = (await command(page, { cmd: 'dump', what: 'ui' })).ui;
  await dragCells(page, await cellsIn(page, guide.holes));
  await command(page, { cmd: 'settle', timeout: 60 });
  await command(page, { cmd: 'wait', seconds: 0.7 });
  await tapPoint(page, onMask);
}

const runs = [];
try {
  for (let i = 0; i < runCount; ++i) {
    const { browser, close } = await launch();
    try {
      const before = server.stats.bytesSent;
      const { page } = await open(browser, server.url);
      const t = await waitReady(page);
      const bytes = server.stats.bytesSent - before;
      await tapButton(page, 'btnStartGame');
      await command(page, { cmd: 'wait', seconds: 0.5 });
      await tapButton(page, 'btn_Play');
      await command(page, { cmd: 'settle' });
      await playLesson(page);
      await page.evaluate(() => linkfall.frameStats(true));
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
      runs.push({ firstFrameMs: t.firstFrameMs, bytes, ...stats });
      console.log(`run ${i + 1}: download ${mb(bytes)}, first frame ${Math.round(t.firstFrameMs)} ms, ` +
        `${stats.frames} frames: mean ${stats.meanMs.toFixed(2)} ms, 95th percentile ${stats.p95Ms.toFixed(2)} ms, worst ${stats.maxMs.toFixed(2)} ms`);
    } finally {
      await close();
    }
  }
  console.log(`download (gzip): ${mb(runs[0].bytes)}`);
  console.log(`time to first frame: ${spread(runs.map((r) => r.firstFrameMs), ' ms', 0)}`);
  console.log(`frame time while level 1 plays, mean: ${spread(runs.map((r) => r.meanMs), ' ms', 2)}`);
  console.log(`frame time while level 1 plays, 95th percentile: ${spread(runs.map((r) => r.p95Ms), ' ms', 2)}`);
  console.log(`frame time while level 1 plays, worst: ${spread(runs.map((r) => r.maxMs), ' ms', 2)}`);
} finally {
  server.close();
}
