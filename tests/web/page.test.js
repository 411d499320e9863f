// The page around the app: offline after the first visit, portrait, a
// tablet, a two-finger pinch, the mouse wheel, and one tab at a time.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const s = require('./support.js');

let browser;
before(async () => {
  browser = await s.launch();
});
after(async () => {
  await browser.close();
});

async function withServer(fn) {
  const { server, url } = await s.startServer();
  try {
    return await fn(url, server);
  } finally {
    server.closeAllConnections();
    server.close();
  }
}

// Two shown locations of the map and how far apart they are on screen.
function spread(d) {
  const spots = d.objects.filter((o) => o.piece === 'map');
  assert.ok(spots.length >= 2, 'the map shows its locations');
  const [a, b] = [s.centre(spots[0].window), s.centre(spots[spots.length - 1].window)];
  return { names: [spots[0].name, spots[spots.length - 1].name], distance: Math.hypot(a.x - b.x, a.y - b.y) };
}
const distanceOf = (d, names) => {
  const [a, b] = names.map((n) => d.objects.find((o) => o.name === n));
  return Math.hypot(s.centre(a.window).x - s.centre(b.window).x, s.centre(a.window).y - s.centre(b.window).y);
};

const toTheMap = s.toTheMap;

test('after the first visit the page starts with its server stopped', async () => {
  let context, page, problems;
  await withServer(async (url) => {
    ({ context, page, problems } = await s.openPage(browser, s.PHONE, url));
    await s.waitForObject(page, 'newGame');
    // The worker has cached every file and took the page over.
    await s.until(page, () => navigator.serviceWorker.controller !== null, null, 'the service worker', 30000);
    // And the board's tiles, fetched once the menu showed, are kept too.
    await s.until(page, async () => {
      const f = window.Module.ntFetch;
      if (!f || !f.done) return false;
      const name = (await caches.keys()).find((k) => k.startsWith('nighttrail-'));
      const cache = name && (await caches.open(name));
      if (!cache) return false;
      for (const file of f.files) if (!(await cache.match('pictures/' + file))) return false;
      return true;
    }, null, 'the board\'s tiles in the cache', 30000);
  });
  // (Asked from another page, whose failed request is not the app's.)
  const probe = await context.newPage();
  await probe.goto(page.url());
  assert.strictEqual(await probe.evaluate(() => fetch('./not-cached').then(() => 'served', () => 'no server')), 'no server');
  await probe.close();
  await page.reload();
  await s.waitForObject(page, 'newGame', { opaque: true });
  await toTheMap(page);
  assert.deepStrictEqual(problems, []);
  await context.close();
});

test('in portrait the page asks to turn the phone; turned, the app fills it', async () => {
  await withServer(async (url) => {
    const { context, page, problems } = await s.openPage(browser, s.PHONE_PORTRAIT, url);
    await s.waitForObject(page, 'newGame');
    const notice = () => page.evaluate(() => {
      const n = document.getElementById('turn');
      return getComputedStyle(n).display !== 'none' ? n.textContent.trim() : null;
    });
    assert.strictEqual(await notice(), 'Turn your phone sideways to play.');
    await s.turnTo(page, 667, 375);
    assert.strictEqual(await notice(), null);
    // The screen is laid out anew for the turned canvas: New Game as on a phone held sideways.
    const b = await s.until(page, () => {
      const o = window.nighttrail.dump().objects.find((x) => x.name === 'newGame');
      return o && o.window.x > 700 && o.window;
    }, null, 'New Game laid out for landscape');
    assert.deepStrictEqual([Math.round(b.x), Math.round(b.y), Math.round(b.width)], [836, 168, 450]);
    await toTheMap(page);
    assert.deepStrictEqual(problems, []);
    await context.close();
  });
});

