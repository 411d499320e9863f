// Hidden Jack on a phone, with real touches: the opening of the desktop's
// hidden game (Jack's cover lifted by a finger held on it, the detectives'
// by a tap, an undo back into Jack's turn, searches), then a reload in the
// middle of the detectives' turn. The page resumes behind its covers, and
// the detectives' view after it is the same as that of a twin game whose
// Jack hid elsewhere.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const s = require('./support.js');
const { compareImages } = require('./images.js');

let url, browser;
s.serveAndLaunch((opened) => ({ url, browser } = opened));

const jackShown = (d) => d.objects.some((o) => o.piece === 'marker.jack');
const has = (d, name) => d.objects.some((o) => o.name === name);
const coverOf = (page) => page.evaluate(() => window.nighttrail.dump().cover);
// A dump without the moment it was taken at.
const objectsOf = (d) => ({ mode: d.mode, cover: d.cover, objects: d.objects });

// Part 1 of the desktop game by touch, a reload, Resume Game: what was seen on the way.
async function playThenReload(script) {
  const { context, page, problems } = await s.openPage(browser, s.PHONE, url);
  await s.waitForObject(page, 'newGame', { opaque: true });
  const dumps = {};
  const shots = await s.playScript(page, script, { dumps });
  await s.waitAppMs(page, 500);
  const played = await s.events(page);

  const fingers = await s.reloadAndResume(page);
  // The catch-up cover; its progress line still takes the tap that finishes it.
  // (The progress line comes a frame before the board scene it covers has come in.)
  const catchUp = await s.until(page, () => {
    const d = window.nighttrail.dump();
    const has = (n) => d.objects.some((o) => o.name === n);
    return d.cover === 'catchUp' && has('busy.veil') && has('cover.backdrop') && d;
  }, null, 'the catch-up cover');
  const veil = catchUp.objects.find((o) => o.name === 'busy.veil');
  shots.catchUp = await page.screenshot();
  await fingers.tap(s.centre(veil.window));
  await s.until(page, () => window.nighttrail.dump().cover === 'detectives', null, "the detectives' cover", 60000);
  await s.waitAppMs(page, 500);
  const resumedCover = await s.dump(page);
  shots.resumedCover = await page.screenshot();
  await fingers.tap(s.centre((await s.waitForObject(page, 'cover.continue')).window));
  await s.waitAppMs(page, 1500);
  const resumed = await s.dump(page);
  shots.resumed = await page.screenshot();
  const resumedEvents = await s.events(page);
  await context.close();
  return { dumps, shots, played, catchUp, resumedCover, resumed, resumedEvents, problems };
}

