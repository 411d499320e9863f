// Starts the app on this page: the service worker for offline use, one tab
// at a time over the saved games, the screen kept awake while a game is in
// play, and window.nighttrail for tests and tools.
(function () {
  'use strict';
  const canvas = document.getElementById('canvas');
  const show = (id, on) => document.getElementById(id).classList.toggle('hidden', !on);

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('nighttrail: no offline copy: ' + e));
  }

  // No page zoom, scrolling or long-press menu over the app.
  for (const type of ['contextmenu', 'gesturestart', 'selectstart', 'dragstart']) {
    canvas.addEventListener(type, (e) => e.preventDefault());
  }
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  // The screen stays on while the app says a game is in play (a phone lying
  // beside the board for minutes would dim and lock). The browser lets the
  // lock go whenever the page is hidden; it is asked for again once shown.
  const awake = { wanted: false, lock: null, asking: false };
  const holdScreen = async () => {
    if (!('wakeLock' in navigator) || awake.asking) return;
    const want = awake.wanted && document.visibilityState === 'visible';
    if (want && !awake.lock) {
      awake.asking = true;
      try {
        const lock = await navigator.wakeLock.request('screen');
        lock.addEventListener('release', () => {
          if (awake.lock === lock) awake.lock = null;
        });
        awake.lock = lock;
      } catch (e) {
        // Refused (no permission, a battery saver): the game goes on as before.
      }
      awake.asking = false;
      // The game may have ended, or the page gone, while the lock was asked for.
      holdScreen();
    } else if (!want && awake.lock) {
      const lock = awake.lock;
      awake.lock = null;
      lock.release().catch(() => {});
    }
  };
  document.addEventListener('visibilitychange', holdScreen);

  // One tab writes the saved games. A new tab says hello; the tab running
  // stops, writes out its last save and answers; the new one then loads the
  // saved games and plays on from there. The older tab offers to take over
  // again, which reloads it and so makes it the newest: it then goes back
  // into the game where the other left it, without replaying its night.
  // The running tab holds a Web Lock of that name: a tab that finds it free
  // knows at once that nobody is there and starts without the hello. Where
  // the browser has no locks, nobody is there when no tab says it is
  // stopping within 400 ms.
  const me = Date.now() + '-' + Math.random().toString(36).slice(2);
  const NAME = 'nighttrail';
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel(NAME) : null;
  const locks = channel && navigator.locks && typeof navigator.locks.request === 'function' ? navigator.locks : null;
  const PLAY_HERE = 'nighttrail-play-here';
  const playingHere = sessionStorage.getItem(PLAY_HERE) === '1';
  sessionStorage.removeItem(PLAY_HERE);
  let running = false;  // this tab loaded the app
  let ready = false;  // and its runtime is up
  let released = false;
  let letGo = () => {};  // gives up this tab's lock, once it holds it
  // Holds the lock from when it is granted until this tab stops (a lock
  // granted after that is given back at once).
  const hold = (lock) => new Promise((resolve) => {
    letGo = resolve;
    if (released || !lock) resolve();
  });
  const release = async () => {
    if (released) return;
    released = true;
    const inGame = awake.wanted;
    // Said at once, so the new tab waits for the last write however long it takes.
    channel.postMessage({ type: 'releasing', from: me });
    if (ready) {
      Module._nt_web_release();
      if (Module.ntDocumentsIdle) await Module.ntDocumentsIdle();
    }
    show('elsewhere', true);
    channel.postMessage({ type: 'released', from: me, inGame });
    letGo();
  };
  const start = (otherInGame) => {
    if (released || running) return;
    running = true;
    Module.ntResumeAtOnce = playingHere && otherInGame;
    const script = document.createElement('script');
    script.src = 'nighttrail.js';
    document.body.appendChild(script);
  };
  // A hello is answered from the start, even before this tab knows whether
  // it may play: the newest tab always wins.
  let waiting = null;
  let noAnswer = null;
  if (channel) {
    channel.onmessage = (e) => {
      const m = e.data || {};
      if (m.from === me) return;
      if (m.type === 'hello') release();
      // A tab is there and stopping: wait for its last write, with no time limit.
      if (m.type === 'releasing' && noAnswer) {
        clearTimeout(noAnswer);
        noAnswer = null;
      }
      if (m.type === 'released' && waiting) waiting(!!m.inGame);
    };
  }
  // Another tab may be running: it is asked to stop, and this one starts
  // once it has (or when none answers).
  const askToStop = () => {
    new Promise((resolve) => {
      waiting = resolve;
      noAnswer = setTimeout(() => resolve(false), 400);
    }).then((otherInGame) => {
      waiting = null;
      start(otherInGame);
      // The lock is this tab's once the other has let it go, for the next tab to find held.
      if (locks) locks.request(NAME, hold).catch(() => {});
    });
    channel.postMessage({ type: 'hello', from: me });
  };
  if (locks) {
    locks.request(NAME, { ifAvailable: true }, (lock) => {
      if (!lock) {
        askToStop();
        return null;
      }
      start(false);
      return hold(lock);
    }).catch(() => {
      // Locks refused (a sandboxed frame): as where there are none.
      if (!running && !waiting) askToStop();
    });
  } else if (channel) {
    askToStop();
  } else {
    start(false);
  }
  document.getElementById('play-here').addEventListener('click', () => {
    sessionStorage.setItem(PLAY_HERE, '1');
    location.reload();
  });

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    ntFailed: () => show('failed', true),
    ntKeepAwake: (on) => {
      awake.wanted = on;
      holdScreen();
    },
    onRuntimeInitialized: () => {
      ready = true;
      // A newer tab said hello while this one was still loading: it must not
      // write the saved games, not even once.
      if (released) Module._nt_web_release();
    },
  };

  const readText = (fn) => Module.UTF8ToString(fn());
  window.nighttrail = {
    // Every shown object that takes taps: names, bounds in content units and
    // in the canvas's own pixels (canvas.width by canvas.height). Null until
    // the app runs.
    dump: () => (ready ? JSON.parse(readText(Module._nt_web_dump)) : null),
    // The game controller's events so far, one object per event.
    events: () =>
      ready
        ? readText(Module._nt_web_events).split('\n').filter((l) => l).map((l) => JSON.parse(l))
        : [],
    // What the page's loop is doing ("frames", "resting", "paused" or
    // "stopped") and whether the screen is asked to stay on and is.
    loop: () => {
      const l = Module.ntLoop;
      const state = !l ? 'starting' : l.stopped ? 'stopped' : l.paused ? 'paused' : l.resting ? 'resting' : 'frames';
      return { state, screenWanted: awake.wanted, screenHeld: awake.lock !== null };
    },
  };
})();
