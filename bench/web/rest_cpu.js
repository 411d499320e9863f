// The CPU the page costs at rest: every process of one chromium summed over
// a few seconds (/proc's user and system ticks), a fresh browser per case so
// nothing else runs in it. Side by side in one run: a blank page, a page
// doing nothing but ask for animation frames, the app on its menu and on the
// board as it rests now (and on the board of a game against the computer's
// Jack, on the people's turn), the same with its frame run at every
// animation frame (the loop as it was), and the board hidden.
//
// Every case is measured over the same stretch of its browser's life, from
// QUIET_AFTER_LAUNCH seconds after the launch. A fresh chromium works for
// itself in its first half minute, whatever its page: about 20 s after the
// launch its own window (unseen in headless, yet composited and read back
// whole on the CPU at every frame) animates its toolbar's profile button for
// half a second, some 0.4 s of a core in all, and it does a little more at
// about 30 s. Measured right after the page came to rest, the board (ready
// some 13 s after the launch) took that in and the blank page did not.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

const TICKS = 100;  // USER_HZ: /proc/<pid>/stat counts CPU time in 1/100 s
const QUIET_AFTER_LAUNCH = 35;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function processes() {
  const all = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = fs.readFileSync(`/proc/${name}/cmdline`, 'utf8');
      all.set(Number(name), { ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]), cmdline });
    } catch (e) {
      // gone meanwhile
    }
  }
  return all;
}

// The CPU ticks of the browser started on `dir` and of all it started.
function browserTicks(dir) {
  const all = processes();
  const root = [...all].find(([, p]) => p.cmdline.includes(`--user-data-dir=${dir}`) && !p.cmdline.includes('--type='));
  if (!root) throw new Error('the browser process was not found');
  const tree = new Set([root[0]]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, p] of all) {
      if (!tree.has(pid) && tree.has(p.ppid)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  return [...tree].reduce((sum, pid) => sum + all.get(pid).ticks, 0);
}

// Per cent of one core over `seconds` once `prepare` has brought the page to
// rest, and how long after the launch that began (later than
// QUIET_AFTER_LAUNCH only if `prepare` took that long).
async function measureCase(s, device, seconds, prepare) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'nighttrail-cpu-'));
  const launched = Date.now();
  const context = await s.launchKeeping(dir, device);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await prepare(page);
    await sleep(Math.max(launched + QUIET_AFTER_LAUNCH * 1000 - Date.now(), 1000));
    const before = browserTicks(dir);
    const start = Date.now();
    await sleep(seconds * 1000);
    const used = (browserTicks(dir) - before) / TICKS;
    return { percent: (100 * used) / ((Date.now() - start) / 1000), from: (start - launched) / 1000 };
  } finally {
    await context.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function restCpu(s, url, seconds = 10) {
  const lines = s.scriptLines('full_game.txt');
  const menu = async (page) => {
    await page.goto(url);
    await s.waitForObject(page, 'newGame', { opaque: true });
    await s.until(page, () => window.nighttrail.loop().state === 'resting', null, 'the menu at rest');
  };
  const board = async (page) => {
    await menu(page);
    await s.playScript(page, 'full_game.txt', { end: lines.indexOf('tap @hud.detective1') });
    await s.until(page, () => window.nighttrail.loop().state === 'resting', null, 'the board at rest');
  };
  // A Hidden Jack game against the computer's strong Jack, once he has made
  // his first turn: the board on the people's (the detectives') turn, still.
  const againstComputer = async (page) => {
    await menu(page);
    await s.againstComputerJack(page);
    await s.until(page, () => window.nighttrail.events().some((e) => e.event === 'toggleCurrentPlayer'), null,
      "the end of the computer's first turn", 120000);
    await s.until(page, () => window.nighttrail.loop().state === 'resting', null, 'the board at rest on the people\'s turn');
  };
  // The app's frame at every animation frame, whatever it says, as the loop was.
  const everyFrame = (prepare) => async (page) => {
    await prepare(page);
    await page.evaluate(() => {
      const f = () => {
        Module._nt_web_frame();
        requestAnimationFrame(f);
      };
      requestAnimationFrame(f);
    });
  };
  const cases = [
    ['a blank page', async (page) => page.goto('about:blank')],
    ['a page asking for every animation frame, nothing else', async (page) => {
      await page.goto('about:blank');
      await page.evaluate(() => {
        const f = () => requestAnimationFrame(f);
        f();
      });
    }],
    ['the menu, resting', menu],
    ['the board, resting', board],
    ["the board against the computer's Jack, resting on the detectives' turn", againstComputer],
    ['the menu, its frame at every animation frame (the loop as it was)', everyFrame(menu)],
    ['the board, its frame at every animation frame (the loop as it was)', everyFrame(board)],
    ['the board, hidden', async (page) => {
      await board(page);
      await s.setHidden(page, true);
    }],
  ];
  console.log(`CPU at rest, all of chromium's processes summed over ${seconds} s from ${QUIET_AFTER_LAUNCH} s after` +
    ` the launch (phone viewport, a fresh browser each):`);
  const figures = {};
  for (const [what, prepare] of cases) {
    const { percent, from } = await measureCase(s, s.PHONE, seconds, prepare);
    figures[what] = percent;
    const late = from > QUIET_AFTER_LAUNCH + 1.5 ? ` (from ${from.toFixed(0)} s: not side by side with the others)` : '';
    console.log(`  ${what}: ${percent.toFixed(2)}% of a core${late}`);
  }
  const blank = figures['a blank page'];
  for (const what of ['the menu, resting', 'the board, resting',
    "the board against the computer's Jack, resting on the detectives' turn"]) {
    const more = figures[what] - blank;
    console.log(`  ${what} beside the blank page: ${more < 0 ? '' : '+'}${more.toFixed(2)}% (goal: at most +0.5%)`);
  }
}

module.exports = { restCpu };
