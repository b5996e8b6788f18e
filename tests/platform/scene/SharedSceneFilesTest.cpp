// What scene files share: included template files, named colours and text styles, and the
// nine-slice margins listed with the pictures, all read through the resources.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ScreenObject.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/resources/TempDir.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

using ::testing::ElementsAre;

// A use fills {tint} and {label} from its "with" values, and {name} from the last part of its own
// path. A use at "Buy" thus gives an Image on "Buy" itself, since "." is the using object, and a
// RichText on "Buy/BuyLabel". The caption style names its colour, so one lookup leads to another:
// caption, then cream, then #f4efe2.
constexpr const char* kButtons = R"(# Shared by every screen.
colors = { gold = "#f6d27a", cream = "#f4efe2" }

[styles]
caption = { fontSize = 44, bold = true, color = "cream" }

[[template]]
name = "Pill"
[[template.object]]
path = "."
Image = { picture = "UI/Pill", color = "{tint}" }
[[template.object]]
path = "{name}Label"
RichText = { style = "caption", text = "{label}" }
)";

// Each test writes its scenes into a temporary folder, reads them through read(), and then
// inspects the description with value() or builds it in the engine's world. Buttons.toml is in
// place before the test body starts, so a scene may include it at once.
class SharedSceneFilesTest : public testing::EngineTest {
 protected:
  SharedSceneFilesTest() { shipped.write("scenes/common/Buttons.toml", kButtons); }

  // The scene as the library reads it from the roots, overlay first.
  const SceneDescription* read(const std::string& scene, std::vector<std::string> roots = {}) {
    // The shipped folder goes last because earlier roots win; a test's overlay passed in "roots"
    // therefore hides shipped files of the same name.
    roots.push_back(shipped.path().string());
    // Resources and library are made afresh on each call, so a file rewritten between two calls is
    // read anew. A description from an earlier read() must not be used after this, as the library
    // that gave it is replaced.
    resources = std::make_unique<Resources>(roots, engine->log(), nullptr);
    library = std::make_unique<SceneLibrary>(engine->components(), *resources, engine->log());
    // Cleared so that a test matching the whole list sees the errors of this call alone.
    errors.clear();
    return library->description(scene, errors);
  }
  // The value the scene gives Class.field on the object at `path`; "-" when none.
  static std::string value(const SceneDescription& d, std::string_view path, std::string_view className,
                           std::string_view field) {
    // An unknown path, class or field gives the same "-". It can't be mistaken for a string value,
    // because toText() puts strings in quotes: a colour comes back as "\"#f6d27a\"", a number as
    // plain 44.
    const SceneDescription::Object* o = d.object(path);
    if (!o) return "-";
    for (const auto& c : o->components) {
      if (c.declaration->name != className) continue;
      for (const auto& [key, v] : c.values) {
        if (key == field) return v.toText();
      }
    }
    return "-";
  }

  // Members are destroyed in reverse order, so the library goes before the resources it was built
  // on, and both go before the folder they read.
  testing::TempDir shipped;
  std::unique_ptr<Resources> resources;
  std::unique_ptr<SceneLibrary> library;
  std::vector<std::string> errors;
};

