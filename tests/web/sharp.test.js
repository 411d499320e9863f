// The board at the largest zoom on a phone of three device pixels a point:
// once its tiles have come, the page's screen of the board is the desktop
// build's at that device size and zoom, within the tolerance of the
// desktop's picture tests; while they are held back, the half-size copy
// stands in, enlarged and softer, and the comparison sees it. (That the
// tiles are the desktop's pixels exactly is the desktop suite's
// ArrivingTiles test.)
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const s = require('./support.js');
const { compareImages, sharpness } = require('./images.js');

const PHONE3 = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Two fingers about a fixed point of the map's viewport, each a point
// further out at every step, past the largest zoom: a step beyond it is
// refused, so both builds stop at the same last step before it, within one
// step (0.6%) of it (the board 368 / 206 times its size at the start, the
// pinch counted from where it passed its threshold). The page's touches
// reach the app in whole CSS pixels: whole points at every step make its
// fingers the desktop script's exactly (one step a frame there), and so the
// zoom and the framing the same (a pinch about a fixed point ends where its
// last scale puts it, whatever its steps).
const PINCH = { x: 422, y: 180, from: 200, to: 400 };
const STEPS = (PINCH.to - PINCH.from) / 2;
// The board between the map's edges and above the HUD, in canvas pixels.
const REGION = { x: 300, y: 90, width: 1932, height: 600 };
const DESKTOP = process.env.NT_DESKTOP_APP || path.join(s.SOURCE, 'build', 'nighttrail');

let url, browser;
s.serveAndLaunch((opened) => ({ url, browser } = opened));

function desktopShot() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'nighttrail-sharp-'));
  const script = path.join(dir, 'zoom.txt');
  fs.writeFileSync(script, ['wait 1000', 'tap @newGame', 'wait 400', 'tap @mode.open', 'wait 1500',
    `pinch ${PINCH.x} ${PINCH.y} ${PINCH.from} ${PINCH.to} ${(STEPS * 1000) / 60}`, 'wait 500', `shot ${dir}/desktop.png`, `dump ${dir}/desktop.json`, ''].join('\n'));
  execFileSync(DESKTOP, ['--headless', '--device', '2532x1170', '--documents', path.join(dir, 'docs'), '--script', script]);
  const png = fs.readFileSync(path.join(dir, 'desktop.png'));
  const dump = JSON.parse(fs.readFileSync(path.join(dir, 'desktop.json'), 'utf8'));
  fs.rmSync(dir, { recursive: true, force: true });
  return { png, dump };
}

// The page at the same point, with its tiles or without those of the board's own level.
async function pageShot(withTiles) {
  const context = await browser.newContext({ ...PHONE3, serviceWorkers: withTiles ? 'allow' : 'block' });
  if (!withTiles) await context.route(/pictures\/.*\/0-\d+\.tile$/, (r) => r.abort());
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(url);
  const fingers = await s.toTheMap(page);
  const at = (d) => [{ x: 3 * (PINCH.x - d / 2), y: 3 * PINCH.y }, { x: 3 * (PINCH.x + d / 2), y: 3 * PINCH.y }];
  await fingers.send('touchStart', at(PINCH.from));
  for (let step = 1; step <= STEPS; ++step) {
    await fingers.send('touchMove', at(PINCH.from + 2 * step));
    await s.waitAppMs(page, 30);
  }
  await fingers.send('touchEnd', []);
  // Every tile that can come has come (the half-size copy's always do).
  await s.until(page, (all) => {
    const f = window.Module.ntFetch;
    return f && (all ? f.done : f.count >= f.files.filter((n) => /\/1-/.test(n)).length);
  }, withTiles, 'the tiles');
  await s.waitAppMs(page, 1500);
  const png = await page.screenshot();
  const dump = await s.dump(page);
  fs.writeFileSync(path.join(s.OUT, withTiles ? 'zoomed-sharp.png' : 'zoomed-stand-in.png'), png);
  await context.close();
  assert.deepStrictEqual(problems, []);
  return { png, dump };
}

test('at the largest zoom at 3 device pixels a point the page draws the board as the desktop does once its tiles are in', async (t) => {
  if (!fs.existsSync(DESKTOP)) {
    t.skip(`no desktop build at ${DESKTOP} (make build)`);
    return;
  }
  const { png: desktop, dump: desktopDump } = desktopShot();
  fs.writeFileSync(path.join(s.OUT, 'zoomed-desktop.png'), desktop);
  const [{ png: sharp, dump: pageDump }, { png: standIn }] = [await pageShot(true), await pageShot(false)];
  // The same zoom and framing: every spot of the map that takes taps where the desktop has it, to a hundredth of a pixel.
  const spots = (d) => Object.fromEntries(d.objects.filter((o) => /^(jack|detective):\d+$/.test(o.name)).map((o) => [o.name, o.window]));
  const [wantSpots, gotSpots] = [spots(desktopDump), spots(pageDump)];
  assert.ok(Object.keys(wantSpots).length > 20, `the desktop's dump lists ${Object.keys(wantSpots).length} spots`);
  assert.deepStrictEqual(Object.keys(gotSpots).sort(), Object.keys(wantSpots).sort());
  for (const [name, w] of Object.entries(wantSpots)) {
    const g = gotSpots[name];
    const off = Math.max(...['x', 'y', 'width', 'height'].map((k) => Math.abs(g[k] - w[k])));
    assert.ok(off < 0.01, `${name}: the page's ${JSON.stringify(g)}, the desktop's ${JSON.stringify(w)}`);
  }
  // The desktop's picture tests: a pixel differs when a channel is more than 24 apart; at most 1% may.
  const [same, blurred] = [await compareImages(browser, sharp, desktop, 24, REGION),
    await compareImages(browser, standIn, desktop, 24, REGION)];
  const [want, got, soft] = [await sharpness(browser, desktop, REGION), await sharpness(browser, sharp, REGION),
    await sharpness(browser, standIn, REGION)];
  const say = `beside the desktop's: with its tiles ${(same.differingFraction * 100).toFixed(3)}% of the pixels differ, ` +
    `with the half-size copy standing in ${(blurred.differingFraction * 100).toFixed(3)}%; sharpness: the desktop's ` +
    `${want.toFixed(3)}, the page's ${got.toFixed(3)}, standing in ${soft.toFixed(3)}`;
  console.log(say);
  assert.ok(same.comparable && blurred.comparable, same.problem || blurred.problem);
  assert.ok(same.differingFraction <= 0.01, say);
  assert.ok(blurred.differingFraction > 0.01, say);
  assert.ok(soft < 0.93 * want, say);
});
