// The browser build's figures: what a phone downloads (raw and gzip), the
// time from navigation to the menu's first frame in headless chromium from
// 127.0.0.1 (first visit and a visit served by the service worker), the time
// each frame takes while a marker moves, the peak of the wasm heap over
// the opening, and the CPU the page costs at rest (rest_cpu.js). Run by
// `make bench` after `make web`.
//   node bench/web/measure.js [BUILD [SECTION...]]
// with sections among sizes, before-menu, first-frame, tiles-and-tour, move-and-heap, rest-cpu (all by default).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const root = path.resolve(__dirname, '../..');
process.env.NT_WEB_BUILD = path.resolve(process.argv[2] || process.env.NT_WEB_BUILD || path.join(root, 'build-web'));
const s = require(path.join(root, 'tests/web/support.js'));
const { restCpu } = require(path.join(__dirname, 'rest_cpu.js'));

const build = process.env.NT_WEB_BUILD;
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];

const gzipped = (f) => zlib.gzipSync(fs.readFileSync(path.join(build, f)), { level: 9 }).length;
// The files fetched after the menu's first frame (the board's tiles), as the service worker lists them.
const laterFiles = () => {
  const sw = fs.readFileSync(path.join(build, 'sw.js'), 'utf8');
  return [...sw.slice(sw.indexOf('const LATER')).matchAll(/'\.\/(pictures\/[^']+)'/g)].map((m) => m[1]);
};

function sizes() {
  console.log('download (raw / gzip -9):');
  let raw = 0, gz = 0;
  const files = ['nighttrail.wasm', 'nighttrail.js', 'nighttrail.data', 'index.html', 'page.js', 'page.css', 'sw.js',
    'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png'];
  for (const f of files) {
    const data = fs.readFileSync(path.join(build, f));
    const z = gzipped(f);
    raw += data.length;
    gz += z;
    if (/^nighttrail\./.test(f)) console.log(`  ${f}: ${mb(data.length)} / ${mb(z)}`);
  }
  console.log(`  the page's own files: ${mb(raw)} / ${mb(gz)}`);
  let laterRaw = 0, laterGz = 0;
  const later = laterFiles();
  for (const f of later) {
    laterRaw += fs.statSync(path.join(build, f)).size;
    laterGz += gzipped(f);
  }
  console.log(`  the board's packed tiles, fetched after the menu's first frame (${later.length} files): ` +
    `${mb(laterRaw)} / ${mb(laterGz)}`);
  console.log(`  the whole offline set: ${mb(raw + laterRaw)} / ${mb(gz + laterGz)} (goal: at most 16 MB)`);
}

// In the page before its scripts: each frame of the app is timed by
// wrapping the frame the page's loop calls, and the moment the menu is
// first drawn is kept.
function instrument() {
  window.__bench = { frames: [], gaps: [], menuAt: null, record: false };
  const b = window.__bench;
  let last = 0;
  let raw = null;
  const timed = () => {
    const start = performance.now();
    const next = raw();
    const t = performance.now();
    if (b.record) {
      b.frames.push(t - start);
      if (last) b.gaps.push(start - last);
    }
    last = start;
    if (b.menuAt === null && window.nighttrail) {
      const d = window.nighttrail.dump();
      if (d && d.objects.some((o) => o.name === 'newGame')) b.menuAt = t;
    }
    return next;
  };
  // Emscripten binds an export lazily: its first call puts the wasm's own
  // function in its place on Module, which would replace a wrapper put
  // there once. So Module's frame is a property whose every value is kept
  // behind the timing, and Module itself (set by the page, then by
  // Emscripten's script) is watched for.
  const watch = (m) => {
    if (!m || Object.getOwnPropertyDescriptor(m, '_nt_web_frame')?.get) return;
    if (typeof m._nt_web_frame === 'function') raw = m._nt_web_frame;
    Object.defineProperty(m, '_nt_web_frame', {
      configurable: true,
      enumerable: true,
      get: () => (raw ? timed : undefined),
      set: (f) => { raw = f; },
    });
  };
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (m) => {
      module = m;
      watch(m);
    },
  });
}

