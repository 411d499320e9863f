// What the browser tests share: our static server over build-web/, Debian's
// chromium, phone and tablet contexts, real touch input through the
// browser's input pipeline, and waits on the app's own clock.
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require(path.join(__dirname, '../../tools/web/serve.js'));

const SOURCE = process.env.NT_SOURCE_DIR || path.resolve(__dirname, '../..');
const BUILD = process.env.NT_WEB_BUILD || path.join(SOURCE, 'build-web');
const OUT = path.join(BUILD, 'web-test-out');
fs.mkdirSync(OUT, { recursive: true });

const PHONE = { viewport: { width: 667, height: 375 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const PHONE_PORTRAIT = { viewport: { width: 375, height: 667 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const TABLET = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

async function startServer() {
  if (!fs.existsSync(path.join(BUILD, 'index.html'))) throw new Error(`no page in ${BUILD}: run make web`);
  const server = await serve(BUILD, 0);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

const CHROMIUM = {
  executablePath: process.env.NT_CHROMIUM || '/usr/bin/chromium',
  // WebGL in software where there is no GPU.
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
};

function launch() {
  return chromium.launch(CHROMIUM);
}

// A browser whose storage is kept in `dir` when it closes, as a phone's is
// when the page is discarded or the browser quits.
function launchKeeping(dir, device) {
  return chromium.launchPersistentContext(dir, { ...CHROMIUM, ...device });
}

// A context and page whose console errors, page errors and requests to
// any other origin are collected for the test to check.
async function openPage(browser, device, url) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  const problems = [];
  const origin = new URL(url).origin;
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  context.on('request', (r) => {
    if (!r.url().startsWith(origin) && !r.url().startsWith('data:') && !r.url().startsWith('blob:')) {
      problems.push(`request to another origin: ${r.url()}`);
    }
  });
  await page.goto(url);
  return { context, page, problems };
}

// Polls the page until `probe` (run in the page) returns something truthy.
// Playwright's waitForFunction evaluates strings, which the page's content
// security policy refuses; evaluate() with a function is allowed.
async function until(page, probe, arg, what, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const v = await page.evaluate(probe, arg);
    if (v) return v;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 25));
  }
}

const dump = (page) => page.evaluate(() => window.nighttrail.dump());
const events = (page) => page.evaluate(() => window.nighttrail.events());

// The app's clock (ms of game time): waits are measured on it, not on ours.
// While the app rests its clock stands until the rest ends (nothing moves
// then), so the time it rests counts on the wall clock.
async function waitAppMs(page, ms) {
  const start = (await until(page, () => window.nighttrail.dump(), null, 'the app')).time;
  let rested = 0;
  let last = Date.now();
  const deadline = last + 30000;
  for (;;) {
    const [time, state] = await page.evaluate(() => [window.nighttrail.dump().time, window.nighttrail.loop().state]);
    const now = Date.now();
    if (state === 'resting') rested += now - last;
    last = now;
    if (time - start + rested >= ms) return;
    if (now > deadline) throw new Error(`timed out waiting for ${ms} ms of app time`);
    await new Promise((r) => setTimeout(r, 25));
  }
}

// The shown object that takes taps under that name; `opaque` waits until it
// has faded in (the map's targets are unseen: they have no opacity).
async function waitForObject(page, name, { opaque = false, timeoutMs } = {}) {
  return until(page, ([n, o]) => {
    const d = window.nighttrail.dump();
    return d && d.objects.find((x) => x.name === n && (!o || x.opacity > 0.99));
  }, [name, opaque], `${name} on screen`, timeoutMs);
}

// Touches are sent through CDP's Input.dispatchTouchEvent: the browser makes
// them into real touchstart/move/end events on the canvas, as a finger would.
class Fingers {
  constructor(page) {
    this.page = page;
  }
  async cdp() {
    if (!this.session) this.session = await this.page.context().newCDPSession(this.page);
    return this.session;
  }
  // Canvas pixels (what dump() gives) to CSS pixels.
  async toCss(points) {
    const ratio = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return c.width / c.getBoundingClientRect().width;
    });
    return points.map((p) => ({ x: p.x / ratio, y: p.y / ratio }));
  }
  async send(type, points) {
    const cdp = await this.cdp();
    const css = await this.toCss(points);
    await cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: type === 'touchEnd' ? [] : css.map((p, i) => ({ x: p.x, y: p.y, id: i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }
  async tap(p) {
    await this.send('touchStart', [p]);
    await waitAppMs(this.page, 50);
    await this.send('touchEnd', []);
  }
  // One finger down and still for `ms` of app time, then up (a press and hold).
  // The app's clock stands while it rests and the touch wakes it: the hold is
  // counted from the first frame that has seen the finger.
  async hold(p, ms) {
    const before = await this.page.evaluate(() => window.nighttrail.dump().time);
    await this.send('touchStart', [p]);
    await until(this.page, (t) => window.nighttrail.dump().time !== t, before, 'a frame after the touch');
    await waitAppMs(this.page, ms);
    await this.send('touchEnd', []);
  }
  // Fingers from `from[i]` to `to[i]` in `steps` moves, one every few frames of app time.
  async move(from, to, steps = 12) {
    await this.send('touchStart', from);
    for (let s = 1; s <= steps; ++s) {
      const f = s / steps;
      await this.send('touchMove', from.map((a, i) => ({ x: a.x + (to[i].x - a.x) * f, y: a.y + (to[i].y - a.y) * f })));
      await waitAppMs(this.page, 30);
    }
    await this.send('touchEnd', []);
  }
}

const centre = (b) => ({ x: b.x + b.width / 2, y: b.y + b.height / 2 });

const scriptLines = (file) => fs.readFileSync(path.join(SOURCE, 'tests', 'e2e', file), 'utf8').split('\n');

// Plays the commands of one of the desktop end-to-end scripts (tap, hold,
// wait, reveal, shot, dump; tests/e2e/*.txt) through real touches, its lines
// from `from` to before `end` (all without). Returns the screenshots it took,
// by name; the page's dumps where the script takes one go into `dumps`, by name.
// The page hidden or shown again as a phone's browser does it when the app
// goes to the background. Headless chromium keeps every page visible, so the
// page is told itself, with the event a phone sends. Gives the app's time
// just after the event.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
    return window.nighttrail.dump() && window.nighttrail.dump().time;
  }, hidden);
}

