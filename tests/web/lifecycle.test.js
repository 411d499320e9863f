// The page lives like a phone app: it rests when nothing moves, keeps the
// screen on during a game, stands still while hidden or frozen and goes on
// where it stood, and loses no save when hidden, frozen or closed at once.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const s = require('./support.js');

let browser, server, url;
before(async () => {
  browser = await s.launch();
  ({ server, url } = await s.startServer());
});
after(async () => {
  await browser.close();
  server.closeAllConnections();
  server.close();
});

const loop = (page) => page.evaluate(() => window.nighttrail.loop());
const appTime = async (page) => (await s.dump(page)).time;
const lines = s.scriptLines('full_game.txt');
const line = (text) => lines.indexOf(text);

// The page hidden, shown, frozen or resumed as a phone's browser does it in
// the background (s.setHidden). Headless chromium keeps every page visible,
// and its Page.setWebLifecycleState freezes no visible page (no freeze
// event, its scripts go on), so the page is told itself, with the events a
// phone sends. Each gives the app's time just after the event.
const setHidden = s.setHidden;
function setFrozen(page, frozen) {
  return page.evaluate((f) => {
    document.dispatchEvent(new Event(f ? 'freeze' : 'resume'));
    return window.nighttrail.dump() && window.nighttrail.dump().time;
  }, frozen);
}

// The saved files as the page's storage holds them, read from IndexedDB
// itself: name to text.
const stored = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/documents');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const files = {};
    const cursor = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = () => {
      const c = cursor.result;
      if (!c) return resolve(files);
      if (c.value.contents) files[c.key.replace('/documents/', '')] = new TextDecoder().decode(c.value.contents);
      c.continue();
    };
  };
}));

// The actions of night 1 in the stored game in progress (none without one).
async function storedActions(page) {
  const files = await stored(page);
  const name = Object.keys(files).find((n) => n.startsWith('resume_'));
  if (!name) return [];
  return JSON.parse(files[name])[0].flat().map((r) => `${r.target}${r.action.spot ? ':' + r.action.spot : ''}`);
}

const saidSoFar = (page, event) => page.evaluate((e) => window.nighttrail.events().filter((x) => x.event === e.event &&
  Object.keys(e).every((k) => JSON.stringify(x[k]) === JSON.stringify(e[k]))).length, event);

async function menuOffersResume(page) {
  const f = new s.Fingers(page);
  await f.tap(s.centre((await s.waitForObject(page, 'newGame', { opaque: true })).window));
  // The resume prompt, or the choice of how a new game is played when there is nothing to resume.
  const shown = await s.until(page, () => {
    const names = window.nighttrail.dump().objects.map((o) => o.name);
    return (names.includes('resume.resumeGame') && 'prompt') || (names.includes('mode.open') && 'new game');
  }, null, 'the resume prompt or the new game');
  return shown === 'prompt';
}

// New Game, played openly, to the board.
async function toTheBoard(page) {
  assert.strictEqual(await menuOffersResume(page), false);
  await s.waitAppMs(page, 500);
  await new s.Fingers(page).tap(s.centre((await s.waitForObject(page, 'mode.open')).window));
  await s.until(page, () => window.nighttrail.events().some((e) => e.event === 'toggleHideoutSelect' && e.enabled),
    null, 'the board');
}

test('at rest the page asks for no frames, and a touch wakes it', async () => {
  const { context, page, problems } = await s.openPage(browser, s.PHONE, url);
  await s.waitForObject(page, 'newGame', { opaque: true });
  // The board's tiles, fetched while the menu shows, wake it as each comes.
  await s.until(page, () => window.Module.ntFetch && window.Module.ntFetch.done &&
    window.nighttrail.loop().state === 'resting', null, 'the menu at rest with the tiles in');
  // Resting, no frame runs: the app's clock stands.
  const still = await appTime(page);
  await new Promise((r) => setTimeout(r, 300));
  assert.strictEqual(await appTime(page), still);
  assert.strictEqual((await loop(page)).state, 'resting');
  // A touch starts the frames again; the taps go through to the board.
  await toTheBoard(page);
  // And the board, once still, rests too.
  await s.until(page, () => window.nighttrail.loop().state === 'resting', null, 'the board at rest');
  assert.deepStrictEqual(problems, []);
  await context.close();
});

