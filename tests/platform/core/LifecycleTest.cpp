/*
 * Pins down when component hooks run as objects are shown, hidden, moved, cloned and destroyed,
 * and how objects are found and laid out. A Recorder notes its hooks in a shared journal, and
 * tests compare that journal before and after running frames. This separates what happens inside a
 * call, such as create, enable and disable, from what waits for a frame, such as start, update and
 * destruction.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/ScreenObject.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

using Journal = std::vector<std::string>;

// Writes an entry of the form tag:hook for the hooks it overrides, so that one journal shows the
// order across several components.
class Recorder : public Component {
  UNVEIL_COMPONENT(Recorder)

 public:
  Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  // Cloning an object copies its components. The copy keeps the journal pointer and the tag, so a
  // clone writes to the same journal under the same name.
  Recorder(const Recorder&) = default;

 protected:
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* what) { journal_->push_back(tag_ + ":" + what); }
  Journal* journal_;
  std::string tag_;
};

// Hides its own object as it is created, as a panel that starts closed does.
class HidesItself : public Component {
  UNVEIL_COMPONENT(HidesItself)

 public:
  // Counts the enable calls, so a test can tell a missing call from a doubled one.
  int enables = 0;

 protected:
  void onCreate() override { object().setActive(false); }
  void onEnable() override { ++enables; }
};

class LifecycleTest : public testing::EngineTest {
 protected:
  Journal j;
};

TEST_F(LifecycleTest, HooksRunInOrderOverAComponentsLife) {
  ScreenObject& o = world().createObject("O");
  o.add<Recorder>(&j, "a");
  // Adding to a visible object runs create and enable at once; start waits for the next frame.
  EXPECT_EQ(j, (Journal{"a:create", "a:enable"}));
  frames(1);
  EXPECT_EQ(j, (Journal{"a:create", "a:enable", "a:start", "a:update", "a:late"}));
  j.clear();
  o.setActive(false);
  frames(1);
  EXPECT_EQ(j, (Journal{"a:disable"}));
  j.clear();
  o.setActive(true);
  o.destroy();
  // destroy only marks the object, so no disable or destroy has been noted yet.
  EXPECT_TRUE(j == (Journal{"a:enable"}));
  frames(1);
  // The object still gets its update in the frame that destroys it, and the teardown hooks follow.
  // There is no second start, because a component starts once and not at each enabling.
  EXPECT_EQ(j, (Journal{"a:enable", "a:update", "a:late", "a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, HiddenObjectsComponentsWaitForTheirFirstShowing) {
  ScreenObject& parent = world().createObject("P");
  parent.setActive(false);
  ScreenObject& child = parent.createChild("C");
  child.add<Recorder>(&j, "c");
  frames(2);
  // Under a hidden parent even create is held back, and frames do not change that.
  EXPECT_TRUE(j.empty());
  parent.setActive(true);
  EXPECT_EQ(j, (Journal{"c:create", "c:enable"}));
  frames(1);
  EXPECT_EQ(j.at(2), "c:start");
}

// The frame looks for components to start only after one was enabled: every way of becoming
// enabled, after frames where nothing was, must still lead to a start on the next frame.
TEST_F(LifecycleTest, AComponentEnabledLateStartsOnTheNextFrameWhicheverWayItCameOn) {
  ScreenObject& shown = world().createObject("Shown");
  ScreenObject& hidden = world().createObject("Hidden");
  hidden.setActive(false);
  ScreenObject& byEnable = shown.createChild("ByEnable");
  // Disabled before a frame has run, so it has been created and enabled but never started.
  byEnable.add<Recorder>(&j, "enabled").setEnabled(false);
  ScreenObject& byMove = hidden.createChild("ByMove");
  byMove.add<Recorder>(&j, "moved");
  ScreenObject& byShow = hidden.createChild("ByShow");
  byShow.add<Recorder>(&j, "shown");
  // Several frames pass with nothing newly enabled, so the search for components to start has gone
  // idle when the next ones come on.
  frames(5);
  auto started = [&](const std::string& who) { return std::find(j.begin(), j.end(), who + ":start") != j.end(); };
  EXPECT_FALSE(started("enabled") || started("moved") || started("shown"));
  byEnable.get<Recorder>()->setEnabled(true);
  // Moving from a hidden parent to a visible one enables the component without a call to setActive
  // or setEnabled.
  byMove.setParent(&shown);
  frames(1);
  EXPECT_TRUE(started("enabled"));
  EXPECT_TRUE(started("moved"));
  j.clear();
  // Goes idle again, so that showing the hidden parent is tested by itself and not helped by the
  // two changes above.
  frames(3);
  hidden.setActive(true);
  frames(1);
  EXPECT_TRUE(started("shown"));
}

TEST_F(LifecycleTest, AnObjectHiddenInOnCreateIsEnabledWhenFirstShown) {
  ScreenObject& panel = world().createObject("Panel");
  HidesItself& c = panel.add<HidesItself>();
  EXPECT_FALSE(panel.activeSelf());
  // onCreate hid the object while the component was being added, so the enable that normally
  // follows was skipped.
  EXPECT_EQ(c.enables, 0);
  panel.setActive(true);
  EXPECT_EQ(c.enables, 1);
}

TEST_F(LifecycleTest, ExecutionOrderDecidesWhichStartsFirst) {
  ScreenObject& o = world().createObject("O");
  o.add<Recorder>(&j, "controller");
  // Added second but given a lower order, so it must run ahead of the first.
  o.add<Recorder>(&j, "unlocker").setExecutionOrder(-1);
  j.clear();
  frames(1);
  ASSERT_GE(j.size(), 4u);
  // Both starts come before either update, so a component can rely on the others having started
  // when it first updates.
  EXPECT_EQ(j[0], "unlocker:start");
  EXPECT_EQ(j[1], "controller:start");
  EXPECT_EQ(j[2], "unlocker:update");
}

TEST_F(LifecycleTest, HandlesReadEmptyOnceTheTargetIsDestroyedAtFrameEnd) {
  ScreenObject& o = world().createObject("O");
  ScreenObject& child = o.createChild("Child");
  Ref<Recorder> comp = child.add<Recorder>(&j, "r");
  Ref<ScreenObject> objRef = o;
  Ref<ScreenObject> childRef = child;
  o.destroy();
  EXPECT_TRUE(objRef) << "destruction waits for the end of the frame";
  frames(1);
  EXPECT_FALSE(objRef);
  // Destroying the parent takes its child and the child's component along, and the handles to them
  // read empty too.
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(comp);
  EXPECT_EQ(world().find("O", true), nullptr);
}

TEST_F(LifecycleTest, FindsByNamePathAndTypeShownOrHidden) {
  ScreenObject& root = world().createObject("Group_0");
  ScreenObject& button = root.createChild("ButtonUnlock");
  ScreenObject& text = button.createChild("Text");
  text.add<Recorder>(&j, "t");
  // Text itself stays active but is hidden through its parent, which is enough for a search
  // limited to shown objects to miss it. The path lookups still find it.
  button.setActive(false);
  EXPECT_EQ(world().findPath("Group_0/ButtonUnlock/Text"), &text);
  EXPECT_EQ(root.findPath("ButtonUnlock/Text"), &text);
  EXPECT_EQ(world().find("Text", false), nullptr);
  EXPECT_EQ(world().find("Text", true), &text);
  EXPECT_EQ(world().findComponent<Recorder>(false), nullptr);
  EXPECT_NE(world().findComponent<Recorder>(true), nullptr);
  EXPECT_EQ(world().findComponentsByType("Recorder").size(), 1u);
}

TEST_F(LifecycleTest, ReparentingFollowsTheNewParentsVisibility) {
  ScreenObject& hidden = world().createObject("Hidden");
  hidden.setActive(false);
  ScreenObject& o = world().createObject("O");
  o.add<Recorder>(&j, "o");
  j.clear();
  o.setParent(&hidden);
  EXPECT_FALSE(o.activeInHierarchy());
  EXPECT_EQ(j, (Journal{"o:disable"}));
  o.setParent(nullptr);
  EXPECT_TRUE(o.activeInHierarchy());
  hidden.setParent(&o);
  EXPECT_EQ(hidden.parent(), &o);
  // The other object is already a child of this one, so this move would close a loop; the parent
  // stays null.
  o.setParent(&hidden);  // a cycle is refused
  EXPECT_EQ(o.parent(), nullptr);
}

TEST_F(LifecycleTest, CloneCopiesChildrenAndComponentsAsNewOnes) {
  ScreenObject& group = world().createObject("Template");
  group.transform().size = {300, 40};
  group.createChild("ItemsGrid").add<Recorder>(&j, "grid");
  // Hidden before cloning, so the copy starts hidden as well and its components have not yet run
  // create.
  group.setActive(false);
  ScreenObject& copy = group.clone(nullptr);
  copy.setName("Group_0");
  EXPECT_FALSE(copy.activeSelf());
  j.clear();
  copy.setActive(true);
  // The original's recorder was created long ago, but the copy goes through create by itself when
  // first shown.
  EXPECT_EQ(j, (Journal{"grid:create", "grid:enable"}));
  EXPECT_EQ(copy.transform().size, (Vec2{300, 40}));
  ASSERT_NE(copy.findChild("ItemsGrid"), nullptr);
  EXPECT_NE(copy.findChild("ItemsGrid")->get<Recorder>(), group.findChild("ItemsGrid")->get<Recorder>());
}

TEST_F(LifecycleTest, AnchorsPlaceChildrenInTheirParent) {
  ScreenObject& panel = world().createObject("Panel");
  panel.transform().size = {500, 300};  // centred on the 1080x1920 screen
  ScreenObject& fill = panel.createChild("Fill");
  fill.transform().stretchToParent();
  ScreenObject& corner = panel.createChild("Corner");
  // Both anchors sit at the parent's top right corner, and the pivot puts the child's own top
  // right corner there.
  corner.transform().anchorMin = corner.transform().anchorMax = {1, 0};
  corner.transform().pivot = {1, 0};
  corner.transform().size = {50, 20};
  // (1080 - 500) / 2 = 290 and (1920 - 300) / 2 = 810. The panel's right edge is at 790, so the 50
  // wide corner starts at 740.
  EXPECT_EQ(panel.worldRect(), (Rect{290, 810, 500, 300}));
  EXPECT_EQ(fill.worldRect(), panel.worldRect());
  EXPECT_EQ(corner.worldRect(), (Rect{740, 810, 50, 20}));
  panel.transform().scale = {2, 2};
  // Doubled about its centre, the panel covers 1000x600 from (40, 660). Its right edge is at 1040,
  // and the corner, now 100 wide, starts at 940.
  EXPECT_EQ(corner.worldRect(), (Rect{940, 660, 100, 40}));
}

}  // namespace
}  // namespace unveil
