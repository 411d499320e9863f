#include "app/web/page_loop.h"

#include <emscripten.h>

// Module.ntLoop is the loop's state: window.nighttrail.loop() reads it.
EM_JS(void, nt_start_page_loop, (), {
  const loop = Module.ntLoop = {raf : 0, timer : 0, resting : false, paused : false, stopped : false};
  const frame = function() {
    loop.raf = 0;
    if (loop.paused || loop.stopped) return;
    if (loop.resting) {
      loop.resting = false;
      Module['_nt_web_wake']();
    }
    const next = Module['_nt_web_frame']();
    if (next === -2) {
      loop.stopped = true;
    } else if (next === 0) {
      loop.raf = requestAnimationFrame(frame);
    } else {
      loop.resting = true;
      if (next > 0) loop.timer = setTimeout(Module.ntWake, next);
    }
  };
  // The first event or due timer after a rest asks for the next frame, which
  // makes up the steps of the rest and then runs as any other. From inside
  // SDL's own event handling nothing more is done than asking.
  Module.ntWake = function() {
    if (!loop.resting || loop.raf || loop.paused || loop.stopped) return;
    clearTimeout(loop.timer);
    loop.timer = 0;
    loop.raf = requestAnimationFrame(frame);
  };
  // Hidden, left or frozen: no frames and no timers, once what is private
  // is put away. The saved games need nothing here: each save was handed to
  // the page's storage when made.
  const pause = function() {
    if (loop.paused) return;
    Module['_nt_web_leave_screen']();
    loop.paused = true;
    cancelAnimationFrame(loop.raf);
    clearTimeout(loop.timer);
    loop.raf = loop.timer = 0;
    loop.resting = false;
  };
  const goOn = function() {
    if (!loop.paused || document.visibilityState === 'hidden') return;
    loop.paused = false;
    if (loop.stopped) return;
    Module['_nt_web_restart']();
    loop.raf = requestAnimationFrame(frame);
  };
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') {
      pause();
    } else {
      goOn();
    }
  });
  window.addEventListener('pagehide', pause);
  window.addEventListener('pageshow', goOn);
  document.addEventListener('freeze', pause);
  document.addEventListener('resume', goOn);
  if (document.visibilityState === 'hidden') {
    loop.paused = true;
  } else {
    loop.raf = requestAnimationFrame(frame);
  }
});

namespace nt::app::web {

void startPageLoop() { nt_start_page_loop(); }

}  // namespace nt::app::web