test('the screen is kept on during a game, and let go when hidden, on the menu and at game over', async () => {
  const { context, page, problems } = await s.openPage(browser, s.PHONE, url);
  await s.waitForObject(page, 'newGame', { opaque: true });
  // The menu asks for no lock. (It rests between the board's tiles, each of
  // which wakes it as it comes: at rest is asked of it once they are in.)
  await s.until(page, () => window.Module.ntFetch && window.Module.ntFetch.done &&
    window.nighttrail.loop().state === 'resting', null, 'the menu at rest with the tiles in');
  const atMenu = await loop(page);
  assert.deepStrictEqual([atMenu.screenWanted, atMenu.screenHeld], [false, false]);
  await s.playScript(page, 'full_game.txt', { end: line('tap @hud.detective1') });
  await s.until(page, () => window.nighttrail.loop().screenHeld, null, 'the wake lock during the game');

  await setHidden(page, true);
  await s.until(page, () => !window.nighttrail.loop().screenHeld, null, 'the wake lock let go while hidden');
  assert.strictEqual((await loop(page)).state, 'paused');
  await setHidden(page, false);
  await s.until(page, () => window.nighttrail.loop().screenHeld, null, 'the wake lock taken again once shown');

  // End Game: the game is over, the screen may sleep.
  const f = new s.Fingers(page);
  await s.waitAppMs(page, 300);
  await f.tap(s.centre((await s.waitForObject(page, 'hud.quit')).window));
  await s.waitAppMs(page, 600);
  await f.tap(s.centre((await s.waitForObject(page, 'endGame.endGame')).window));
  await s.until(page, () => !window.nighttrail.loop().screenWanted && !window.nighttrail.loop().screenHeld,
    null, 'the wake lock let go at game over');
  assert.deepStrictEqual(problems, []);
  await context.close();
});

test("against the computer the screen stays on while it thinks, and the page rests only once it has played", async () => {
  const { context, page, problems } = await s.openPage(browser, s.PHONE, url);
  // From the game's first frame the loop is sampled between the page's
  // tasks: whether the computer holds the decision (its shield takes the
  // taps), what the loop does, whether the screen is asked to stay on and is.
  const sample = () => page.evaluate(() => {
    window.__samples = [];
    window.__sampler = setInterval(() => {
      const d = window.nighttrail.dump();
      if (d) window.__samples.push({ computer: d.objects.some((o) => o.name === 'computer.shield'), ...window.nighttrail.loop() });
    }, 40);
  });
  // His hideout, WAIT or KILL and his crime, each a search worked out a slice a frame.
  await s.againstComputerJack(page, { beforeMode: sample });
  await s.until(page, () => window.nighttrail.events().some((e) => e.event === 'toggleCurrentPlayer'), null,
    "the end of the computer's first turn", 120000);
  await s.until(page, () => window.nighttrail.loop().state === 'resting', null, "the board at rest on the people's turn");
  const samples = await page.evaluate(() => {
    clearInterval(window.__sampler);
    return window.__samples;
  });
  const thinking = samples.filter((x) => x.computer);
  assert.ok(thinking.length > 20, `the computer's turn was sampled (${thinking.length} times)`);
  assert.deepStrictEqual(thinking.filter((x) => x.state !== 'frames'), [], 'no rest while the computer plays');
  assert.ok(thinking.every((x) => x.screenWanted), 'the screen is wanted on throughout');
  // The lock is granted a moment after it is asked for (the game's first frame), and then held.
  const held = thinking.findIndex((x) => x.screenHeld);
  console.log(`# the computer's first turn: ${thinking.length} samples while it played, ` +
    `${thinking.filter((x) => x.state === 'frames').length} asking for frames; the lock held from sample ${held + 1}`);
  assert.ok(held >= 0 && thinking.slice(held).every((x) => x.screenHeld), 'the wake lock held while the computer thinks');
  assert.deepStrictEqual(await loop(page), { state: 'resting', screenWanted: true, screenHeld: true },
    "on the people's turn the page rests and keeps the screen on");
  assert.deepStrictEqual(problems, []);
  await context.close();
});

