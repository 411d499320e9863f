#pragma once
// The display object of a name anywhere under a root, as scripts find them.
#include <string>

#include "framework/display_object.h"

namespace nt::test {

inline DisplayObject* findNamed(DisplayObject& root, const std::string& name) {
  if (root.name == name) return &root;
  if (auto group = dynamic_cast<Group*>(&root))
    for (const auto& child : group->children())
      if (auto found = findNamed(*child, name)) return found;
  return nullptr;
}

}  // namespace nt::test