// What the page fetched before the menu's first frame on a first visit:
// every file its resource timings say had come by then, gzip -9 sized.
async function beforeMenu(browser, url) {
  const context = await browser.newContext(s.PHONE);
  await context.addInitScript(instrument);
  const page = await context.newPage();
  await page.goto(url);
  await s.until(page, () => window.__bench.menuAt, null, 'the menu');
  const { files, laterBefore } = await page.evaluate(() => {
    const at = window.__bench.menuAt;
    const entries = performance.getEntriesByType('resource');
    const rel = (u) => new URL(u).pathname.slice(1) || 'index.html';
    return {
      files: ['index.html', ...entries.filter((e) => e.responseEnd <= at).map((e) => rel(e.name))],
      laterBefore: entries.filter((e) => e.startTime <= at && /\/pictures\//.test(e.name)).length,
    };
  });
  await context.close();
  const unique = [...new Set(files)].filter((f) => fs.existsSync(path.join(build, f)));
  const gz = unique.reduce((n, f) => n + gzipped(f), 0);
  console.log(`downloaded before the menu's first frame on a first visit: ${mb(gz)} gzip (${unique.length} files;` +
    ` tiles asked for by then: ${laterBefore}); goal: at most 2 MB`);
}

async function firstFrame(browser, url) {
  const cold = [], warm = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext(s.PHONE);
    await context.addInitScript(instrument);
    const page = await context.newPage();
    for (const into of [cold, warm]) {
      await page.goto(url);
      const at = await s.until(page, () => window.__bench.menuAt, null, 'the menu');
      into.push(at);
      await s.until(page, () => navigator.serviceWorker.controller !== null, null, 'the service worker');
    }
    await context.close();
  }
  console.log(`navigation to the menu's first frame (phone, 5 runs): first visit median ${median(cold).toFixed(0)} ms` +
    ` (slowest ${Math.max(...cold).toFixed(0)}), from the service worker's cache median ${median(warm).toFixed(0)} ms` +
    ` (slowest ${Math.max(...warm).toFixed(0)}); goal: at most 600 ms on a first visit`);
}

async function moveAndHeap(browser, url) {
  const context = await browser.newContext(s.PHONE);
  await context.addInitScript(instrument);
  const page = await context.newPage();
  await page.goto(url);
  await s.waitForObject(page, 'newGame', { opaque: true });
  const lines = s.scriptLines('full_game.txt');
  const tap = lines.indexOf('tap @detective:1');
  await s.playScript(page, 'full_game.txt', { end: tap });
  // The first detective's marker walks to its crossing.
  await page.evaluate(() => { window.__bench.record = true; });
  await s.playScript(page, 'full_game.txt', { from: tap, end: tap + 2 });
  const { frames, gaps } = await page.evaluate(() => {
    window.__bench.record = false;
    return window.__bench;
  });
  const report = (what, v) => {
    const sorted = [...v].sort((a, b) => a - b);
    console.log(`${what} (${v.length}): median ${median(v).toFixed(1)} ms,` +
      ` 95th percentile ${sorted[Math.floor(sorted.length * 0.95)].toFixed(1)} ms, longest ${sorted[sorted.length - 1].toFixed(1)} ms,` +
      ` over 33 ms: ${v.filter((f) => f > 33).length}`);
  };
  // The app's own work in each animation frame, and the time from one frame
  // to the next (what the player sees; 16.7 ms at 60 Hz).
  report('while a marker moves, the app\'s work per frame', frames);
  report('while a marker moves, frame to frame', gaps);
  await s.playScript(page, 'full_game.txt', { from: tap + 2, end: lines.indexOf('shot out/detectives.png') });
  const heap = await page.evaluate(() => HEAP8.buffer.byteLength);
  console.log(`wasm heap after the opening (it only grows, so this is its peak): ${mb(heap)}`);
  await context.close();
}