test('a phone plays Hidden Jack by touch; a reload mid-turn resumes behind the covers and shows nothing of Jack', async () => {
  const [game, twin] = await Promise.all([playThenReload('hidden_game_part1.txt'),
    playThenReload('hidden_game_twin_part1.txt')]);
  for (const [name, shot] of Object.entries(game.shots)) fs.writeFileSync(path.join(s.OUT, `hidden_${path.basename(name, ".png")}.png`), shot);
  for (const [name, shot] of Object.entries(twin.shots)) fs.writeFileSync(path.join(s.OUT, `hidden_twin_${path.basename(name, ".png")}.png`), shot);

  // On the way: the covers came and went with the turns, by touch.
  const d = game.dumps;
  const seen = [['start_cover', 'jack', false], ['start_quick_tap', 'jack', false], ['start_jack', null, false],
    ['placing_cover', 'detectives', false], ['placing_stray_tap', 'detectives', false], ['placed', null, false],
    ['move3_cover', 'jack', false], ['move3_jack', null, true], ['undo_cover', 'jack', false],
    ['undo_jack', null, true], ['searched_empty', null, false], ['before_quit', null, false]];
  for (const [name, cover, jack] of seen) {
    assert.ok(d[name], `the script dumped ${name}`);
    assert.strictEqual(d[name].mode, 'hidden', name);
    assert.strictEqual(d[name].cover, cover, `${name}: the cover`);
    assert.strictEqual(jackShown(d[name]), jack, `${name}: Jack's marker`);
  }
  const answers = (events) => events.filter((e) => e.event === 'searchAnswer').map((e) => `${e.answer} ${e.spot}`);
  assert.deepStrictEqual(answers(game.played), ['no_clue 10', 'no_clue 3', 'no_one_here 1']);
  assert.ok(game.played.some((e) => e.event === 'setHideout' && e.hideout === 60), 'the hideout chosen by touch');

  // After the reload: the catch-up cover, then the detectives' cover, then their view.
  for (const g of [game, twin]) {
    assert.strictEqual(g.catchUp.mode, 'hidden');
    assert.ok(!jackShown(g.catchUp), "no Jack's marker while catching up");
    assert.strictEqual(g.resumedCover.cover, 'detectives');
    assert.ok(has(g.resumedCover, 'cover.continue') && !has(g.resumedCover, 'cover.hold'));
    assert.strictEqual(g.resumed.cover, null);
    assert.strictEqual(g.resumed.mode, 'hidden');
    assert.ok(!jackShown(g.resumed), "no Jack's marker on the detectives' turn");
    assert.deepStrictEqual(answers(g.resumedEvents), ['no_clue 10', 'no_clue 3', 'no_one_here 1'],
      'the searches are played back, none asked again');
    assert.deepStrictEqual(g.problems, []);
  }

  // The twins: Jack's own view told them apart; nothing the detectives see does.
  assert.notDeepStrictEqual(objectsOf(game.dumps.move3_jack), objectsOf(twin.dumps.move3_jack),
    "Jack's view shows where he went");
  for (const name of ['placing_cover', 'placed', 'undo_cover', 'searched_empty', 'before_quit'])
    assert.deepStrictEqual(objectsOf(twin.dumps[name]), objectsOf(game.dumps[name]), name);
  for (const name of ['resumedCover', 'resumed']) {
    assert.deepStrictEqual(objectsOf(twin[name]), objectsOf(game[name]), name);
    const diff = await compareImages(browser, game.shots[name], twin.shots[name], 0);
    assert.ok(diff.comparable, `${name}: ${diff.problem}`);
    assert.strictEqual(diff.differingFraction, 0,
      `${name}: ${(diff.differingFraction * 100).toFixed(3)}% of the pixels differ between the twins (${s.OUT})`);
  }
});

test("the page hidden while Jack looks at his turn is left covered, and shown again asks for his held finger", async () => {
  const { context, page, problems } = await s.openPage(browser, s.PHONE, url);
  await s.waitForObject(page, 'newGame', { opaque: true });
  const dumps = {};
  const lines = s.scriptLines('hidden_game_part1.txt');
  const shots = await s.playScript(page, 'hidden_game_part1.txt', { end: lines.indexOf('shot out/move3_jack.png') + 1, dumps });
  assert.ok(jackShown(dumps.move3_jack), "Jack's own view, his marker on it");

  await s.setHidden(page, true);
  // Read at once, with no frame run since: what the hidden page left on its canvas.
  const hidden = await s.dump(page);
  assert.strictEqual(hidden.cover, 'jack');
  assert.ok(!jackShown(hidden), "no Jack's marker under the cover");
  const left = await page.screenshot();
  const diff = await compareImages(browser, shots['jack_cover.png'], left, 0);
  assert.ok(diff.comparable, diff.problem);
  assert.strictEqual(diff.differingFraction, 0, 'the canvas left behind is the cover, drawn before the page stopped');

  await s.setHidden(page, false);
  await s.waitAppMs(page, 300);
  assert.strictEqual(await coverOf(page), 'jack', 'shown again, still covered');
  const fingers = new s.Fingers(page);
  await fingers.hold(s.centre((await s.waitForObject(page, 'cover.hold')).window), 600);
  await s.until(page, () => window.nighttrail.dump().cover === null, null, "Jack's cover lifted");
  assert.ok(jackShown(await s.dump(page)), 'Jack goes on where he was');
  assert.deepStrictEqual(problems, []);
  await context.close();
});
