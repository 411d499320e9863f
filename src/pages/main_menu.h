/*
 * Declares the factory of the menu scene, which the caller then owns.
 */
#pragma once
#include "pages/pages.h"

namespace nt::pages {

std::unique_ptr<Scene> makeMainMenu(const PageContext& context);

}  // namespace nt::pages
