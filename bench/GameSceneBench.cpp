// Whole-frame CPU cost of the game scene as the player has it, against a bare SDL loop that
// draws the same draw list (the scene's own pictures, rectangles and texts) with plain SDL calls
// into the same kind of target, side by side in one run. Two moments of play: a level on screen
// with the answer being typed (the caret blinks), and the answer banner of a kill streak running
// over it (tweens every frame, the full-screen backdrop). The engine presents only the frames
// that differ from the last; a third measurement keeps something moving on every frame (the
// level counter's panel fading), so that each frame is drawn, as the bare loop does. Target: <= 1.3x.
//
//   GameSceneBench              headless surface, and a window too when DISPLAY is set
//   GameSceneBench --frames N   frames per measurement (default 600)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BareLoop.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/ScreenWalker.hpp"
#include "platform/ui/UiTweens.hpp"

using namespace unveil;
using namespace unveil::bench;

namespace {

constexpr int kBannerFrames = 165;  // a banner's 2.75 s at 60 frames a second

// A returning player on level 3 with one cover paid, typing the answer.
bool openLevel(Engine& engine) {
  std::vector<std::string> errors;
  if (!engine.registerSceneFiles({"GameScene"}, errors)) {
    std::printf("the game scene does not load: %s\n", errors.front().c_str());
    return false;
  }
  PlayerStore& store = engine.store();
  store.setInt("CurrentIP", 120);
  store.setInt("CurrentKeys", 5);
  store.setInt("CurrentData", 2);
  store.setString("Pname", "Ayla");
  store.setString("TutFirst", "HIDE");
  engine.world().loadScene("GameScene");
  engine.frame(1.0 / 60);
  engine.advance(2.0);  // the start-up calls have run (the header, the game scene's music hooks)
  ScreenObject* field = engine.world().find("PlayerAnswerText", true);
  if (!field) return false;
  field->get<InputField>()->activate();
  field->get<InputField>()->setText("POSEI");
  engine.frame(1.0 / 60);
  return true;
}

void startBanner(Engine& engine) {
  if (auto* banner = engine.world().findComponent<game::CorrectAnswerController>(true)) banner->PlayAnimation_New(3);
}

struct Moment {
  const char* name;
  bool banner;
  bool everyFrame;
};

// The level counter's panel fades a little over the whole measurement: every frame differs from
// the last.
void keepMoving(Engine& engine, int frames) {
  ScreenObject* panel = engine.world().find("CurrentLevelPanel", true);
  if (!panel) return;
  TweenOptions linear;
  linear.ease = Ease::Linear;
  tweenAlpha(*panel->get<Image>(), 0.5f, (frames + 60) / 60.0, linear);
}

void frameCost(bool window, int frames) {
  for (const Moment& moment : {Moment{"level on screen, answer being typed", false, false},
                               Moment{"kill-streak banner over the level", true, false},
                               Moment{"level on screen, every frame drawn", false, true}}) {
    EngineSide side;
    {
      Engine engine(frameBenchConfig(window));
      if (window && !engine.renderer().window()) {
        std::printf("window: could not open one, skipped\n");
        return;
      }
      if (!openLevel(engine)) return;
      if (moment.banner) {
        startBanner(engine);
        engine.advance(1.0);  // the picture fully in
      }
      if (moment.everyFrame) keepMoving(engine, frames);
      side = measureEngine(engine, frames, [&](int n) {
        if (moment.banner && n % kBannerFrames == 0) startBanner(engine);
      });
    }

    const Cost bareCost = measureBareLoop(window, side, frames);
    const std::string target =
        window ? "window under $DISPLAY, backend " + side.backend : "headless software surface 540x960";
    reportCosts(target + ": " + moment.name, side, bareCost, frames);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  if (argc >= 3 && std::strcmp(argv[1], "--frames") == 0) frames = std::max(10, std::atoi(argv[2]));
  frameCost(false, frames);
  if (std::getenv("DISPLAY"))
    frameCost(true, frames);
  else
    std::printf("no DISPLAY: window measurements skipped (run under xvfb-run for them)\n");
  return 0;
}