test('hidden or frozen, the page stands still and goes on where it stood', async () => {
  const { context, page, problems } = await s.openPage(browser, s.PHONE, url);
  await s.waitForObject(page, 'newGame', { opaque: true });
  const f = new s.Fingers(page);
  await f.tap(s.centre((await s.waitForObject(page, 'newGame')).window));
  const open = await s.waitForObject(page, 'mode.open');
  await s.waitAppMs(page, 500);
  // The menu fades out and the board in: something moves when the page goes.
  await f.tap(s.centre(open.window));
  for (const how of ['frozen', 'hidden']) {
    const before = how === 'frozen' ? await setFrozen(page, true) : await setHidden(page, true);
    await new Promise((r) => setTimeout(r, 1000));
    assert.strictEqual((await loop(page)).state, 'paused');
    assert.strictEqual(await appTime(page), before, `no frame runs while ${how}`);
    if (how === 'frozen') await setFrozen(page, false);
    else await setHidden(page, false);
    // Going on, the second away is not made up: the clock goes on from where it stood.
    await s.until(page, (t) => window.nighttrail.dump().time > t, before, `frames again after ${how}`);
    assert.ok((await appTime(page)) - before < 500, `after ${how}: ${(await appTime(page)) - before} ms of app time`);
  }
  await s.until(page, () => window.nighttrail.events().some((e) => e.event === 'toggleHideoutSelect' && e.enabled),
    null, 'the board come in as before');
  assert.deepStrictEqual(problems, []);
  await context.close();
});

test('a save made just before the page is frozen, hidden or closed is there when it is opened again', async () => {
  for (const how of ['frozen', 'hidden', 'closed']) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'nighttrail-keep-'));
    try {
      let context = await s.launchKeeping(dir, s.PHONE);
      let page = context.pages()[0] || (await context.newPage());
      await page.goto(url);
      await s.waitForObject(page, 'newGame', { opaque: true });
      // The first detective walks to crossing 1, and the page goes at once.
      await s.playScript(page, 'full_game.txt', { end: line('tap @detective:1') + 2 });
      if (how === 'frozen') await setFrozen(page, true);
      if (how === 'hidden') await setHidden(page, true);
      await context.close();

      context = await s.launchKeeping(dir, s.PHONE);
      page = context.pages()[0] || (await context.newPage());
      await page.goto(url);
      await s.waitForObject(page, 'newGame', { opaque: true });
      assert.deepStrictEqual(await storedActions(page), ['spot_tap:3', 'toggleCurrentPlayer', 'spot_tap:1'], how);
      assert.ok(await menuOffersResume(page), `${how}: the menu offers to resume`);
      await context.close();
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
});

test('with slow storage, saves in quick succession are all stored', async () => {
  const context = await browser.newContext(s.PHONE);
  // Each write to IndexedDB is reported done 2.5 s late, so the saves that
  // follow it are made while it is still under way.
  await context.addInitScript(() => {
    const desc = Object.getOwnPropertyDescriptor(IDBTransaction.prototype, 'oncomplete');
    Object.defineProperty(IDBTransaction.prototype, 'oncomplete', {
      configurable: true,
      get() { return desc.get.call(this); },
      set(f) { desc.set.call(this, f && ((e) => setTimeout(() => f.call(this, e), 2500))); },
    });
  });
  const page = await context.newPage();
  await page.goto(url);
  await s.waitForObject(page, 'newGame', { opaque: true });
  // Jack's crime, then his turn handed over 1.9 s later; then the first detective placed.
  await s.playScript(page, 'full_game.txt', { end: line('tap @detective:1') + 2 });
  await page.evaluate(() => Module.ntDocumentsIdle());
  await page.reload();
  await s.waitForObject(page, 'newGame', { opaque: true });
  assert.deepStrictEqual(await storedActions(page), ['spot_tap:3', 'toggleCurrentPlayer', 'spot_tap:1']);
  await context.close();
});

