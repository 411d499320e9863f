#include "app/startup.h"

#include "framework/helper.h"
#include "settings/style.h"

namespace nt::app {

void startUp(Runtime& runtime, const AppServices& services, FirstScene first) {
  // Scene recycling is how the scene manager always works: a scene left is
  // torn down and built anew on the next visit.
  runtime.statusBarHidden = true;
  runtime.backgroundColour = Colour::of(settings::style::kBackground);
  runtime.errors().setHook([&services](const std::string& message) {
    services.logger(nlohmann::json::array({"Handling the unhandled error", message}));
    return true;  // handled: the app goes on
  });
  runtime.setSystemEventHook([&services](const std::string& type) {
    if (type == "applicationExit") services.close();
  });
  const bool saved = first == FirstScene::SavedGameAtOnce &&
                     helper::fileExists(runtime.files(), runtime.build().resumeFileName(), Directory::Documents);
  runtime.errors().run([&] {
    if (saved) {
      runtime.scenes().gotoScene("mainboard", {0, {{"resume", true}, {"atOnce", true}}});
    } else {
      runtime.scenes().gotoScene("mainmenu");
    }
  });
}

}  // namespace nt::app
