// Sizes and timings of the browser build (scripts/web_test --measure): what a visitor
// downloads (gzip, as the local server sends it), the time from navigation to the game's
// first frame in headless Chromium, and the cost of the frames while level 1 plays by
// touch on the browser's own animation frames. Prints a report; asserts nothing.
import path from 'node:path';
import { serve, launch, open, waitReady, command, tapButton, bestPath } from './page.mjs';

const site = path.resolve(process.argv[2]);
const server = await serve(site);
const { browser, close } = await launch();
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
try {
  const runs = [];
  for (let i = 0; i < 3; ++i) {
    const before = server.stats.bytesSent;
    const { page } = await open(browser, server.url);
    const t = await waitReady(page);
    runs.push({ firstFrameMs: t.firstFrameMs, bytes: server.stats.bytesSent - before, page });
    if (i < 2) await page.close();
  }
  const page = runs[2].page;
  console.log(`download (gzip): ${mb(runs[0].bytes)}`);
  console.log(`time to first frame: ${runs.map((r) => Math.round(r.firstFrameMs) + ' ms').join(', ')}`);

  await tapButton(page, 'btnStartGame');
  await command(page, { cmd: 'wait', seconds: 0.5 });
  await tapButton(page, 'btn_Play');
  await command(page, { cmd: 'settle' });
  await page.evaluate(() => linkfall.frameStats(true));
  // The level plays on animation frames alone: touches go in, the page's loop runs the frames.
  const pause = (ms) => page.evaluate((m) => new Promise((r) => setTimeout(r, m)), ms);
  for (let move = 0; move < 3; ++move) {
    const board = (await command(page, { cmd: 'dump', what: 'board' })).board;
    const cells = bestPath(board.tiles, [3]);
    const points = [];
    for (const c of cells) points.push(await page.evaluate(async (cell) => {
      const a = linkfall.command({ cmd: 'locate', cell });
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left + (a.pixel[0] * r.width) / a.output[0], y: r.top + (a.pixel[1] * r.height) / a.output[1] };
    }, c));
    await page.touchscreen.touchStart(points[0].x, points[0].y);
    await pause(50);
    for (const p of points.slice(1)) { await page.touchscreen.touchMove(p.x, p.y); await pause(50); }
    await page.touchscreen.touchEnd();
    await pause(2000);
  }
  const stats = await page.evaluate(() => linkfall.frameStats(false));
  console.log(`frames while level 1 plays: ${stats.frames} frames, mean ${stats.meanMs.toFixed(2)} ms, ` +
    `95th percentile ${stats.p95Ms.toFixed(2)} ms, worst ${stats.maxMs.toFixed(2)} ms`);
} finally {
  await close();
  server.close();
}
