/*
 * Parses scene descriptions in TOML, builds them into live objects and compares the world, or the
 * error text, with what the file asked for. A small component with a settable member of several
 * kinds is registered first, because the parser checks names, types and ranges against the
 * registry. A text goes through the fixture's parse step, which yields a description or fills a
 * shared error list, and then through its build step, which registers the description as a scene
 * and loads it. Further tests feed in mistakes and oversized expansions, read a scene through the
 * library from a real folder, and lay command-line values over a scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "platform/core/ScreenObject.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/resources/TempDir.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneCalls.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

using ::testing::ElementsAre;

// A component with one of each kind of member a scene file can set.
class Till : public Component {
  UNVEIL_COMPONENT(Till)

 public:
  // The default differs from the 7 in kShop and the 9 of the override test, so the value read back
  // tells which source set it.
  int price = 3;
  float delay = 0.5f;
  std::vector<int> prices;
  Ref<ScreenObject> panel;
  Ref<RichText> label;
  std::vector<Ref<ScreenObject>> slots;
  int total = 0;
  std::vector<std::string> created;  // what the references held when the till was created

  // Adds to the total instead of replacing it, so the sum shows how many calls arrived: 5 and then
  // 2 give 7, where a lost call would leave 5 or 2.
  void Pay(int amount) { total += amount; }

 protected:
  // Records the references at the moment of creation, with "-" for an empty one. Looking at them
  // after the build could not tell a reference resolved in time from one filled in later.
  void onCreate() override {
    created.push_back(panel ? panel->name() : "-");
    created.push_back(label ? label->text() : "-");
  }
};

// These declarations are what a scene file, a call and a --set are checked against. On a list the
// range holds for the elements, so prices = [1, -4] is refused for its second value. total and
// created are left undeclared, as they are the test's own records and not settings.
void Till::declare(Declaration<Till>& d) {
  d.field(UNVEIL_MEMBER(price)).range(0, 100);
  d.field(UNVEIL_MEMBER(delay));
  d.field(UNVEIL_MEMBER(prices)).range(0, 100);
  d.ref(UNVEIL_MEMBER(panel));
  d.ref(UNVEIL_MEMBER(label));
  d.ref(UNVEIL_MEMBER(slots));
  d.op(UNVEIL_MEMBER(Pay));
}

// Adds parse and build steps to the engine fixture; tests parse first and build only from a
// description that was returned.
class SceneFileTest : public testing::EngineTest {
 protected:
  // Registration has to come before any parse: a class the registry does not know is refused with
  // "no component class".
  SceneFileTest() { engine->components().add<Till>(); }

  // Clears the errors of the text before, so that front() and back() belong to this one. The path
  // is passed as a name for the messages; the text itself comes from the string.
  std::optional<SceneDescription> parse(const std::string& text) {
    errors.clear();
    return parseSceneFile(text, "scenes/Shop.toml", engine->components(), errors);
  }
  // The scene's builder captures the description by value, so it does not depend on the caller's
  // copy staying alive. One frame runs after the load, before a test looks at the world.
  void build(const SceneDescription& d) {
    world().registerScene("Shop", [this, d](World& w) { engine->scenes().instantiate(d, w); });
    world().loadScene("Shop");
    frames(1);
  }
  std::vector<std::string> errors;
};

// Till is listed first although its references point at objects further down, which makes the
// order of resolving visible. In the template "." is the object that uses it, and {name} is the
// last part of that object's path, so Panel/Buy gets a child called BuyLabel.
constexpr const char* kShop = R"(
[[template]]
name = "Caption"
[[template.object]]
path = "."
Image = { picture = "UI/White", color = "{tint}" }
Button = {}
[[template.object]]
path = "{name}Label"
stretch = true
RichText = { text = "{label}", fontSize = "{size}" }

[[object]]
path = "Till"
Till = { price = 7, prices = [1, 2], panel = "Panel", label = "Panel/Buy/BuyLabel", slots = ["Panel/Slot_1", "Panel/Slot_2"] }

[[object]]
path = "Panel"
anchor = "top"
at = [0, 300]
size = [800, 600]

[[object]]
path = "Panel/Buy"
use = "Caption"
with = { tint = "#ff000080", label = "Buy", size = 44 }
at = [10, 20]
Button = { onClick = ["Till.Pay 5", "Till:Till.Pay 2", "Panel:Object.SetActive false"] }

[[object]]
path = "Panel/Slot_{n}"
repeat = { count = 3, from = 1 }
grid = { columns = 2, step = [100, 50] }
at = [-50, 0]
)";

TEST_F(SceneFileTest, ATemplateRepeatsAndReferencesBuildTheTreeTheFileDescribes) {
  auto d = parse(kShop);
  ASSERT_TRUE(d) << errors.front();
  build(*d);
  Till* till = world().findComponent<Till>(true);
  ASSERT_TRUE(till);
  EXPECT_EQ(till->price, 7);
  EXPECT_FLOAT_EQ(till->delay, 0.5f) << "an unwritten field keeps the class's own default";
  EXPECT_EQ(till->prices, (std::vector<int>{1, 2}));
  // The references were resolved before the till was created, though its objects come later.
  EXPECT_EQ(till->created, (std::vector<std::string>{"Panel", "Buy"}));
  ASSERT_EQ(till->slots.size(), 2u);
  // The repeat counts from 1, so its three objects are Slot_1 to Slot_3 and the second reference
  // is Slot_2, not Slot_1.
  EXPECT_EQ(till->slots[1]->name(), "Slot_2");

  ScreenObject* buy = world().findPath("Panel/Buy");
  ASSERT_TRUE(buy);
  EXPECT_EQ(buy->transform().position, (Vec2{10, 20}));
  EXPECT_EQ(buy->get<Image>()->color(), Color::hex("#ff000080"));
  EXPECT_EQ(buy->findChild("BuyLabel")->get<RichText>()->fontSize(), 44) << "a whole-text parameter keeps its type";
  // Slot_3 is the third cell of a grid two columns wide, so it falls in column 0 of row 1: x = -50
  // + 0 * 100 = -50 and y = 0 + 1 * 50 = 50.
  EXPECT_EQ(world().findPath("Panel/Slot_3")->transform().position, (Vec2{-50, 50}));
  EXPECT_EQ(world().findPath("Panel")->transform().anchorMin, (Vec2{0.5f, 0}));

  // The template writes an empty Button and the object using it adds onClick, so this also shows
  // that the two are merged on one object. The last call hides Panel, the button's own parent, and
  // therefore has to come after both payments in the list.
  buy->get<Button>()->onClick.invoke();
  EXPECT_EQ(till->total, 7) << "each call of the list ran, with and without a path";
  EXPECT_FALSE(world().findPath("Panel")->activeSelf());
}

// Runs a call given as text, without a button, through parseCallSpec and runCall. The text
// "Till.Pay four" still has the form of a call; the refusal is expected from runCall, where the
// word meets the operation's int parameter.
TEST_F(SceneFileTest, TheDriversCallAndAControlRunTheSameOperation) {
  auto d = parse(kShop);
  ASSERT_TRUE(d);
  build(*d);
  std::string error;
  auto spec = parseCallSpec("Till.Pay 4", error);
  ASSERT_TRUE(spec && runCall(world(), engine->components(), *spec, error)) << error;
  EXPECT_EQ(world().findComponent<Till>(true)->total, 4);
  spec = parseCallSpec("Till.Pay four", error);
  EXPECT_FALSE(runCall(world(), engine->components(), *spec, error));
  EXPECT_EQ(error, "Till.Pay: argument does not fit (int)");
}

TEST_F(SceneFileTest, EveryMistakeNamesTheFileTheLineAndTheObject) {
  // The line in a message is that of the faulty key, here mostly 3. Where the object itself is at
  // fault it is the line of its [[object]] header: 1 for a missing parent, 3 for the second of two
  // equal paths.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[[object]]\npath = \"A\"\nTill = { prise = 1 }\n", "scenes/Shop.toml:3: A: Till has no field prise"},
      {"[[object]]\npath = \"A\"\nTill = { price = \"7\" }\n",
       "scenes/Shop.toml:3: A: Till.price: expects an integer, got a text"},
      {"[[object]]\npath = \"A\"\nTill = { price = 1000 }\n",
       "scenes/Shop.toml:3: A: Till.price: out of range 0 .. 100"},
      {"[[object]]\npath = \"A\"\nTill = { prices = [1, -4] }\n",
       "scenes/Shop.toml:3: A: Till.prices: out of range 0 .. 100"},
      {"[[object]]\npath = \"A\"\nTill = { panel = \"Nowhere\" }\n", "scenes/Shop.toml:3: A: panel: no object Nowhere"},
      {"[[object]]\npath = \"A\"\nTill = { label = \"A\" }\n", "scenes/Shop.toml:3: A: label: A has no RichText"},
      {"[[object]]\npath = \"A\"\nButton = { onClick = [\"Till.Pya 1\"] }\n",
       "scenes/Shop.toml:3: A: Button.onClick: Till has no operation Pya"},
      {"[[object]]\npath = \"A\"\nButton = { onClick = [\"Till.Pay\"] }\n",
       "scenes/Shop.toml:3: A: Button.onClick: Till.Pay: takes 1 argument(s), got 0"},
      {"[[object]]\npath = \"A\"\nTil = {}\n", "scenes/Shop.toml:3: A: no component class Til"},
      {"[[object]]\npath = \"A/B\"\n", "scenes/Shop.toml:1: A/B: its parent A is not listed before it"},
      {"[[object]]\npath = \"A\"\n[[object]]\npath = \"A\"\n", "scenes/Shop.toml:3: A: another object has this path"},
      {"[[object]]\npath = \"A\"\nuse = \"Nothing\"\n", "scenes/Shop.toml:3: A: no template named Nothing"},
      {"[[object]]\npath = \"A\"\nsize = [1]\n", "scenes/Shop.toml:3: A: size: expects [x, y]"},
      {"[[object]]\npath = \"A\"\ncolour = 1\n", "scenes/Shop.toml:3: A: unknown key colour"},
      {"[[object]\n", "scenes/Shop.toml:1: Error while parsing table header: expected ']', saw '\\n'"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_FALSE(parse(text)) << text;
    ASSERT_FALSE(errors.empty()) << text;
    EXPECT_EQ(errors.front(), expected) << text;
  }
}

// Found by fuzzing: a template that repeats itself four times at every level of nesting was
// expanded to 4^16 objects (hours, gigabytes) before any count was looked at. The reading stops
// as soon as the expansion passes the limits, and a repeat of large values counts their size.
TEST_F(SceneFileTest, TemplatesAndRepeatsThatMultiplyStopAtTheLimits) {
  // Holds 5001 numbers, 0 to 4999 and a closing 0 that takes up the last comma. Repeated 1000
  // times that is about five million values in a mere 1000 objects, so the limit on values must
  // catch it and not the one on objects.
  const std::string bigList = [] {
    std::string list = "[";
    for (int i = 0; i < 5000; ++i) list += std::to_string(i) + ", ";
    return list + "0]";
  }();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"([[template]]
name = "Grow"
[[template.object]]
path = "."
[[template.object]]
path = "Part_{n}"
repeat = { count = 4 }
use = "Grow"

[[object]]
path = "Root"
use = "Grow"
)",
       "scenes/Shop.toml:0: the objects expand to more than 1000000 values (templates and repeats multiply them)"},
      {"[[object]]\npath = \"A_{n}\"\nrepeat = { count = 60000 }\n[[object]]\npath = \"B_{n}\"\nrepeat = { count = "
       "60000 }\n",
       "scenes/Shop.toml:0: more than 100000 objects"},
      {"[[object]]\npath = \"A_{n}\"\nrepeat = { count = 1000 }\nTill = { prices = " + bigList + " }\n",
       "scenes/Shop.toml:0: the objects expand to more than 1000000 values (templates and repeats multiply them)"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_FALSE(parse(text)) << text.substr(0, 80);
    ASSERT_FALSE(errors.empty());
    // The limit's message is looked for at the end of the list, so an error reported before it
    // would not fail the case.
    EXPECT_EQ(errors.back(), expected) << text.substr(0, 80);
  }
}

// Hostile scene files, each refused with the file, the line and the object before it costs
// memory: a parameter of 1 MiB written 2000 times (6 GB before), templates nested 16 deep that
// each write their parameter four times (7 GB), a scale or a text too large to paint (up to
// 3.8 GB for a scaled text, 804 MB for a text of 7 MiB), control characters that reached the
// console as they were (a NUL in an object's path).
TEST_F(SceneFileTest, HostileScenesAreRefusedAtTheirLimitsWithFileLineAndObject) {
  const std::string mebibyte(size_t{1} << 20, 'x');
  // A chain of templates T1 to T15, each but the last handing its parameter on four times as long.
  // The 1024 bytes from Root reach 1024 * 4^7 = 16 MiB after seven steps, so the limit is met well
  // before the innermost template.
  std::string nested;
  for (int level = 1; level <= 15; ++level) {
    nested += "[[template]]\nname = \"T" + std::to_string(level) + "\"\n[[template.object]]\npath = \"Inner\"\n";
    // The last level uses no further template and writes the parameter into a text, which ends the
    // chain.
    nested += level < 15 ? "use = \"T" + std::to_string(level + 1) + "\"\nwith = { x = \"{x}{x}{x}{x}\" }\n"
                         : std::string("RichText = { text = \"{x}\" }\n");
  }
  nested += "[[object]]\npath = \"Root\"\nuse = \"T1\"\nwith = { x = \"" + std::string(1024, 'y') + "\" }\n";
  const std::string expandedTooMuch =
      "scenes/Shop.toml:0: the objects expand to more than 16 MiB of text (template parameters and repeats multiply "
      "it)";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[[template]]\nname = \"Wall\"\n[[template.object]]\npath = \"Brick_{n}\"\nrepeat = { count = 2000 }\n"
       "RichText = { text = \"{x}\" }\n[[object]]\npath = \"Wall\"\nuse = \"Wall\"\nwith = { x = \"" +
           mebibyte + "\" }\n",
       expandedTooMuch},
      {nested, expandedTooMuch},
      {"[[object]]\npath = \"A\"\nscale = [50, 50]\nRichText = { text = \"Big\", fontSize = 1000 }\n",
       "scenes/Shop.toml:3: A: scale: out of range -10 .. 10"},
      {"[[object]]\npath = \"A\"\n\nscale = 3e38\n", "scenes/Shop.toml:4: A: scale: out of range -10 .. 10"},
      {"[[object]]\npath = \"A\"\nRichText = { text = \"" + std::string(size_t{7} << 20, 'z') + "\" }\n",
       "scenes/Shop.toml:3: A: RichText.text: a text of 7340032 bytes is longer than the 65536 a text may have"},
      {"[[object]]\npath = \"A\\u0000B\"\n",
       "scenes/Shop.toml:1: A\\x00B: an object's path cannot hold control characters"},
      {"[[object]]\npath = \"A\"\n\"Ti\\u001bl\" = {}\n", "scenes/Shop.toml:3: A: no component class Ti\\x1bl"},
      {"[[object]]\npath = \"" + std::string(2000, 'p') + "\"\n",
       "scenes/Shop.toml:1: " + std::string(200, 'p') + "…: an object's path is longer than 1024 bytes"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_FALSE(parse(text)) << text.substr(0, 80);
    ASSERT_FALSE(errors.empty()) << text.substr(0, 80);
    EXPECT_EQ(errors.front(), expected) << text.substr(0, 80);
  }
  // The largest of what is allowed still reads.
  EXPECT_TRUE(parse("[[object]]\npath = \"A\"\nscale = [-10, 10]\nRichText = { text = \"" +
                    std::string(size_t{64} << 10, 'z') + "\" }\n"))
      << (errors.empty() ? "" : errors.front());
}

// A scene file the resources hold but cannot read says why, not that it is missing; while the
// game watches the file, that is said once, not at every look.
TEST_F(SceneFileTest, AFileTooLargeIsReportedAsTooLargeOnce) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  const std::string file = dir / "scenes/Shop.toml";
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the library reads it.
  std::ofstream(file) << "[[object]]\npath = \"A\"\n";
  Resources resources({dir.path().string()}, engine->log(), nullptr);
  SceneLibrary library(engine->components(), resources, engine->log());
  errors.clear();
  ASSERT_TRUE(library.description("Shop", errors)) << (errors.empty() ? "" : errors.front());

  // The filler is one long TOML comment, so the file stays valid and its size is the sole reason
  // to refuse it.
  std::ofstream(file) << "[[object]]\npath = \"A\"\n" << std::string((size_t{16} << 20) + 1, '#') << "\n";
  // errors is not cleared between the looks, so a message repeated on the second or third would
  // show up as an extra element below.
  for (int look = 0; look < 3; ++look) EXPECT_FALSE(library.refresh("Shop", errors));
  EXPECT_THAT(errors, ElementsAre("scenes/Shop.toml: " + file + " is larger than the 16 MiB a file may have"));

  std::vector<std::string> fresh;
  // A new library has reported nothing yet, so it must give the reason again, even though it
  // shares the resources that already met the file.
  SceneLibrary other(engine->components(), resources, engine->log());
  EXPECT_FALSE(other.description("Shop", fresh));
  EXPECT_THAT(fresh, ElementsAre("scenes/Shop.toml: " + file + " is larger than the 16 MiB a file may have"));
}

// Fields are set in the order they are written, also inside one line's table: a later alpha
// fades the colour written before it.
TEST_F(SceneFileTest, FieldsOnOneLineAreSetInTheOrderWritten) {
  // For A the colour brings an alpha of 0x80, 128/255 or about 0.5, which the later 0.25 replaces.
  // For B the colour comes last, so its 128/255 wins over the 0.25.
  auto d = parse(
      "[[object]]\npath = \"A\"\nImage = { color = \"#ff000080\", alpha = 0.25 }\n"
      "[[object]]\npath = \"B\"\nImage = { alpha = 0.25, color = \"#ff000080\" }\n");
  ASSERT_TRUE(d) << errors.front();
  build(*d);
  EXPECT_FLOAT_EQ(world().findPath("A")->get<Image>()->alpha(), 0.25f);
  EXPECT_NEAR(world().findPath("B")->get<Image>()->alpha(), 128.0f / 255, 1e-6);
}

// An override is checked when it is added, by the same range and field names as a file. The two
// refused ones must not disturb the accepted 9, which replaces the 7 from kShop when the scene is
// built; parse itself is not given the overrides.
TEST_F(SceneFileTest, ASetOnTheCommandLineIsLaidOverTheFilesValue) {
  std::string error;
  ASSERT_TRUE(engine->scenes().addOverride("Till.price=9", error)) << error;
  EXPECT_FALSE(engine->scenes().addOverride("Till.price=900", error));
  EXPECT_EQ(error, "--set Till.price=900: Till.price: out of range 0 .. 100");
  EXPECT_FALSE(engine->scenes().addOverride("Till.pryce=9", error));
  EXPECT_EQ(error, "--set Till.pryce=9: Till has no field pryce");
  auto d = parse(kShop);
  ASSERT_TRUE(d);
  build(*d);
  EXPECT_EQ(world().findComponent<Till>(true)->price, 9);
}

}  // namespace
}  // namespace unveil
