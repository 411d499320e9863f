// The board at the largest zoom on a phone of three device pixels a point:
// once its tiles have come, the page draws the board as sharp as the
// desktop build does at that device size and zoom; while they are held
// back, the half-size copy stands in, enlarged and softer. (That the tiles
// are the desktop's pixels exactly is the desktop suite's ArrivingTiles
// test. Here the page's pinch ends 0.6% short of the desktop script's,
// which moves the board's fine hatching under the pixels, so the screens
// are compared by their sharpness rather than pixel by pixel.)
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const s = require('./support.js');
const { sharpness } = require('./images.js');

const PHONE3 = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Two fingers apart about a fixed point of the map's viewport, to 1.86
// times the fitted board's size: within 1% of the largest zoom there (four
// viewports high, 1.877 times), which a pinch past it would reach only as
// nearly as its last step before the limit. Where the pinch begins sets
// where the map ends, so the page's fingers make the moves the desktop's
// script makes: one a frame, 48 over its 800 ms.
const PINCH = { x: 422, y: 180, from: 100, to: 186, steps: 48 };
// The board between the map's edges and above the HUD, in canvas pixels.
const REGION = { x: 300, y: 90, width: 1932, height: 600 };
const DESKTOP = process.env.NT_DESKTOP_APP || path.join(s.SOURCE, 'build', 'nighttrail');

let server, url, browser;
before(async () => {
  ({ server, url } = await s.startServer());
  browser = await s.launch();
});
after(async () => {
  await browser.close();
  server.close();
});

function desktopShot() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'nighttrail-sharp-'));
  const script = path.join(dir, 'zoom.txt');
  fs.writeFileSync(script, ['wait 1000', 'tap @newGame', 'wait 400', 'tap @mode.open', 'wait 1500',
    `pinch ${PINCH.x} ${PINCH.y} ${PINCH.from} ${PINCH.to} 800`, 'wait 500', `shot ${dir}/desktop.png`, ''].join('\n'));
  execFileSync(DESKTOP, ['--headless', '--device', '2532x1170', '--documents', path.join(dir, 'docs'), '--script', script]);
  const png = fs.readFileSync(path.join(dir, 'desktop.png'));
  fs.rmSync(dir, { recursive: true, force: true });
  return png;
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
  const px = (x, y) => ({ x: x * 3, y: y * 3 });
  await fingers.move([px(PINCH.x - PINCH.from / 2, PINCH.y), px(PINCH.x + PINCH.from / 2, PINCH.y)],
    [px(PINCH.x - PINCH.to / 2, PINCH.y), px(PINCH.x + PINCH.to / 2, PINCH.y)], PINCH.steps);
  // Every tile that can come has come (the half-size copy's always do).
  await s.until(page, (all) => {
    const f = window.Module.ntFetch;
    return f && (all ? f.done : f.count >= f.files.filter((n) => /\/1-/.test(n)).length);
  }, withTiles, 'the tiles');
  await s.waitAppMs(page, 1500);
  const png = await page.screenshot();
  fs.writeFileSync(path.join(s.OUT, withTiles ? 'zoomed-sharp.png' : 'zoomed-stand-in.png'), png);
  await context.close();
  assert.deepStrictEqual(problems, []);
  return png;
}

test('at the largest zoom at 3 device pixels a point the page draws the board\'s own tiles once they are in', async (t) => {
  if (!fs.existsSync(DESKTOP)) {
    t.skip(`no desktop build at ${DESKTOP} (make build)`);
    return;
  }
  const desktop = desktopShot();
  fs.writeFileSync(path.join(s.OUT, 'zoomed-desktop.png'), desktop);
  const [want, sharp, standIn] = [await sharpness(browser, desktop, REGION),
    await sharpness(browser, await pageShot(true), REGION), await sharpness(browser, await pageShot(false), REGION)];
  const say = `sharpness: the desktop's ${want.toFixed(3)}, the page's with its tiles ${sharp.toFixed(3)}, ` +
    `with the half-size copy standing in ${standIn.toFixed(3)}`;
  console.log(say);
  assert.ok(Math.abs(sharp - want) <= 0.03 * want, say);
  assert.ok(standIn < 0.93 * want, say);
});