test('after a game ends, a reload shows the menu without the game to resume', async () => {
  const { context, page, problems } = await s.openPage(browser, s.PHONE, url);
  await s.waitForObject(page, 'newGame', { opaque: true });
  await s.playScript(page, 'full_game.txt', { end: line('tap @detective:1') + 2 });
  assert.ok((await storedActions(page)).length > 0, 'the game in progress is stored');
  const f = new s.Fingers(page);
  await f.tap(s.centre((await s.waitForObject(page, 'hud.quit')).window));
  await s.waitAppMs(page, 600);
  await f.tap(s.centre((await s.waitForObject(page, 'endGame.endGame')).window));
  await s.until(page, () => !window.nighttrail.loop().screenWanted, null, 'the game over');
  await page.evaluate(() => Module.ntDocumentsIdle());
  await page.reload();
  await s.waitForObject(page, 'newGame', { opaque: true });
  assert.deepStrictEqual(await storedActions(page), []);
  assert.strictEqual(await menuOffersResume(page), false);
  assert.deepStrictEqual(problems, []);
  await context.close();
});

// With Web Locks the first tab finds nobody there at once; without them
// (an older browser) it asks over the channel and waits for an answer.
// With them, the tab running holds the lock and the one that stopped has
// let it go (a lock still held there would keep the next tab waiting).
const theLock = (page) => page.evaluate(async () => {
  const { held, pending } = await navigator.locks.query();
  const mine = (l) => l.name === 'nighttrail';
  return { held: held.filter(mine).length, pending: pending.filter(mine).length };
});
for (const locks of [true, false]) {
  test(`Play here takes the game back where the newer tab left it, without replaying the night (${locks ? 'with' : 'without'} Web Locks)`, async () => {
    const context = await browser.newContext(s.PHONE);
    if (!locks) await context.addInitScript(() => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }));
    const first = await context.newPage();
    await first.goto(url);
    await s.waitForObject(first, 'newGame', { opaque: true });
    await s.playScript(first, 'full_game.txt', { end: line('tap @hud.detective1') });

    // The newer tab resumes the game (its own catch-up) and places the first detective.
    const second = await context.newPage();
    await second.goto(url);
    await s.until(first, () => !document.getElementById('elsewhere').classList.contains('hidden'), null, 'the first tab told');
    assert.ok(await menuOffersResume(second));
    const f = new s.Fingers(second);
    await s.waitAppMs(second, 600);
    await f.tap(s.centre((await s.waitForObject(second, 'resume.resumeGame')).window));
    await s.until(second, () => window.nighttrail.events().some((e) => e.event === 'resumeGame'), null, 'the resume');
    await f.tap(s.centre((await s.waitForObject(second, 'busy.veil')).window));
    await s.until(second, () => window.nighttrail.loop().state === 'resting' &&
      !window.nighttrail.dump().objects.some((o) => o.name === 'busy.veil'), null, 'the catch-up finished');
    await s.playScript(second, 'full_game.txt', { from: line('tap @hud.detective1'), end: line('tap @detective:1') + 2 });
    if (locks) assert.deepStrictEqual(await theLock(second), { held: 1, pending: 0 });

    await first.click('#play-here');
    await s.until(second, () => !document.getElementById('elsewhere').classList.contains('hidden'), null, 'the second tab told');
    // Straight to the board, no prompt and no tap: the moves land at once,
    // the first detective's among them, and live play goes on.
    const started = await s.until(first, () => window.nighttrail.events().some((e) => e.event === 'resumeGame') &&
      window.nighttrail.dump().time, null, 'the first tab resumed');
    const landed = await s.until(first, () => !window.nighttrail.dump().objects.some((o) => o.name === 'busy.veil') &&
      window.nighttrail.dump().time, null, 'live play again');
    // A catch-up plays a step every 800 ms (three here); landing at once takes
    // only the resume's own short wait.
    assert.ok(landed - started < 1500, `landed after ${landed - started} ms`);
    assert.strictEqual(await saidSoFar(first, { event: 'redoTap', token: 'detective' }), 1);
    if (locks) {
      await s.until(first, async () => {
        const { held, pending } = await navigator.locks.query();
        return held.some((l) => l.name === 'nighttrail') && !pending.some((l) => l.name === 'nighttrail');
      }, null, 'the lock taken by the tab playing here');
    }
    await context.close();
  });
}