async function playScript(page, file, { from = 0, end, shots = {}, dumps = {} } = {}) {
  const fingers = new Fingers(page);
  const lines = scriptLines(file).slice(from, end);
  for (const raw of lines) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [cmd, ...args] = line.split(/\s+/);
    if (cmd === 'wait') {
      await waitAppMs(page, Number(args[0]));
    } else if (cmd === 'tap' && args[0].startsWith('@')) {
      const o = await waitForObject(page, args[0].slice(1));
      await fingers.tap(centre(o.window));
    } else if (cmd === 'reveal') {
      await reveal(page, fingers, args[0].slice(1));
    } else if (cmd === 'shot') {
      shots[path.basename(args[0])] = await page.screenshot();
    } else if (cmd === 'hold' && args[0].startsWith('@')) {
      const o = await waitForObject(page, args[0].slice(1));
      await fingers.hold(centre(o.window), Number(args[1]));
    } else if (cmd === 'dump') {
      dumps[path.basename(args[0], '.json')] = await dump(page);
    } else if (cmd === 'quit') {
      // the page is never quit
    } else {
      throw new Error(`${file}: the browser tests do not play "${line}"`);
    }
  }
  return shots;
}

// Drags the map until the object lies wholly on the canvas, towards its
// middle (as the desktop scripts' reveal does).
async function reveal(page, fingers, name) {
  let last = null;
  for (let attempt = 0; attempt < 8; ++attempt) {
    const d = await dump(page);
    const [w, h] = await page.evaluate(() => [canvas.width, canvas.height]);
    const o = d.objects.find((x) => x.name === name);
    if (!o) throw new Error(`${name} is not among the shown objects`);
    const b = o.window;
    const inside = b.x >= 0 && b.y >= 0 && b.x + b.width <= w && b.y + b.height <= h;
    const c = centre(b);
    const nearMiddle = Math.abs(c.x - w / 2) < w / 4 && Math.abs(c.y - h / 2) < h / 4;
    // Near the middle, or as near as the map's edge lets it come.
    if (inside && (nearMiddle || (last && Math.abs(last.x - c.x) < 1 && Math.abs(last.y - c.y) < 1))) return;
    last = c;
    const mid = { x: w / 2, y: h / 2 };
    const step = (d, most) => Math.max(-most, Math.min(most, d));
    const to = { x: mid.x + step(mid.x - c.x, w / 4), y: mid.y + step(mid.y - c.y, h / 4) };
    await fingers.move([mid], [to]);
    await waitAppMs(page, 400);
  }
  throw new Error(`${name} could not be brought onto the screen`);
}

