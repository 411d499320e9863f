// The browser build's figures: what a phone downloads (raw and gzip), the
// time from navigation to the menu's first frame in headless chromium from
// 127.0.0.1 (first visit and a visit served by the service worker), the time
// each frame takes while a marker moves, the peak of the wasm heap over
// the opening, and the CPU the page costs at rest (rest_cpu.js). Run by
// `make bench` after `make web`.
//   node bench/web/measure.js [BUILD]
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

function sizes() {
  console.log('download (raw / gzip -9):');
  let raw = 0, gz = 0;
  const files = ['nighttrail.wasm', 'nighttrail.js', 'nighttrail.data', 'index.html', 'page.js', 'page.css', 'sw.js',
    'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png'];
  for (const f of files) {
    const data = fs.readFileSync(path.join(build, f));
    const z = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gz += z;
    if (/^nighttrail\./.test(f)) console.log(`  ${f}: ${mb(data.length)} / ${mb(z)}`);
  }
  console.log(`  every file of the page: ${mb(raw)} / ${mb(gz)} (goal: at most 10 MB gzip)`);
}

// In the page before its scripts: each frame of the app is timed by
// wrapping the frame the page's loop calls, and the moment the menu is
// first drawn is kept.
function instrument() {
  window.__bench = { frames: [], gaps: [], menuAt: null, record: false };
  const b = window.__bench;
  let last = 0;
  const hook = () => {
    const frame = window.Module._nt_web_frame;
    window.Module._nt_web_frame = () => {
      const start = performance.now();
      const next = frame();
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
  };
  // The loop looks the frame up on Module each time: wrap it once it exists.
  const timer = setInterval(() => {
    if (window.Module && window.Module._nt_web_frame) {
      hook();
      clearInterval(timer);
    }
  }, 0);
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
    ` (slowest ${Math.max(...warm).toFixed(0)}); goal: at most 2000 ms`);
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

(async () => {
  if (!fs.existsSync(path.join(build, 'index.html'))) {
    console.log(`no browser build in ${build}: run make web for the web figures`);
    return;
  }
  const { server, url } = await s.startServer();
  const browser = await s.launch();
  try {
    sizes();
    await firstFrame(browser, url);
    await moveAndHeap(browser, url);
    await restCpu(s, url);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