TEST_F(SharedSceneFilesTest, ATemplateInAnIncludedFileServesTwoScenes) {
  shipped.write("scenes/Shop.toml", R"(include = ["common/Buttons.toml"]
[[object]]
path = "Buy"
use = "Pill"
with = { tint = "gold", label = "Buy" }
)");
  shipped.write("scenes/Menu.toml", R"(include = ["common/Buttons.toml"]
[[object]]
path = "Play"
use = "Pill"
with = { tint = "#102030", label = "Play" }
RichText = {}
)");
  const SceneDescription* shop = read("Shop");
  ASSERT_TRUE(shop) << errors.front();
  // The name "gold" arrives through {tint}, so the placeholder has to be filled in before colour
  // names are looked up.
  EXPECT_EQ(value(*shop, "Buy", "Image", "color"), "\"#f6d27a\"");
  EXPECT_EQ(value(*shop, "Buy/BuyLabel", "RichText", "text"), "\"Buy\"");
  EXPECT_EQ(value(*shop, "Buy/BuyLabel", "RichText", "color"), "\"#f4efe2\"") << "the style's colour, by name";
  EXPECT_EQ(value(*shop, "Buy/BuyLabel", "RichText", "fontSize"), "44");
  // The scene's own file comes first, then what it includes.
  EXPECT_THAT(shop->files, ElementsAre("scenes/Shop.toml", "scenes/common/Buttons.toml"));
  // Asked of the same library instead of through read(), which would replace the library while
  // "shop" is still needed below.
  const SceneDescription* menu = library->description("Menu", errors);
  ASSERT_TRUE(menu) << errors.front();
  EXPECT_EQ(value(*menu, "Play", "Image", "color"), "\"#102030\"");
  EXPECT_EQ(value(*menu, "Play/PlayLabel", "RichText", "bold"), "true");

  // Built, the style's fields are the label's and its own text stays over them.
  world().registerScene("Shop", [&](World& w) { library->instantiate(*shop, w); });
  // Loading runs the function registered above. It holds "shop" by reference, so it has to run
  // while this test is still on the stack.
  world().loadScene("Shop");
  frames(1);
  const RichText* label = world().findPath("Buy/BuyLabel")->get<RichText>();
  EXPECT_EQ(label->text(), "Buy");
  EXPECT_EQ(label->fontSize(), 44);
  EXPECT_EQ(label->color(), Color::hex("#f4efe2"));
  EXPECT_EQ(world().findPath("Buy")->get<Image>()->color(), Color::hex("#f6d27a"));
}

// A component's own field wins over its style's; a colour list takes names too.
TEST_F(SharedSceneFilesTest, AComponentsOwnFieldsLieOverItsStyle) {
  shipped.write("scenes/Shop.toml", R"(include = ["common/Buttons.toml"]
[[object]]
path = "Note"
RichText = { style = "caption", fontSize = 30, color = "gold" }
)");
  const SceneDescription* d = read("Shop");
  ASSERT_TRUE(d) << errors.front();
  // The style says 44 and the component 30, so 30 stays; bold, which the component leaves out,
  // still comes from the style.
  EXPECT_EQ(value(*d, "Note", "RichText", "fontSize"), "30");
  EXPECT_EQ(value(*d, "Note", "RichText", "color"), "\"#f6d27a\"");
  EXPECT_EQ(value(*d, "Note", "RichText", "bold"), "true");
}

// A copy of an included file in an overlay folder replaces the shipped one for every scene
// that includes it.
TEST_F(SharedSceneFilesTest, AnOverlayReplacesAnIncludedFile) {
  shipped.write("scenes/Shop.toml", R"(include = ["common/Buttons.toml"]
[[object]]
path = "Buy"
use = "Pill"
with = { tint = "gold", label = "Buy" }
)");
  testing::TempDir overlay;
  std::string edited = kButtons;
  // Both colours are 7 characters long, so gold changes and the rest of the file stays as it was.
  // The overlay holds no Shop.toml: the scene comes from the shipped folder and its include from
  // the overlay.
  edited.replace(edited.find("#f6d27a"), 7, "#00ff00");
  overlay.write("scenes/common/Buttons.toml", edited);
  const SceneDescription* d = read("Shop", {overlay.path().string()});
  ASSERT_TRUE(d) << errors.front();
  EXPECT_EQ(value(*d, "Buy", "Image", "color"), "\"#00ff00\"");
}

