#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/core/ScreenObject.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/TempDir.hpp"
#include "platform/ui/Image.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

void writePng(const testing::TempDir& dir, std::string_view relative, int w, int h) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
  const std::string file = dir.write(relative, "");
  IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
}

// Two scenes from files; the second shows one picture and holds another under a hidden panel.
struct TwoScenes {
  testing::TempDir overlay;
  std::unique_ptr<Engine> engine;

  explicit TwoScenes(unsigned pictureWorkers) {
    writePng(overlay, "Art/Backdrop.png", 64, 64);
    writePng(overlay, "Art/Shop.png", 64, 64);
    overlay.write("scenes/Menu.toml", "[[object]]\npath = \"MenuRoot\"\nImage = {}\n");
    overlay.write("scenes/Play.toml",
                  "[[object]]\npath = \"PlayRoot\"\nstretch = true\nImage = { picture = \"Art/Backdrop\" }\n"
                  "[[object]]\npath = \"PlayRoot/Shop\"\nactive = false\nImage = { picture = \"Art/Shop\" }\n");
    EngineConfig config = testing::quietConfig();
    config.resourceRoots = {overlay.path().string()};
    config.headlessRenderEveryFrame = true;
    config.pictureWorkers = pictureWorkers;
    engine = std::make_unique<Engine>(config);
    std::vector<std::string> errors;
    EXPECT_TRUE(engine->registerSceneFiles({"Menu", "Play"}, errors));
    engine->world().loadScene("Menu");
    engine->runFrames(1);
  }
  const std::shared_ptr<Picture>& picture(const char* path) {
    return engine->world().findPath(path)->get<Image>()->picture();
  }
};

// With no worker free to decode the new scene's pictures, real-time frames go on showing the old
// scene; a driven frame does the waiting work itself and changes in that frame, its pictures
// ready for the first draw and the hidden panel's still undecoded.
TEST(SceneChangeTest, TheOldSceneStaysUntilTheNewOnesPicturesAreDecoded) {
  TwoScenes run(0);
  Engine& engine = *run.engine;
  engine.world().loadScene("Play");
  const uint64_t drawn = engine.renderer().presentCount();
  for (int i = 0; i < 5; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(engine.world().activeScene(), "Menu");
  EXPECT_NE(engine.world().find("MenuRoot"), nullptr);
  EXPECT_TRUE(engine.world().sceneLoadPending());
  EXPECT_GE(engine.renderer().presentCount(), drawn);

  engine.runFrames(1);
  EXPECT_EQ(engine.world().activeScene(), "Play");
  EXPECT_EQ(engine.world().find("MenuRoot"), nullptr);
  ASSERT_NE(run.picture("PlayRoot"), nullptr);
  EXPECT_TRUE(run.picture("PlayRoot")->ready());
  ASSERT_NE(run.picture("PlayRoot/Shop"), nullptr);
  EXPECT_EQ(run.picture("PlayRoot/Shop")->width(), 64) << "its size is known from the header";
  EXPECT_FALSE(run.picture("PlayRoot/Shop")->ready()) << "a hidden picture waits until it is shown";
}

// With workers, real-time frames change scene on their own once the pictures are decoded: every
// frame until then still has the old scene, and the new one's shown picture is ready by its first.
TEST(SceneChangeTest, RealTimeFramesChangeOnceTheWorkersAreDone) {
  TwoScenes run(2);
  Engine& engine = *run.engine;
  engine.world().loadScene("Play");
  long frames = 0;
  // Real work on other threads: bounded by frames, not by time.
  while (engine.world().activeScene() == "Menu" && frames < 10'000'000) {
    EXPECT_NE(engine.world().find("MenuRoot"), nullptr);
    engine.frame(1.0 / 60);
    ++frames;
  }
  ASSERT_EQ(engine.world().activeScene(), "Play");
  ASSERT_NE(run.picture("PlayRoot"), nullptr);
  EXPECT_TRUE(run.picture("PlayRoot")->ready());
  EXPECT_FALSE(engine.world().sceneLoadPending());
}

}  // namespace
}  // namespace unveil
