// The computer plays Jack in the page, which has no threads: the strong
// Jack's searches are worked out a slice a frame, so no frame holds the page
// for the length of a whole search (up to several hundred ms of a core in
// the page for 6000 playouts). The people play the detectives by touch;
// while the computer plays, every main-thread task over 50 ms is counted and
// the gaps between animation frames are measured.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const s = require('./support.js');

let url, browser;
s.serveAndLaunch((opened) => ({ url, browser } = opened));

// Watches the page's main thread from now: tasks over 50 ms, gaps between animation frames.
const watchFrames = (page) => page.evaluate(() => {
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
const stopWatching = (page) => page.evaluate(() => {
  window.__watch.on = false;
  return window.__watch;
});
const computerPlays = (page) =>
  page.evaluate(() => window.nighttrail.dump().objects.some((o) => o.name === 'computer.shield'));

// What the watch saw: printed, and held to a frame's budget loosely enough
// for a loaded machine and tightly enough to see a whole search in one frame.
function judge(what, watch) {
  const gaps = watch.gaps.slice(1).sort((a, b) => a - b);
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
  const worstTask = watch.long.length ? Math.max(...watch.long) : 0;
  console.log(`# ${what}: ${gaps.length} frames, gaps median ${at(0.5).toFixed(1)} ms, 95th ${at(0.95).toFixed(1)} ms, ` +
    `worst ${gaps[gaps.length - 1].toFixed(1)} ms; tasks over 50 ms: ${watch.long.length}` +
    (watch.long.length ? `, worst ${worstTask.toFixed(0)} ms` : ''));
  assert.ok(gaps.length > 30, `${what}: frames came while the computer played`);
  assert.ok(worstTask < 100, `${what}: a task of ${worstTask} ms held the page`);
  assert.ok(at(0.95) < 50, `${what}: 95% of the frames came within 50 ms (${at(0.95)})`);
}

test("the computer's strong Jack thinks between frames: his crime and his first move", async () => {
  const { context, page, problems } = await s.openPage(browser, s.PHONE, url);
  const { fingers, tapNamed } = await s.againstComputerJack(page, { beforeMode: () => watchFrames(page) });
  // His hideout, WAIT or KILL, his crime (weighed by play) and the turn's end.
  await s.until(page, () => window.nighttrail.events().some((e) => e.event === 'toggleCurrentPlayer'), null,
    "the end of Jack's first turn", 120000);
  judge("Jack's night start", await stopWatching(page));

  // The people's detectives: each placed on a crossing well inside the
  // screen, then the turn's end.
  const d = await s.dump(page);
  const [w, h] = await page.evaluate(() => [canvas.width, canvas.height]);
  const inner = d.objects.filter((o) => /^detective:\d+$/.test(o.name) && o.window.x > w * 0.15 &&
    o.window.x + o.window.width < w * 0.85 && o.window.y > h * 0.15 && o.window.y + o.window.height < h * 0.7);
  assert.ok(inner.length >= 25, 'crossings on the screen');
  for (let i = 1; i <= 5; ++i) {
    await tapNamed(`hud.detective${i}`);
    await s.waitAppMs(page, 300);
    await fingers.tap(s.centre(inner[(i - 1) * 5].window));
    await s.waitAppMs(page, 1000);
  }
  await watchFrames(page);
  await tapNamed('hud.nextTurn');
  await s.until(page, () => window.nighttrail.events().filter((e) => e.event === 'toggleCurrentPlayer').length >= 3,
    null, "the end of Jack's first move", 120000);
  judge("Jack's first move", await stopWatching(page));
  assert.strictEqual(await computerPlays(page), false, "the people's turn");
  assert.deepStrictEqual(problems, []);
  await context.close();
});
