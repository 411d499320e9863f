#pragma once
// Resource files a page fetches after it has started: the board's packed
// tiles, which would otherwise hold back the menu's first frame. Each is
// fetched from the page's own folder (the service worker keeps them for
// offline use), put at its place under the resources, and reported once it
// is there (waking a page at rest); a fetch that fails is tried again, less
// and less often.
#include <string>
#include <vector>

namespace nt::backend::web {

// Starts fetching, a few at a time in the order given, the files at `url`
// + each path into `folder` / that path.
void fetchResources(const std::string& url, const std::string& folder, const std::vector<std::string>& files);
// The files that have come since this was last asked.
std::vector<std::string> takeFetchedResources();

}  // namespace nt::backend::web
