/*
 * Keeps a folder of Emscripten's in-memory file system in step with IndexedDB through IDBFS.
 * Mounting starts an asynchronous read, and sync requests are dropped until it ends. After that a
 * request either starts a write or marks one to follow, and promises waiting for idle resolve once
 * neither is left.
 */
#include "backend/web/browser_documents.h"

#include <emscripten.h>

// The state lives on Module so the page's own script can wait for the last
// write before another tab takes over (Module.ntDocumentsIdle()).
EM_JS(void, nt_mount_documents, (const char* folder), {
  const path = UTF8ToString(folder);
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  Module.ntDocuments = {loaded : false, running : false, again : false, waiters : []};
  const d = Module.ntDocuments;
  const settle = function() {
    if (d.running || d.again) return;
    const w = d.waiters;
    d.waiters = [];
    w.forEach(function(f) { f(); });
  };
  d.write = function() {
    if (d.running) {
      // A flag, not a count: three saves during one write lead to a single further write, which
      // stores the folder as it is by then.
      d.again = true;
      return;
    }
    d.running = true;
    FS.syncfs(false, function(err) {
      d.running = false;
      if (err) console.warn('nighttrail: the saved game could not be stored: ' + err);
      if (d.again) {
        d.again = false;
        d.write();
      } else {
        settle();
      }
    });
  };
  Module.ntDocumentsIdle = function() {
    return new Promise(function(resolve) {
      d.waiters.push(resolve);
      settle();
    });
  };
  FS.syncfs(true, function(err) {
    if (err) console.warn('nighttrail: the saved games could not be read: ' + err);
    d.loaded = true;
  });
});

EM_JS(int, nt_documents_loaded, (), { return Module.ntDocuments && Module.ntDocuments.loaded ? 1 : 0; });

// Before the load ends the folder does not yet hold the stored files, and writing it out would
// delete them from IndexedDB.
EM_JS(void, nt_sync_documents, (), {
  if (Module.ntDocuments && Module.ntDocuments.loaded) Module.ntDocuments.write();
});

namespace nt::backend::web {

void mountDocuments(const std::string& folder) { nt_mount_documents(folder.c_str()); }
bool documentsLoaded() { return nt_documents_loaded() != 0; }
void syncDocuments() { nt_sync_documents(); }

}  // namespace nt::backend::web
