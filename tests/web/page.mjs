// The browser build in headless Chromium: a static server for the site folder on
// 127.0.0.1, a phone-sized page with touch, and touches aimed with the game's own
// "locate" command. Shared by browser_test.mjs and measure.mjs.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.zip': 'application/zip', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.css': 'text/css',
};

// Serves `root` on 127.0.0.1 (a free port), gzip-compressed where the browser asks, as a
// production server would; counts the bytes it sends.
// `offline(true)` makes it drop every request unanswered, as a phone without a network.
export function serve(root) {
  const stats = { bytesSent: 0, requests: 0 };
  let dropping = false;
  const server = http.createServer((req, res) => {
    if (dropping) {
      req.socket.destroy();
      return;
    }
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.join(root, path.normalize(decodeURIComponent(url.pathname)).replace(/^([/\\])+/, ''));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    let body = fs.readFileSync(file);
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(body);
    stats.bytesSent += body.length;
    stats.requests += 1;
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`, stats,
        offline: (on) => { dropping = on; if (on) server.closeAllConnections(); },
        close: () => server.close(),
      });
    });
  });
}

// Debian's Chromium, headless, with a profile of its own (IndexedDB survives reloads).
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'linkfall-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // Sound only after a gesture, as on a phone.
    args: ['--no-sandbox', '--headless=new', '--autoplay-policy=user-gesture-required', '--enable-unsafe-swiftshader'],
  });
  return { browser, close: async () => { await browser.close(); fs.rmSync(profile, { recursive: true, force: true }); } };
}

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Opens the page and waits for the game's first frame; returns the page's own times.
export async function open(browser, url, { seed = 11, beforeLoad, viewport = PHONE, query = '', setup } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (setup) await setup(page);
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(`${url}linkfall.html?seed=${seed}${query}`, { waitUntil: 'load', timeout: 120000 });
  return { page, errors };
}

export async function waitReady(page) {
  await page.waitForFunction(() => window.linkfall && (window.linkfall.firstFrameMs !== undefined || window.linkfall.error),
    { timeout: 180000, polling: 50 });
  return page.evaluate(() => ({ firstFrameMs: window.linkfall.firstFrameMs, error: window.linkfall.error || null }));
}

// One automation command in the page; throws with the answer when it is not ok (unless
// `mayFail`).
export async function command(page, cmd, mayFail = false) {
  const answer = await page.evaluate((c) => window.linkfall.command(c), cmd);
  if (!answer.ok && !mayFail) throw new Error(`${JSON.stringify(cmd)} -> ${JSON.stringify(answer)}`);
  return answer;
}

// One frame of game time.
export const frame = (page) => command(page, { cmd: 'wait', seconds: 1 / 60 });

// Page (CSS) coordinates of a cell or a named object, from the game's output pixels.
export async function where(page, what) {
  const answer = await command(page, { cmd: 'locate', ...what });
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return {
    x: rect.left + (answer.pixel[0] * rect.width) / answer.output[0],
    y: rect.top + (answer.pixel[1] * rect.height) / answer.output[1],
  };
}

// Page coordinates of a point in canvas units (origin at the centre, y up), by the line
// through two located cells.
export async function canvasPoint(page, at) {
  const a = await command(page, { cmd: 'locate', cell: [0, 0] });
  const b = await command(page, { cmd: 'locate', cell: [6, 8] });
  const along = (i) => a.pixel[i] + ((at[i] - a.at[i]) * (b.pixel[i] - a.pixel[i])) / (b.at[i] - a.at[i]);
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: rect.left + (along(0) * rect.width) / a.output[0], y: rect.top + (along(1) * rect.height) / a.output[1] };
}

// The board's cells whose centres lie in the given rectangles ([left, bottom, right, top]
// in canvas units), one a rectangle, in their order; null for a rectangle over no cell.
export async function cellsIn(page, rects) {
  const centres = [];
  for (let x = 0; x < 7; ++x) for (let y = 0; y < 9; ++y) centres.push({ cell: [x, y], at: (await command(page, { cmd: 'locate', cell: [x, y] })).at });
  return rects.map(([l, b, r, t]) => {
    const c = centres.find(({ at }) => at[0] > l && at[0] < r && at[1] > b && at[1] < t);
    return c ? c.cell : null;
  });
}

// A finger tap at a page point: touch start, a frame, touch end, a frame.
export async function tapPoint(page, p) {
  await page.touchscreen.touchStart(p.x, p.y);
  await frame(page);
  await page.touchscreen.touchEnd();
  await frame(page);
}

// A finger tap on a named button: touch start, a frame, touch end, a frame.
export async function tapButton(page, target) {
  await tapPoint(page, await where(page, { target }));
}

// A finger drag through cell centres, three moves between each pair (as the automation's
// path does), a frame after every touch event.
export async function dragCells(page, cells) {
  const points = [];
  for (const c of cells) points.push(await where(page, { cell: c }));
  await page.touchscreen.touchStart(points[0].x, points[0].y);
  await frame(page);
  for (let i = 1; i < points.length; ++i) {
    for (const t of [0.3, 0.7, 1]) {
      const a = points[i - 1], b = points[i];
      await page.touchscreen.touchMove(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
      await frame(page);
    }
  }
  await page.touchscreen.touchEnd();
  await frame(page);
}

// How many of the board's cells show a tile on the screen the player sees: the page's
// screenshot, sampled at each cell's centre, where a tile's body is a saturated colour and
// an empty slot is a dull blue-grey.
export async function tilesOnScreen(page) {
  const centres = [];
  for (let x = 0; x < 7; ++x) for (let y = 0; y < 9; ++y) centres.push(await where(page, { cell: [x, y] }));
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, points, scale) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    let shown = 0;
    for (const p of points) {
      // The most saturated pixel of a small patch: a highlight may sit on the very centre.
      const patch = g.getImageData(Math.round(p.x * scale) - 6, Math.round(p.y * scale) - 6, 13, 13).data;
      let most = 0;
      for (let i = 0; i < patch.length; i += 4)
        most = Math.max(most, Math.max(patch[i], patch[i + 1], patch[i + 2]) - Math.min(patch[i], patch[i + 1], patch[i + 2]));
      if (most > 100) ++shown;
    }
    return shown;
  }, png, centres, PHONE.deviceScaleFactor);
}

// The longest simple path (up to `limit` cells) of one colour on a dumped board, goal
// colours first; cells are [column, row from the bottom].
export function bestPath(tiles, goalColours, limit = 7) {
  const rows = tiles.length, cols = tiles[0].length;
  const colour = (x, y) => {
    const m = /^M(\d+)/.exec(tiles[rows - 1 - y][x]);
    return m ? Number(m[1]) : -1;
  };
  let best = [], bestScore = -1;
  const seen = new Set();
  const walk = (x, y, c, trail) => {
    const score = trail.length + (goalColours.includes(c) ? 100 : 0);
    if (trail.length >= 3 && score > bestScore) { best = trail.slice(); bestScore = score; }
    if (trail.length >= limit) return;
    for (let dx = -1; dx <= 1; ++dx) for (let dy = -1; dy <= 1; ++dy) {
      const nx = x + dx, ny = y + dy, key = nx * 100 + ny;
      if ((dx || dy) && nx >= 0 && ny >= 0 && nx < cols && ny < rows && !seen.has(key) && colour(nx, ny) === c) {
        seen.add(key); trail.push([nx, ny]);
        walk(nx, ny, c, trail);
        trail.pop(); seen.delete(key);
      }
    }
  };
  for (let x = 0; x < cols; ++x) for (let y = 0; y < rows; ++y) {
    const c = colour(x, y);
    if (c < 0) continue;
    seen.add(x * 100 + y);
    walk(x, y, c, [[x, y]]);
    seen.delete(x * 100 + y);
  }
  return best;
}
