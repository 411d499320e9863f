// A phone plays the opening through real touches; a reload resumes the game
// where it stood; the screens look as they do on the desktop.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const s = require('./support.js');
const { compareImages } = require('./images.js');

let url, browser;
s.serveAndLaunch((opened) => ({ url, browser } = opened));

// The desktop e2e script's opening: New Game, the hideout, three WAITs and
// KILL, the crime, the five detectives placed (with the screenshot of the
// board), and Jack's first move: everything before the next detective turn.
function openingEnd() {
  const lines = s.scriptLines('full_game.txt');
  const shot = lines.indexOf('shot out/detectives.png');
  const jackMove = lines.findIndex((l, i) => i > shot && /^tap @jack:/.test(l));
  const end = lines.findIndex((l, i) => i > jackMove && /^tap @hud\.detective1$/.test(l));
  assert.ok(shot > 0 && jackMove > shot && end > jackMove, 'the script has the opening the test plays');
  return end;
}

const markers = (d) =>
  Object.fromEntries(d.objects.filter((o) => /^marker\./.test(o.piece || '')).map((o) => [o.piece, s.centre(o.content)]));
// The map may be panned and zoomed differently after a resume: two of its
// locations shown in both dumps give the change, which is undone.
function onTheMap(before, after) {
  const spots = (d) => new Map(d.objects.filter((o) => o.piece === 'map').map((o) => [o.name, s.centre(o.content)]));
  const b = spots(before), a = spots(after);
  const common = [...b.keys()].filter((k) => a.has(k));
  assert.ok(common.length >= 2, 'locations of the map shown before and after');
  let [p, q] = [common[0], common[0]];
  for (const k of common) if (Math.hypot(b.get(k).x - b.get(p).x, b.get(k).y - b.get(p).y) > Math.hypot(b.get(q).x - b.get(p).x, b.get(q).y - b.get(p).y)) q = k;
  const scale = Math.hypot(a.get(q).x - a.get(p).x, a.get(q).y - a.get(p).y) / Math.hypot(b.get(q).x - b.get(p).x, b.get(q).y - b.get(p).y);
  return (pt) => ({ x: b.get(p).x + (pt.x - a.get(p).x) / scale, y: b.get(p).y + (pt.y - a.get(p).y) / scale });
}
// What the events say the game is at: the last of each kind that sets a count or a stage.
const position = (events) => {
  const p = {};
  for (const e of events) if (/^set/.test(e.event)) p[e.event] = JSON.stringify(e);
  return p;
};

test('a phone plays the opening, a reload resumes it at the same position', async () => {
  const { context, page, problems } = await s.openPage(browser, s.PHONE, url);
  await s.waitForObject(page, 'newGame', { opaque: true });
  assert.deepStrictEqual(await page.evaluate(() => [canvas.width, canvas.height]), [1334, 750],
    'the canvas has the device pixels of the phone');

  const shots = await s.playScript(page, 'full_game.txt', { end: openingEnd() });
  await s.waitAppMs(page, 1000);
  const played = await s.events(page);
  const at = position(played);
  assert.strictEqual(JSON.parse(at.setNight).night, 1);
  assert.ok(played.some((e) => e.event === 'setHideout' && e.hideout === 60), 'the hideout chosen by touch');
  const beforeDump = await s.dump(page);
  const before = markers(beforeDump);
  assert.ok(Object.keys(before).length >= 6, `Jack and five detectives on the board: ${Object.keys(before)}`);

  // The same screens as on the desktop (the references of its e2e tests).
  for (const name of ['menu.png', 'wait.png', 'detectives.png']) {
    assert.ok(shots[name], `the script took ${name}`);
    fs.writeFileSync(path.join(s.OUT, name), shots[name]);
    const ref = fs.readFileSync(path.join(s.SOURCE, 'tests/e2e/references', name));
    const diff = await compareImages(browser, shots[name], ref);
    assert.ok(diff.comparable, `${name}: ${diff.problem}`);
    assert.ok(diff.differingFraction <= 0.02,
      `${name}: ${(diff.differingFraction * 100).toFixed(2)}% of its pixels differ (${path.join(s.OUT, name)})`);
  }

  // A reload: the game was saved to IndexedDB; the menu offers to resume it.
  await s.reloadAndResume(page);
  // The night is played back to where it stood.
  await s.until(page, (want) => {
    const p = {};
    for (const e of window.nighttrail.events()) if (/^set/.test(e.event)) p[e.event] = JSON.stringify(e);
    return Object.keys(want).every((k) => p[k] === want[k]);
  }, at, 'the resumed game at the position the first run left', 60000);
  await s.waitAppMs(page, 3000);
  const afterDump = await s.dump(page);
  const after = markers(afterDump);
  const back = onTheMap(beforeDump, afterDump);
  for (const [piece, b] of Object.entries(before)) {
    assert.ok(after[piece], `${piece} is on the board again`);
    const a = back(after[piece]);
    assert.ok(Math.abs(a.x - b.x) < 1 && Math.abs(a.y - b.y) < 1,
      `${piece} stands where it stood: ${JSON.stringify(a)} and ${JSON.stringify(b)}`);
  }
  assert.deepStrictEqual(position(await s.events(page)), at);
  assert.deepStrictEqual(problems, []);
  await context.close();
});
