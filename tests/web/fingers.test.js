// Sized for fingers and saying why, with real touches at each phone and
// tablet size: every named HUD control, overlay option and sheet button
// takes taps over at least 44 x 44 points (the table of them is written to
// web-test-out/tap-targets.json), a tap beside a location goes to it, and a
// refused tap is told in the HUD.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const s = require('./support.js');

let url, browser;
s.serveAndLaunch((opened) => ({ url, browser } = opened));

const SIZES = s.DEVICE_SIZES;
const table = {};

// Each shown object of these names, its tap area in points (CSS pixels).
async function tapAreas(page, names) {
  const ratio = await page.evaluate(() => devicePixelRatio);
  const d = await s.dump(page);
  const out = {};
  for (const o of d.objects) {
    if (!names.test(o.name)) continue;
    const t = o.tap.window;
    out[o.name] = { width: +(t.width / ratio).toFixed(1), height: +(t.height / ratio).toFixed(1) };
  }
  return out;
}

function fitFingers(size, areas) {
  for (const [name, a] of Object.entries(areas)) {
    table[name] = table[name] || {};
    table[name][size] = `${a.width} x ${a.height}`;
    assert.ok(a.width >= 44 && a.height >= 44, `${size}: ${name} takes taps over only ${a.width} x ${a.height} points`);
  }
}

// A point `reach` points from a location's centre, in the direction that
// keeps it farthest from every other location, in canvas pixels.
async function besideLocation(page, name, reach) {
  const ratio = await page.evaluate(() => devicePixelRatio);
  const d = await s.dump(page);
  const spots = d.objects.filter((o) => /^jack:\d+$/.test(o.name));
  const target = s.centre(spots.find((o) => o.name === name).window);
  let best = null;
  for (let k = 0; k < 16; ++k) {
    const a = (k / 16) * 2 * Math.PI;
    const p = { x: target.x + Math.cos(a) * reach * ratio, y: target.y + Math.sin(a) * reach * ratio };
    const nearestOther = Math.min(...spots.filter((o) => o.name !== name)
      .map((o) => Math.hypot(s.centre(o.window).x - p.x, s.centre(o.window).y - p.y)));
    if (!best || nearestOther > best.margin) best = { p, margin: nearestOther };
  }
  assert.ok(best.margin > reach * ratio * 1.5, `${name} has room beside it`);
  return best.p;
}

for (const { name, device } of SIZES) {
  test(`at ${name} the controls fit fingers, a tap beside a location takes it, a refusal says why`, async () => {
    const { context, page, problems } = await s.openPage(browser, device, url);
    await s.waitForObject(page, 'newGame', { opaque: true });
    fitFingers(name, await tapAreas(page, /^(newGame|watchReplay)$/));
    const fingers = new s.Fingers(page);
    await fingers.tap(s.centre((await s.waitForObject(page, 'newGame', { opaque: true })).window));
    await s.waitForObject(page, 'mode.open');
    await s.waitAppMs(page, 500);
    fitFingers(name, await tapAreas(page, /^mode\./));
    await fingers.tap(s.centre((await s.waitForObject(page, 'mode.open')).window));
    await s.until(page, () => window.nighttrail.events().some((e) => e.event === 'toggleHideoutSelect' && e.enabled),
      null, 'the hideout choice');
    await s.waitAppMs(page, 800);
    fitFingers(name, await tapAreas(page, /^hud\./));

    // A crossing while Jack chooses: the detectives' turn has not come.
    const crossing = (await s.dump(page)).objects.find((o) => /^detective:\d+$/.test(o.name));
    await fingers.tap(s.centre(crossing.window));
    const reason = await s.until(page, () => window.nighttrail.dump().reason, null, 'the reason');
    assert.strictEqual(reason, 'Not your turn');
    assert.ok(!(await s.events(page)).some((e) => e.event === 'setHideout'), 'the refused tap chose nothing');
    await s.waitAppMs(page, 1500);
    await s.until(page, () => window.nighttrail.dump().reason === null, null, 'the reason gone after about 1.5 s', 5000);

    // 18 points beside location 60, outside its drawn circle: it is the hideout.
    await s.reveal(page, fingers, 'jack:60');
    await fingers.tap(await besideLocation(page, 'jack:60', 18));
    await s.until(page, () => window.nighttrail.events().some((e) => e.event === 'setHideout' && e.hideout === 60),
      null, 'location 60 as the hideout');

    // The night's question: WAIT or KILL; KILL, and Jack chooses his crime.
    await s.waitForObject(page, 'wait.kill');
    await s.waitAppMs(page, 500);
    fitFingers(name, await tapAreas(page, /^wait\./));
    await fingers.tap(s.centre((await s.waitForObject(page, 'wait.kill')).window));
    await s.until(page, () => !window.nighttrail.dump().objects.some((o) => /^wait\./.test(o.name)), null, 'the question gone');
    await s.waitAppMs(page, 800);
    // The end-game question, answered End Game.
    await fingers.tap(s.centre((await s.waitForObject(page, 'hud.back')).window));
    await s.waitForObject(page, 'endGame.endGame');
    await s.waitAppMs(page, 500);
    fitFingers(name, await tapAreas(page, /^endGame\./));
    await fingers.tap(s.centre((await s.waitForObject(page, 'endGame.endGame')).window));
    // The game over: the movement sheet's button (Begin Replay comes only
    // after a finished night) by its tap area.
    await s.waitForObject(page, 'sheet.quitToMenu.area', { timeoutMs: 10000 });
    await s.waitAppMs(page, 800);
    fitFingers(name, await tapAreas(page, /^sheet\.quitToMenu\.area$/));
    assert.deepStrictEqual(problems, []);
    await context.close();
    fs.writeFileSync(path.join(s.OUT, 'tap-targets.json'), JSON.stringify(table, null, 1));
  });
}
