// The CPU the page costs at rest: every process of one chromium summed over
// a few seconds (/proc's user and system ticks), a fresh browser per case so
// nothing else runs in it. Side by side in one run: a blank page, a page
// doing nothing but ask for animation frames, the app on its menu and on the
// board as it rests now, the same with its frame run at every animation
// frame (the loop as it was), and the board hidden and frozen.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

const TICKS = 100;  // USER_HZ: /proc/<pid>/stat counts CPU time in 1/100 s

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

// Per cent of one core over `seconds`, once `prepare` has brought the page to rest.
async function measureCase(s, device, seconds, prepare) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'nighttrail-cpu-'));
  const context = await s.launchKeeping(dir, device);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await prepare(page);
    await new Promise((r) => setTimeout(r, 1000));
    const before = browserTicks(dir);
    const start = Date.now();
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const used = (browserTicks(dir) - before) / TICKS;
    return (100 * used) / ((Date.now() - start) / 1000);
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
    ['the menu, its frame at every animation frame (the loop as it was)', everyFrame(menu)],
    ['the board, its frame at every animation frame (the loop as it was)', everyFrame(board)],
    ['the board, hidden', async (page) => {
      await board(page);
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
      });
    }],
  ];
  console.log(`CPU at rest, all of chromium's processes summed over ${seconds} s (phone viewport, a fresh browser each):`);
  const figures = {};
  for (const [what, prepare] of cases) {
    figures[what] = await measureCase(s, s.PHONE, seconds, prepare);
    console.log(`  ${what}: ${figures[what].toFixed(2)}% of a core`);
  }
  const blank = figures['a blank page'];
  for (const what of ['the menu, resting', 'the board, resting']) {
    console.log(`  ${what} beside the blank page: +${(figures[what] - blank).toFixed(2)}% (goal: at most +0.5%)`);
  }
}

module.exports = { restCpu };
