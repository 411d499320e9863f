// Starts the app on this page: the service worker for offline use, one tab
// at a time over the saved games, and window.nighttrail for tests and tools.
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

  // One tab writes the saved games. A new tab says hello; the tab running
  // stops, writes out its last save and answers; the new one then loads the
  // saved games and plays on from there. The older tab offers to take over
  // again, which reloads it and so makes it the newest.
  const me = Date.now() + '-' + Math.random().toString(36).slice(2);
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel('nighttrail') : null;
  let running = false;  // this tab loaded the app
  let ready = false;  // and its runtime is up
  let released = false;
  const release = async () => {
    if (released) return;
    released = true;
    // Said at once, so the new tab waits for the last write however long it takes.
    channel.postMessage({ type: 'releasing', from: me });
    if (ready) {
      Module._nt_web_release();
      if (Module.ntDocumentsIdle) await Module.ntDocumentsIdle();
    }
    show('elsewhere', true);
    channel.postMessage({ type: 'released', from: me });
  };
  const start = () => {
    if (released) return;
    running = true;
    const script = document.createElement('script');
    script.src = 'nighttrail.js';
    document.body.appendChild(script);
  };
  if (channel) {
    let waiting = null;
    let noAnswer = null;
    channel.onmessage = (e) => {
      const m = e.data || {};
      if (m.from === me) return;
      if (m.type === 'hello') release();
      // A tab is there and stopping: wait for its last write, with no time limit.
      if (m.type === 'releasing' && noAnswer) {
        clearTimeout(noAnswer);
        noAnswer = null;
      }
      if (m.type === 'released' && waiting) waiting();
    };
    // Nobody there when no tab says it is stopping within 400 ms.
    new Promise((resolve) => {
      waiting = resolve;
      noAnswer = setTimeout(resolve, 400);
    }).then(() => {
      waiting = null;
      start();
    });
    channel.postMessage({ type: 'hello', from: me });
  } else {
    start();
  }
  document.getElementById('play-here').addEventListener('click', () => location.reload());

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    ntFailed: () => show('failed', true),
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
  };
})();