test('a tablet gets its own content area and plays by touch', async () => {
  await withServer(async (url) => {
    const { context, page, problems } = await s.openPage(browser, s.TABLET, url);
    await s.waitForObject(page, 'newGame');
    assert.deepStrictEqual(await page.evaluate(() => [canvas.width, canvas.height]), [2048, 1536]);
    // The content area is the tablet's own (4:3): it fills the canvas, with
    // no bars, where the phone's would leave bars above and below.
    const o = (await s.dump(page)).objects.find((x) => x.name === 'newGame');
    const scale = o.window.width / o.content.width;
    const offset = { x: o.window.x - o.content.x * scale, y: o.window.y - o.content.y * scale };
    assert.ok(Math.abs(offset.x) < 1 && Math.abs(offset.y) < 1, `the letterbox's offset ${JSON.stringify(offset)}`);
    await toTheMap(page);
    assert.deepStrictEqual(problems, []);
    await context.close();
  });
});

test('two fingers pinch the map; the mouse wheel zooms it on a desktop', async () => {
  await withServer(async (url) => {
    const { context, page, problems } = await s.openPage(browser, s.PHONE, url);
    const fingers = await toTheMap(page);
    const start = spread(await s.dump(page));
    // Fingers apart: the map zooms in.
    await fingers.move([{ x: 567, y: 300 }, { x: 767, y: 300 }], [{ x: 367, y: 300 }, { x: 967, y: 300 }]);
    await s.waitAppMs(page, 500);
    const zoomed = distanceOf(await s.dump(page), start.names);
    assert.ok(zoomed > start.distance * 1.3, `pinched apart: ${start.distance} became ${zoomed}`);
    assert.deepStrictEqual(problems, []);
    await context.close();

    const desk = await s.openPage(browser, { viewport: { width: 1000, height: 562 }, deviceScaleFactor: 1 }, url);
    await s.waitForObject(desk.page, 'newGame', { opaque: true });
    const o = (await s.dump(desk.page)).objects.find((x) => x.name === 'newGame');
    await desk.page.mouse.click(s.centre(o.window).x, s.centre(o.window).y);
    // New Game asks how the game is played; its choices take clicks 300 ms after it shows.
    const open = await s.waitForObject(desk.page, 'mode.open');
    await s.waitAppMs(desk.page, 500);
    await desk.page.mouse.click(s.centre(open.window).x, s.centre(open.window).y);
    await s.until(desk.page, () => window.nighttrail.events().some((e) => e.event === 'toggleHideoutSelect'), null, 'a click taps');
    await s.waitAppMs(desk.page, 800);
    const flat = spread(await s.dump(desk.page));
    await desk.page.mouse.move(500, 250);
    for (let i = 0; i < 5; ++i) {
      await desk.page.mouse.wheel(0, -120);
      await s.waitAppMs(desk.page, 50);
    }
    await s.waitAppMs(desk.page, 500);
    const wheeled = distanceOf(await s.dump(desk.page), flat.names);
    assert.ok(wheeled > flat.distance * 1.1, `the wheel zoomed: ${flat.distance} became ${wheeled}`);
    assert.deepStrictEqual(desk.problems, []);
    await desk.context.close();
  });
});

test('a second tab takes over the saved game; the first stops and says so', async () => {
  await withServer(async (url) => {
    const context = await browser.newContext(s.PHONE);
    const first = await context.newPage();
    await first.goto(url);
    await s.waitForObject(first, 'newGame', { opaque: true });
    await s.playScript(first, 'full_game.txt', { end: s.scriptLines('full_game.txt').indexOf('shot out/wait.png') });
    const second = await context.newPage();
    await second.goto(url);
    // The first tab stops writing and tells the player where the game went.
    await s.until(first, () => !document.getElementById('elsewhere').classList.contains('hidden'), null, 'the first tab told');
    assert.strictEqual(await first.evaluate(() => window.nighttrail.dump()), null);
    // The second loads what the first saved: the menu offers to resume it.
    const f = new s.Fingers(second);
    await f.tap(s.centre((await s.waitForObject(second, 'newGame', { opaque: true })).window));
    await s.waitForObject(second, 'resume.resumeGame');
    // Play here: the first takes the game back, and the second stops.
    await first.click('#play-here');
    await s.until(second, () => !document.getElementById('elsewhere').classList.contains('hidden'), null, 'the second tab told');
    await s.waitForObject(first, 'newGame');
    await context.close();
  });
});
