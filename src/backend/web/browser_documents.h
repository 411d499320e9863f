#pragma once
// The saved games in a browser: the documents folder is backed by the
// page's IndexedDB. It is loaded once before the app starts and written
// back after every save; writes are queued so two never overlap.
#include <string>

namespace nt::backend::web {

// Mounts the folder and starts loading what an earlier visit stored.
void mountDocuments(const std::string& folder);
// True once the stored files are in the folder (or nothing was stored).
bool documentsLoaded();
// Writes the folder back to IndexedDB, after the running write if there is one.
void syncDocuments();

}  // namespace nt::backend::web