// The app's work in each animation frame from the menu's first frame until
// every tile has come and been made a texture, on a first visit; then the
// board zoomed in as far as it goes and dragged across all of it and back,
// on a phone of three device pixels a point, with the wasm heap after it.
async function tilesAndTour(browser, url) {
  const PHONE3 = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const context = await browser.newContext(PHONE3);
  await context.addInitScript(instrument);
  const page = await context.newPage();
  await page.goto(url);
  await s.until(page, () => window.__bench.menuAt, null, 'the menu');
  await page.evaluate(() => { window.__bench.record = true; });
  await s.until(page, () => window.Module.ntFetch && window.Module.ntFetch.done, null, 'the tiles', 60000);
  await s.waitAppMs(page, 500);
  const arriving = await page.evaluate(() => {
    window.__bench.record = false;
    const b = window.__bench;
    const out = { frames: b.frames, gaps: b.gaps, tiles: window.Module.ntFetch.files.length };
    b.frames = [];
    b.gaps = [];
    return out;
  });
  const longest = (v) => Math.max(0, ...v).toFixed(1);
  console.log(`while the ${arriving.tiles} tiles arrive on the menu (${arriving.frames.length} animation frames): the app's` +
    ` work per frame median ${median(arriving.frames).toFixed(1)} ms, longest ${longest(arriving.frames)} ms,` +
    ` over 33 ms: ${arriving.frames.filter((f) => f > 33).length}; goal: none over 33 ms`);
  const fingers = await s.toTheMap(page);
  const px = (x, y) => ({ x: x * 3, y: y * 3 });
  // Past the largest zoom: the map stops at it.
  for (let i = 0; i < 2; ++i) {
    await fingers.move([px(372, 180), px(472, 180)], [px(222, 180), px(622, 180)]);
    await s.waitAppMs(page, 300);
  }
  await page.evaluate(() => { window.__bench.record = true; });
  const drag = async (a, b) => {
    await fingers.move([px(a[0], a[1])], [px(b[0], b[1])], 8);
    await s.waitAppMs(page, 400);
  };
  for (let row = 0; row < 4; ++row) {
    for (let i = 0; i < 4; ++i) await drag(row % 2 ? [100, 150] : [700, 150], row % 2 ? [700, 150] : [100, 150]);
    await drag([400, 300], [400, 60]);
  }
  for (let i = 0; i < 8; ++i) await drag([400, 60], [400, 300]);
  const tour = await page.evaluate(() => {
    window.__bench.record = false;
    return { frames: window.__bench.frames, gaps: window.__bench.gaps, heap: HEAP8.buffer.byteLength };
  });
  console.log(`the board at the largest zoom dragged across all of it (${tour.frames.length} frames): the app's work` +
    ` per frame median ${median(tour.frames).toFixed(1)} ms, longest ${longest(tour.frames)} ms,` +
    ` over 33 ms: ${tour.frames.filter((f) => f > 33).length}; frame to frame longest ${longest(tour.gaps)} ms`);
  console.log(`wasm heap after the tour (it only grows, so this is its peak): ${mb(tour.heap)}; goal: at most 64 MB`);
  await context.close();
}

(async () => {
  if (!fs.existsSync(path.join(build, 'index.html'))) {
    console.log(`no browser build in ${build}: run make web for the web figures`);
    return;
  }
  const { server, url } = await s.startServer();
  const browser = await s.launch();
  try {
    const sections = [['sizes', sizes], ['before-menu', beforeMenu], ['first-frame', firstFrame],
      ['tiles-and-tour', tilesAndTour], ['move-and-heap', moveAndHeap], ['rest-cpu', (_, u) => restCpu(s, u)]];
    const chosen = process.argv.slice(3);
    for (const name of chosen) {
      if (!sections.some(([n]) => n === name)) throw new Error(`no section ${name}: ${sections.map(([n]) => n).join(', ')}`);
    }
    for (const [name, run] of sections) {
      if (!chosen.length || chosen.includes(name)) await run(browser, url);
    }
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
