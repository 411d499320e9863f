#include "backend/web/resource_fetch.h"

#include <emscripten.h>

namespace nt::backend::web {

namespace {

// The page keeps Module.ntFetch: the files asked for and the indices of those
// that came and were not yet taken. Three at a time keep the connection busy
// and the page's thread free between them.
EM_JS(void, nt_fetch_resources, (const char* url, const char* folder, const char* list), {
  const from = UTF8ToString(url);
  const into = UTF8ToString(folder);
  const files = UTF8ToString(list).split('\n').filter((f) => f);
  const state = Module.ntFetch = { files: files, arrived: [], count: 0, done: false };
  let next = 0;
  const one = async () => {
    while (next < files.length) {
      const i = next++;
      for (let wait = 500;; wait = Math.min(wait * 2, 8000)) {
        try {
          const response = await fetch(from + files[i]);
          if (!response.ok) throw new Error('HTTP ' + response.status);
          const bytes = new Uint8Array(await response.arrayBuffer());
          const path = into + '/' + files[i];
          FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
          FS.writeFile(path, bytes);
          state.arrived.push(i);
          state.count++;
          // A page at rest takes it in its next frame.
          if (Module.ntWake) Module.ntWake();
          break;
        } catch (e) {
          await new Promise((resolve) => setTimeout(resolve, wait));
        }
      }
    }
  };
  Promise.all([one(), one(), one()]).then(() => {
    state.done = true;
    // A first visit fetched them before the service worker took the page
    // over: it is asked to keep whatever it did not see go by.
    if (navigator.serviceWorker) {
      navigator.serviceWorker.ready.then((r) => r.active && r.active.postMessage({ type: 'keepLater' }));
    }
  });
});

EM_JS(int, nt_next_fetched_resource, (), {
  const state = Module.ntFetch;
  return state && state.arrived.length ? state.arrived.shift() : -1;
});

std::vector<std::string> asked;

}  // namespace

void fetchResources(const std::string& url, const std::string& folder, const std::vector<std::string>& files) {
  asked = files;
  std::string list;
  for (const auto& f : files) list += f + "\n";
  nt_fetch_resources(url.c_str(), folder.c_str(), list.c_str());
}

std::vector<std::string> takeFetchedResources() {
  std::vector<std::string> out;
  for (int i = nt_next_fetched_resource(); i >= 0; i = nt_next_fetched_resource())
    if (static_cast<std::size_t>(i) < asked.size()) out.push_back(asked[i]);
  return out;
}

}  // namespace nt::backend::web