// Each mistake in what scenes share names the file it is in and its line.
TEST_F(SharedSceneFilesTest, MistakesNameTheFileAndLine) {
  shipped.write("scenes/common/A.toml", "include = [\"common/B.toml\"]\n");
  shipped.write("scenes/common/B.toml", "\ninclude = [\"common/A.toml\"]\n");
  shipped.write("scenes/common/Broken.toml",
                "[[template]]\nname = \"X\"\n[[template.object]]\npath = \".\"\nRichText = { color = \"grey\" }\n");
  shipped.write("scenes/common/Objects.toml", "[[object]]\npath = \"A\"\n");
  // Each pair is the text of Shop.toml and its one expected error. Blank lines in some texts move
  // the mistake down, so a line number that was simply fixed at 1 would fail.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"include = [\"common/A.toml\"]\n",
       "scenes/common/B.toml:2: include common/A.toml: an include cycle (scenes/common/A.toml → scenes/common/B.toml → "
       "scenes/common/A.toml)"},
      {"\ninclude = [\"common/Nope.toml\"]\n",
       "scenes/Shop.toml:2: include common/Nope.toml: no such file in the resources (scenes/common/Nope.toml)"},
      {"include = [\"../settings.toml\"]\n",
       "scenes/Shop.toml:1: include names a .toml file under scenes/, without \".\" or \"..\" parts "
       "(\"common/Buttons.toml\")"},
      {"include = [\"common/Broken.toml\"]\n[[object]]\npath = \"A\"\nuse = \"X\"\n",
       "scenes/common/Broken.toml:5: A: RichText.color: no colour named grey (colors = { … } names them)"},
      {"include = [\"common/Objects.toml\"]\n",
       "scenes/common/Objects.toml:1: unknown key object (an included file holds templates, colors and styles, no "
       "[[object]])"},
      {"include = [\"common/Buttons.toml\"]\n[[object]]\npath = \"A\"\n\nImage = { color = \"golden\" }\n",
       "scenes/Shop.toml:5: A: Image.color: no colour named golden (colors = { … } names them)"},
      {"include = [\"common/Buttons.toml\"]\n[[object]]\npath = \"A\"\nRichText = { style = \"title\" }\n",
       "scenes/Shop.toml:4: A: RichText.style: no style named title"},
      {"include = [\"common/Buttons.toml\"]\ncolors = { gold = \"#ffffff\" }\n",
       "scenes/Shop.toml:2: colour gold is defined twice"},
      {"colors = { sky = \"blue\" }\n",
       "scenes/Shop.toml:1: colour sky: expects a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
  };
  for (const auto& [text, expected] : cases) {
    shipped.write("scenes/Shop.toml", text);
    EXPECT_FALSE(read("Shop")) << text;
    // ElementsAre with one item also fails when a mistake brings further errors after it.
    EXPECT_THAT(errors, ElementsAre(expected)) << text;
  }
}

// An included template that multiplies is held to the same limits as one in the scene file.
TEST_F(SharedSceneFilesTest, TheExpansionLimitsHoldAcrossIncludes) {
  // Grow uses itself four times with nothing to end it, so the objects multiply by four at each
  // level: the tenth alone would hold 4^10 = 1048576. The limit has to stop the expansion.
  shipped.write("scenes/common/Grow.toml",
                "[[template]]\nname = \"Grow\"\n[[template.object]]\npath = \".\"\n[[template.object]]\n"
                "path = \"Part_{n}\"\nrepeat = { count = 4 }\nuse = \"Grow\"\n");
  shipped.write("scenes/Shop.toml", "include = [\"common/Grow.toml\"]\n[[object]]\npath = \"Root\"\nuse = \"Grow\"\n");
  EXPECT_FALSE(read("Shop"));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(),
            "scenes/Shop.toml:0: the objects expand to more than 1000000 values (templates and repeats multiply them)");
}

