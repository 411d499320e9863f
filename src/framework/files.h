#pragma once
// The app's two base directories: the read-only resources shipped with the
// app, and the per-user documents directory where saved games live.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace nt {

enum class Directory { Resource, Documents };

class Files {
 public:
  Files(std::filesystem::path resourceDir, std::filesystem::path documentsDir)
      : resource_(std::move(resourceDir)), documents_(std::move(documentsDir)) {}

  const std::filesystem::path& resourceDir() const { return resource_; }
  const std::filesystem::path& documentsDir() const { return documents_; }

  // The full path of a file name inside one of the directories, or nothing
  // when the name would leave that directory (absolute paths, "..", empty).
  std::optional<std::filesystem::path> resolve(const std::string& name, Directory dir) const;

  // Told after a file in the documents directory was written or removed, so
  // a platform that also keeps the folder elsewhere (a browser's IndexedDB)
  // can write the change through.
  using ChangedHook = std::function<void()>;
  void setDocumentsChangedHook(ChangedHook hook) { documentsChanged_ = std::move(hook); }
  void documentsChanged() const {
    if (documentsChanged_) documentsChanged_();
  }

 private:
  std::filesystem::path resource_;
  std::filesystem::path documents_;
  ChangedHook documentsChanged_;
};

}  // namespace nt
