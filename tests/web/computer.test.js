// The computer plays the detectives in the page, which has no threads: the
// strong detectives' searches are worked out a slice a frame, so no frame
// holds the page for the length of a whole search (several hundred ms of a
// core in the page for 6000 playouts). The person plays Jack by touch; while
// the computer plays its first turn, every main-thread task over 50 ms is
// counted and the gaps between animation frames are measured.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const s = require('./support.js');

let server, url, browser;
before(async () => {
  ({ server, url } = await s.startServer());
  browser = await s.launch();
});
after(async () => {
  await browser.close();
  server.close();
});

test("the computer's detectives think between frames, and their turn comes to its end", async () => {
  const { context, page, problems } = await s.openPage(browser, s.PHONE, url);
  const fingers = new s.Fingers(page);
  const tapNamed = async (name) => fingers.tap(s.centre((await s.waitForObject(page, name)).window));
  await s.waitForObject(page, 'newGame', { opaque: true });
  await tapNamed('newGame');
  await s.waitAppMs(page, 500);
  await tapNamed('players.detectives.strong');
  await s.waitAppMs(page, 100);
  await tapNamed('mode.hidden');
  await s.waitAppMs(page, 800);
  // The person's Jack: hideout, KILL, crime, the turn's end.
  await s.reveal(page, fingers, 'jack:60');
  await tapNamed('jack:60');
  await s.waitAppMs(page, 800);
  await tapNamed('wait.kill');
  await s.waitAppMs(page, 400);
  await s.reveal(page, fingers, 'jack:3');
  await tapNamed('jack:3');
  await s.waitAppMs(page, 1600);

  await page.evaluate(() => {
    window.__watch = { long: [], gaps: [], on: true };
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.__watch.long.push(e.duration);
    }).observe({ type: 'longtask' });
    let last = performance.now();
    const frame = (t) => {
      window.__watch.gaps.push(t - last);
      last = t;
      if (window.__watch.on) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  await tapNamed('hud.nextTurn');
  await s.until(page, () => window.nighttrail.dump().objects.some((o) => o.name === 'computer.shield'), null,
    "the computer's turn");
  // Five placements and the turn's end, each a search and a pause.
  await s.until(page, () => {
    const ev = window.nighttrail.events();
    return ev.filter((e) => e.event === 'toggleCurrentPlayer').length >= 2 &&
      !window.nighttrail.dump().objects.some((o) => o.name === 'computer.shield');
  }, null, "the end of the computer's turn", 120000);
  const watch = await page.evaluate(() => {
    window.__watch.on = false;
    return window.__watch;
  });
  const gaps = watch.gaps.slice(1).sort((a, b) => a - b);
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
  console.log(`# the computer's turn: ${gaps.length} frames, gaps median ${at(0.5).toFixed(1)} ms, ` +
    `95th ${at(0.95).toFixed(1)} ms, worst ${gaps[gaps.length - 1].toFixed(1)} ms; ` +
    `tasks over 50 ms: ${watch.long.length}${watch.long.length ? ', worst ' + Math.max(...watch.long).toFixed(0) + ' ms' : ''}`);
  const d = await s.dump(page);
  assert.ok(d.objects.some((o) => o.piece === 'marker.detective5' || o.name === 'marker.detective5'), 'the five detectives were placed');
  // Loose enough for a loaded machine, tight enough to see a search not sliced.
  assert.ok(watch.long.every((ms) => ms < 200), `a task of ${Math.max(...watch.long)} ms held the page`);
  assert.ok(at(0.95) < 50, `95% of the frames came within 50 ms (${at(0.95)})`);
  assert.deepStrictEqual(problems, []);
  await context.close();
});