// A picture's nine-slice margins are listed once, in its folder's slices.toml; a use may still
// write its own, and a picture not listed is drawn whole.
TEST_F(SharedSceneFilesTest, APicturesMarginsComeFromItsFoldersTable) {
  // Bad has two numbers where four are needed. The first scene doesn't use that picture and still
  // reads without error, so an entry is checked when a picture asks for it.
  shipped.write("UI/slices.toml", "# left, top, right, bottom\nPanel = [48, 48, 48, 48]\nBad = [1, 2]\n");
  shipped.write("scenes/Shop.toml", R"([[object]]
path = "Listed"
Image = { picture = "UI/Panel" }
[[object]]
path = "Own"
Image = { picture = "UI/Panel", slice = [10, 10, 10, 10] }
[[object]]
path = "Whole"
Image = { picture = "UI/Other" }
[[object]]
path = "Elsewhere"
Image = { picture = "Icons/Panel" }
)");
  const SceneDescription* d = read("Shop");
  ASSERT_TRUE(d) << errors.front();
  EXPECT_EQ(value(*d, "Listed", "Image", "slice"), "[48, 48, 48, 48]");
  EXPECT_EQ(value(*d, "Own", "Image", "slice"), "[10, 10, 10, 10]");
  EXPECT_EQ(value(*d, "Whole", "Image", "slice"), "-");
  // Icons/Panel shares its last name with UI/Panel but gets no margins, since a table serves the
  // pictures of its own folder.
  EXPECT_EQ(value(*d, "Elsewhere", "Image", "slice"), "-");
  world().registerScene("Shop", [&](World& w) { library->instantiate(*d, w); });
  world().loadScene("Shop");
  frames(1);
  // The fifth number is the scale, which is 1 when the list gives just four margins.
  EXPECT_EQ(world().findPath("Listed")->get<Image>()->slice(), (SliceBorders{48, 48, 48, 48, 1}));

  // From the next read() on, "d" is no longer valid; the world has already been built from it.
  shipped.write("scenes/Shop.toml", "[[object]]\npath = \"A\"\nImage = { picture = \"UI/Bad\" }\n");
  EXPECT_FALSE(read("Shop"));
  EXPECT_THAT(errors,
              ElementsAre("UI/slices.toml:3: UI/Bad: slice: expects [left, top, right, bottom(, scale)] (used by A)"));
}

// The watch builds the scene again when a file it includes changes, not only its own.
TEST(SharedSceneFilesWatchTest, AnEditedIncludedFileReloadsTheScene) {
  testing::TempDir overlay;
  overlay.write("scenes/Menu.toml",
                "include = [\"common/Look.toml\"]\n[[object]]\npath = \"Play\"\nImage = { color = \"accent\" }\n");
  overlay.write("scenes/common/Look.toml", "colors = { accent = \"#ff0000\" }\n");
  EngineConfig config = testing::quietConfig();
  config.resourceRoots = {overlay.path().string()};
  // This test makes its own engine because the resource roots are part of the configuration it is
  // constructed with.
  Engine engine(config);
  std::vector<std::string> errors;
  ASSERT_TRUE(engine.registerSceneFiles({"Menu"}, errors)) << errors.front();
  engine.world().loadScene("Menu");
  engine.runFrames(1);
  EXPECT_FALSE(engine.reloadChangedScene()) << "nothing changed yet";

  // Menu.toml is left alone, and the new text is exactly as long as the old, so a change in file
  // size can't be what gives the edit away.
  overlay.write("scenes/common/Look.toml", "colors = { accent = \"#0000ff\" }\n");
  EXPECT_TRUE(engine.reloadChangedScene());
  engine.runFrames(1);
  ASSERT_TRUE(engine.world().find("Play"));
  EXPECT_EQ(engine.world().find("Play")->get<Image>()->color(), Color::hex("#0000ff"));
  EXPECT_FALSE(engine.reloadChangedScene()) << "read once per change";

  // Empties the captured log, so that the first text taken below belongs to the faulty edit.
  engine.log().takeCaptured();
  overlay.write("scenes/common/Look.toml", "\ncolors = { accent = \"blue\" }\n");
  // The file did change, but the result tells whether the scene was rebuilt, and a file with an
  // error doesn't get that far.
  EXPECT_FALSE(engine.reloadChangedScene());
  const auto logged = testing::takeLogTexts(engine);
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.front(), "scenes/common/Look.toml:2: colour accent: expects a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  EXPECT_EQ(engine.world().find("Play")->get<Image>()->color(), Color::hex("#0000ff")) << "the last good scene stays";
}

}  // namespace
}  // namespace unveil
