// The page fitted to every screen: at each size of the phones and the tablet
// the app fills the canvas with no bars, and when the size changes (the
// browser's toolbars, a rotation, a resized window) it lays the screen out
// again with the game, the open sheet and the map's middle unchanged.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const s = require('./support.js');
const { blackAtEdges } = require('./images.js');

let browser;
before(async () => {
  browser = await s.launch();
});
after(async () => {
  await browser.close();
});

const SIZES = s.DEVICE_SIZES;

async function noBars(page, what) {
  const edges = await blackAtEdges(browser, await page.screenshot());
  for (const [side, share] of Object.entries(edges)) {
    assert.ok(share < 0.5, `${what}: the ${side} edge is ${Math.round(share * 100)}% black (a letterbox bar)`);
  }
}

// An open sheet's backdrop, or an open overlay's veil, covers the content
// area: on the canvas's own pixels that is the whole canvas once the screen
// is laid out for it.
async function backdropFillsCanvas(page, name = 'sheet.backdrop') {
  return s.until(page, (n) => {
    const o = window.nighttrail.dump().objects.find((x) => x.name === n);
    const w = o && o.window;
    return w && Math.abs(w.x) < 1 && Math.abs(w.y) < 1 && Math.abs(w.width - canvas.width) < 1 &&
      Math.abs(w.height - canvas.height) < 1 && w;
  }, name, `${name} over the whole canvas`);
}

// The middle of the part of an object that lies on the canvas (the sheet's
// tap area reaches below the screen's edge), as the scripts' taps aim.
async function onCanvas(page, name) {
  const o = (await s.waitForObject(page, name)).window;
  const [w, h] = await page.evaluate(() => [canvas.width, canvas.height]);
  const x0 = Math.max(o.x, 0), y0 = Math.max(o.y, 0);
  return { x: (x0 + Math.min(o.x + o.width, w)) / 2, y: (y0 + Math.min(o.y + o.height, h)) / 2 };
}

// A new viewport, once the canvas has taken its size.
async function resizeTo(page, width, height) {
  await page.setViewportSize({ width, height });
  await s.until(page, ([w, h]) => canvas.width === Math.round(w * devicePixelRatio) &&
    canvas.height === Math.round(h * devicePixelRatio), [width, height], `the canvas at ${width} x ${height}`);
}

const toTheMap = s.toTheMap;

for (const size of SIZES) {
  test(`at ${size.name} the menu and the board fill the screen`, async () => {
    const { server, url } = await s.startServer();
    try {
      const { context, page, problems } = await s.openPage(browser, size.device, url);
      await s.waitForObject(page, 'newGame', { opaque: true });
      await s.waitAppMs(page, 300);
      await noBars(page, 'the menu');
      const f = await toTheMap(page);
      await noBars(page, 'the board');
      await f.tap(await onCanvas(page, 'hud.sheet'));
      await backdropFillsCanvas(page);
      assert.deepStrictEqual(problems, []);
      await context.close();
    } finally {
      server.closeAllConnections();
      server.close();
    }
  });
}

test('a size change lays the screen out again in the middle of a move and with the sheet open', async () => {
  const { server, url } = await s.startServer();
  try {
    const { context, page, problems } = await s.openPage(browser, SIZES[0].device, url);
    const f = await toTheMap(page);
    // The hideout chosen, and the size changed while its tap's flash is still under way.
    const [cw, ch] = await page.evaluate(() => [canvas.width, canvas.height]);
    const spot = (await s.dump(page)).objects.find((o) => {
      const c = s.centre(o.window);
      return o.name.startsWith('jack:') && c.x > cw * 0.2 && c.x < cw * 0.8 && c.y > ch * 0.2 && c.y < ch * 0.6;
    });
    assert.ok(spot, 'a location in the middle of the screen');
    const chosen = Number(spot.name.slice(5));
    await f.tap(s.centre(spot.window));
    await resizeTo(page, 915, 412);
    await s.until(page, (n) => window.nighttrail.events().some((e) => e.event === 'setHideout' && e.hideout === n),
      chosen, 'the hideout taken');
    // The night's first question is open: through two more sizes and a turn upright and back.
    const veil = 'overlay.wait.veil';
    await backdropFillsCanvas(page, veil);
    await noBars(page, 'the board after a move and a size change');
    const eventsBefore = JSON.stringify(await s.events(page));
    await resizeTo(page, 740, 360);
    await backdropFillsCanvas(page, veil);
    await noBars(page, 'the question at 740 x 360');
    await resizeTo(page, 360, 740);
    const shown = () => getComputedStyle(document.getElementById('turn')).display !== 'none';
    const notice = () => page.evaluate(shown);
    await s.until(page, shown, null, 'the notice to turn the phone');
    await resizeTo(page, 844, 390);
    const covered = await backdropFillsCanvas(page, veil);
    assert.ok(!(await notice()), 'the notice goes when the phone is turned back');
    assert.deepStrictEqual([covered.width, covered.height], [844 * 3, 390 * 3]);
    assert.strictEqual(JSON.stringify(await s.events(page)), eventsBefore, 'resizes send the game no event');
    // Still open, and answered as it would have been.
    await f.tap(await onCanvas(page, 'wait.kill'));
    await s.until(page, () => !window.nighttrail.dump().objects.some((x) => x.name === 'overlay.wait.veil'), null,
      'the question answered');

    // The movement sheet open across a size change, and closed by a tap after it.
    await f.tap(await onCanvas(page, 'hud.sheet'));
    await backdropFillsCanvas(page);
    await resizeTo(page, 915, 412);
    const backdrop = await backdropFillsCanvas(page);
    await noBars(page, 'the open sheet at 915 x 412');
    await f.tap(s.centre(backdrop));
    await s.until(page, () => !window.nighttrail.dump().objects.some((x) => x.name === 'sheet.backdrop'), null,
      'the sheet closed');
    // Chromium's note on a touch that starts while it still settles a
    // viewport change it treats as a scroll: the browser's, not the app's.
    const intervention = /Ignored attempt to cancel a touchstart event with cancelable=false/;
    assert.deepStrictEqual(problems.filter((p) => !intervention.test(p)), []);
    await context.close();
  } finally {
    server.closeAllConnections();
    server.close();
  }
});
