/*
 * Registers a factory under each scene name. Each lambda copies the context, but the runtime
 * inside is a reference and must outlive the factories.
 */
#include "pages/pages.h"

#include "pages/board_scene.h"
#include "pages/main_menu.h"

namespace nt::pages {

void registerPages(const PageContext& context) {
  auto& scenes = context.runtime.scenes();
  scenes.registerScene("mainmenu", [context] { return makeMainMenu(context); });
  scenes.registerScene("mainboard", [context] { return makeGameBoard(context); });
  scenes.registerScene("replay", [context] { return makeReplayBoard(context); });
}

}  // namespace nt::pages
