#include "backend/web/browser_documents.h"

#include <emscripten.h>

// The folder is loaded once by Emscripten's IDBFS. Writes do not go through
// IDBFS's syncfs, which first reads back what is stored and writes only in a
// later task: a page hidden and frozen, or closed, in between kept the old
// game. Each change is instead handed to IndexedDB in the task that saved
// it, in IDBFS's own layout (so the next load reads it as before), as one
// transaction committed at once. IndexedDB applies the transactions of one
// store in the order they were made, so a save made while an earlier one is
// still being written needs no queue of its own and lands after it.
//
// The state lives on Module so the page's own script can wait for the last
// write before another tab takes over (Module.ntDocumentsIdle()).
EM_JS(void, nt_mount_documents, (const char* folder), {
  const path = UTF8ToString(folder);
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  const STORE = 'FILE_DATA';  // IDBFS's store, in its database named by the folder
  const d = Module.ntDocuments = {loaded : false, db : null, writing : 0, stored : new Map(), waiters : []};
  const settle = function() {
    if (d.writing) return;
    const w = d.waiters;
    d.waiters = [];
    w.forEach(function(f) { f(); });
  };
  const files = function() {
    const found = new Map();
    for (const name of FS.readdir(path)) {
      const full = path + '/' + name;
      const stat = FS.stat(full);
      if (FS.isFile(stat.mode)) found.set(full, {stat : stat, contents : FS.readFile(full)});
    }
    return found;
  };
  const same = function(a, b) {
    if (!a || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i)
      if (a[i] !== b[i]) return false;
    return true;
  };
  d.write = function() {
    if (!d.db) return;
    const now = files();
    let tx;
    try {
      tx = d.db.transaction([STORE], 'readwrite');
    } catch (e) {
      console.warn('nighttrail: the saved game could not be stored: ' + e);
      return;
    }
    const store = tx.objectStore(STORE);
    let changed = false;
    now.forEach(function(f, full) {
      if (same(d.stored.get(full), f.contents)) return;
      store.put({timestamp : f.stat.mtime, mode : f.stat.mode, contents : f.contents}, full);
      d.stored.set(full, f.contents);
      changed = true;
    });
    d.stored.forEach(function(contents, full) {
      if (now.has(full)) return;
      store.delete(full);
      d.stored.delete(full);
      changed = true;
    });
    if (!changed) return;
    ++d.writing;
    const done = function(problem) {
      if (problem) {
        console.warn('nighttrail: the saved game could not be stored: ' + problem);
        // Not known what is stored now: the next write writes every file.
        d.stored.clear();
      }
      --d.writing;
      settle();
    };
    tx.oncomplete = function() { done(null); };
    tx.onabort = function() { done(tx.error || 'aborted'); };
    // Committed now, not once the page next runs: a page frozen or closed
    // right after a save still keeps it.
    if (tx.commit) tx.commit();
  };
  Module.ntDocumentsIdle = function() {
    return new Promise(function(resolve) {
      d.waiters.push(resolve);
      settle();
    });
  };
  FS.syncfs(true, function(err) {
    if (err) console.warn('nighttrail: the saved games could not be read: ' + err);
    files().forEach(function(f, full) { d.stored.set(full, f.contents); });
    // The database IDBFS just opened (or made), kept open for the writes.
    const open = indexedDB.open(path);
    open.onsuccess = function() {
      d.db = open.result;
      d.loaded = true;
    };
    open.onerror = function() {
      console.warn('nighttrail: the saved games will not be kept: ' + open.error);
      d.loaded = true;
    };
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
