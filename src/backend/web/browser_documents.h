#pragma once
// The saved games in a browser: the documents folder is backed by the
// page's IndexedDB. It is loaded once before the app starts and written
// through at every save, in the same task, so nothing waits to be written
// when the page is hidden, frozen or closed.
#include <string>

namespace nt::backend::web {

// Mounts the folder and starts loading what an earlier visit stored.
void mountDocuments(const std::string& folder);
// True once the stored files are in the folder (or nothing was stored).
bool documentsLoaded();
// Hands what changed in the folder to IndexedDB now, after the writes before it.
void syncDocuments();

}  // namespace nt::backend::web