// From the menu to the board on the hideout's turn, an open-board game: the fingers that did it.
// The device table: a phone of today, the same with other toolbars shown, a
// small phone, a tablet.
const phone = (width, height, ratio) => ({ viewport: { width, height }, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
const DEVICE_SIZES = [
  { name: '844 x 390 at 3', device: phone(844, 390, 3) },
  { name: '915 x 412 at 2.625', device: phone(915, 412, 2.625) },
  { name: '740 x 360 at 3', device: phone(740, 360, 3) },
  { name: '1180 x 820 at 2', device: phone(1180, 820, 2) },
];

// The page opened again (its game saved in IndexedDB) and Resume Game tapped
// on the menu's prompt, whose choices take taps 300 ms after it shows. Gives
// the fingers that tapped.
async function reloadAndResume(page) {
  await page.reload();
  const fingers = new Fingers(page);
  await fingers.tap(centre((await waitForObject(page, 'newGame', { opaque: true })).window));
  const resume = await waitForObject(page, 'resume.resumeGame');
  await waitAppMs(page, 500);
  await fingers.tap(centre(resume.window));
  return fingers;
}

// A server and a browser for the tests of one file: both started before its
// first test and closed after its last; `use` is handed { url, browser }.
function serveAndLaunch(use) {
  const { before, after } = require('node:test');
  let opened;
  before(async () => {
    const { server, url } = await startServer();
    opened = { server, url, browser: await launch() };
    use({ url, browser: opened.browser });
  });
  after(async () => {
    await opened?.browser.close();
    opened?.server.close();
  });
}

// The phone turned: the screen turns with the viewport, as on a device. (A
// viewport changed alone leaves the emulated screen upright, and touches
// below its old width then start as scrolls the page cannot cancel.)
async function turnTo(page, width, height) {
  const cdp = await page.context().newCDPSession(page);
  const scale = await page.evaluate(() => devicePixelRatio);
  const landscape = width > height;
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width, height, deviceScaleFactor: scale, mobile: true, screenWidth: width, screenHeight: height,
    screenOrientation: { type: landscape ? 'landscapePrimary' : 'portraitPrimary', angle: landscape ? 90 : 0 },
  });
  await until(page, ([w, h]) => canvas.width === Math.round(w * devicePixelRatio) &&
    canvas.height === Math.round(h * devicePixelRatio), [width, height], `the canvas turned to ${width} x ${height}`);
}

async function toTheMap(page) {
  const f = new Fingers(page);
  await f.tap(centre((await waitForObject(page, 'newGame', { opaque: true })).window));
  // New Game asks how the game is played; its choices take taps 300 ms after it shows.
  const open = await waitForObject(page, 'mode.open');
  await waitAppMs(page, 500);
  await f.tap(centre(open.window));
  await until(page, () => window.nighttrail.events().some((e) => e.event === 'toggleHideoutSelect' && e.enabled),
    null, 'the hideout choice');
  await waitAppMs(page, 800);
  return f;
}

module.exports = {
  toTheMap, turnTo, serveAndLaunch, reloadAndResume, DEVICE_SIZES,
  PHONE, PHONE_PORTRAIT, TABLET, OUT, SOURCE, setHidden, startServer, launch, launchKeeping, openPage, until, dump, events, waitAppMs, waitForObject, Fingers, centre, playScript, scriptLines, reveal,
};
