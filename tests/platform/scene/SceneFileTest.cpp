/*
 * Checks the way from the text of a scene file to a living tree of objects. The text is parsed
 * against the registered component classes into a description, a scene that instantiates it is
 * registered, and loading that scene builds the objects the assertions look at. One small
 * component serves the tests of values, ranges, references, calls and overrides alike. Text with a
 * mistake gives no description but a list of messages, which are compared word for word.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ScreenObject.hpp"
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

// A component with one of each kind of member a scene file can set.
class Till : public Component {
  UNVEIL_COMPONENT(Till)

 public:
  int price = 3;
  float delay = 0.5f;
  std::vector<int> prices;
  Ref<ScreenObject> panel;
  Ref<RichText> label;
  std::vector<Ref<ScreenObject>> slots;
  int total = 0;
  std::vector<std::string> created;  // what the references held when the till was created

  void Pay(int amount) { total += amount; }

 protected:
  // Notes the references at the moment of creation, with a dash for one that is unset, so a test
  // can tell whether they were resolved before this ran or only afterwards.
  void onCreate() override {
    created.push_back(panel ? panel->name() : "-");
    created.push_back(label ? label->text() : "-");
  }
};

// The names declared here are the ones a scene file may use; total and created are left out, being
// the test's own records. A range on a list holds for each element, so prices = [1, -4] is refused
// because of its second value.
void Till::declare(Declaration<Till>& d) {
  d.field(UNVEIL_MEMBER(price)).range(0, 100);
  d.field(UNVEIL_MEMBER(delay));
  d.field(UNVEIL_MEMBER(prices)).range(0, 100);
  d.ref(UNVEIL_MEMBER(panel));
  d.ref(UNVEIL_MEMBER(label));
  d.ref(UNVEIL_MEMBER(slots));
  d.op(UNVEIL_MEMBER(Pay));
}

class SceneFileTest : public testing::EngineTest {
 protected:
  // The class has to be registered before any text is parsed, since the parser looks up component
  // names in this registry and reports an unknown one as a mistake.
  SceneFileTest() { engine->components().add<Till>(); }

  // Clears the messages first, so that in a loop over many texts errors holds only those of the
  // latest one.
  std::optional<SceneDescription> parse(const std::string& text) {
    errors.clear();
    return parseSceneFile(text, "scenes/Shop.toml", engine->components(), errors);
  }
  // The lambda holds its own copy of the description, so the registered scene does not depend on
  // the caller's variable staying alive.
  void build(const SceneDescription& d) {
    world().registerScene("Shop", [this, d](World& w) { engine->scenes().instantiate(d, w); });
    world().loadScene("Shop");
    frames(1);
  }
  std::vector<std::string> errors;
};

// The template's parameters come from the with table, except {name}, which is the last part of the
// using object's path: Panel/Buy gets a child named BuyLabel. Till refers to objects listed after
// it, which is allowed for references, while a parent must be listed before its children.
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
  // The streamed message is evaluated only when the assertion fails, so errors.front() is not
  // called on the empty list of a good parse.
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
  EXPECT_EQ(till->slots[1]->name(), "Slot_2");

  ScreenObject* buy = world().findPath("Panel/Buy");
  ASSERT_TRUE(buy);
  EXPECT_EQ(buy->transform().position, (Vec2{10, 20}));
  EXPECT_EQ(buy->get<Image>()->color(), Color::hex("#ff000080"));
  EXPECT_EQ(buy->findChild("BuyLabel")->get<RichText>()->fontSize(), 44) << "a whole-text parameter keeps its type";
  // Slot_3 is the third copy, index 2. With two columns that is column 0 of row 1, so the step of
  // [100, 50] adds (0, 50) to the starting point (-50, 0).
  EXPECT_EQ(world().findPath("Panel/Slot_3")->transform().position, (Vec2{-50, 50}));
  EXPECT_EQ(world().findPath("Panel")->transform().anchorMin, (Vec2{0.5f, 0}));

  // The call naming just the class pays 5 and the one that names the object first pays 2, which
  // makes 7; the third call switches the panel off.
  buy->get<Button>()->onClick.invoke();
  EXPECT_EQ(till->total, 7) << "each call of the list ran, with and without a path";
  EXPECT_FALSE(world().findPath("Panel")->activeSelf());
}

TEST_F(SceneFileTest, TheDriversCallAndAControlRunTheSameOperation) {
  auto d = parse(kShop);
  ASSERT_TRUE(d);
  build(*d);
  std::string error;
  auto spec = parseCallSpec("Till.Pay 4", error);
  ASSERT_TRUE(spec && runCall(world(), engine->components(), *spec, error)) << error;
  EXPECT_EQ(world().findComponent<Till>(true)->total, 4);
  // The word four still parses as a call; that it is no int comes out only when the call is
  // matched with the operation.
  spec = parseCallSpec("Till.Pay four", error);
  EXPECT_FALSE(runCall(world(), engine->components(), *spec, error));
  EXPECT_EQ(error, "Till.Pay: argument does not fit (int)");
}

TEST_F(SceneFileTest, EveryMistakeNamesTheFileTheLineAndTheObject) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[[object]]\npath = \"A\"\nTill = { prise = 1 }\n", "scenes/Shop.toml:3: A: Till has no field prise"},
      {"[[object]]\npath = \"A\"\nTill = { price = \"7\" }\n",
       "scenes/Shop.toml:3: A: Till.price: expects an integer, got a text"},
      {"[[object]]\npath = \"A\"\nTill = { price = 1000 }\n", "scenes/Shop.toml:3: A: Till.price: out of range 0 .. 100"},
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
  // 5001 values: 0 to 4999 and a closing 0, which spares the list a trailing comma.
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
      {"[[object]]\npath = \"A_{n}\"\nrepeat = { count = 60000 }\n[[object]]\npath = \"B_{n}\"\nrepeat = { count = 60000 }\n",
       "scenes/Shop.toml:0: more than 100000 objects"},
      {"[[object]]\npath = \"A_{n}\"\nrepeat = { count = 1000 }\nTill = { prices = " + bigList + " }\n",
       "scenes/Shop.toml:0: the objects expand to more than 1000000 values (templates and repeats multiply them)"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_FALSE(parse(text)) << text.substr(0, 80);
    ASSERT_FALSE(errors.empty());
    // The limit's message is expected last, so other messages may stand before it.
    EXPECT_EQ(errors.back(), expected) << text.substr(0, 80);
  }
}

// Fields are set in the order they are written, also inside one line's table: a later alpha
// fades the colour written before it.
TEST_F(SceneFileTest, FieldsOnOneLineAreSetInTheOrderWritten) {
  auto d = parse("[[object]]\npath = \"A\"\nImage = { color = \"#ff000080\", alpha = 0.25 }\n"
                 "[[object]]\npath = \"B\"\nImage = { alpha = 0.25, color = \"#ff000080\" }\n");
  ASSERT_TRUE(d) << errors.front();
  build(*d);
  EXPECT_FLOAT_EQ(world().findPath("A")->get<Image>()->alpha(), 0.25f);
  // The colour written second brings its own alpha, 0x80 or 128 of 255, and so replaces the 0.25
  // set before it.
  EXPECT_NEAR(world().findPath("B")->get<Image>()->alpha(), 128.0f / 255, 1e-6);
}

TEST_F(SceneFileTest, ASetOnTheCommandLineIsLaidOverTheFilesValue) {
  std::string error;
  // Overrides are added before the scene is built, because they are applied over the file's
  // values; here 9 replaces the 7 written in the shop text.
  ASSERT_TRUE(engine->scenes().addOverride("Till.price=9", error)) << error;
  // An override goes through the same range and name checks as a file's value. A refused one
  // leaves the accepted 9 in force, as the last line of the test shows.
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
