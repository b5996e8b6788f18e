/*
 * Builds a complete grouped shop in code, without a scene file, and gives tests the means to look
 * at it. A test may queue stored values with preset(), then calls build(), which creates an
 * engine, fills its store, and sets up the controller, the message window and the shop in that
 * order. After that the helpers read the result from the scene objects by child name, so the names
 * used while building and while checking must agree. Sounds and log lines are taken from the
 * engine, which also owns every object the raw pointers refer to.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameRigs.hpp"
#include "game/menus/ShopItemGrid.hpp"
#include "game/menus/VxShop.hpp"
#include "game/menus/VxShopItem.hpp"
#include "game/single_screen/GameController.hpp"
#include "game/ui/ShopManager.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/HorizontalLayout.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Text.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game::testing {

// One group of the test shop. Item j of group g shows the picture Icons/<g*12 + j + 1> (for the
// first 48 items of a group) and keeps its lock state under "G<g>I<j>"; the group's selected
// index lives under "Sel<g>".
struct GroupSetup {
  // Not explicit on purpose of use: build({{1}, {3, {}, {}, "Crystals"}}) turns each inner brace
  // list into a group. For example GroupSetup(3, {1}, {2}) has three items, of which item 1 starts
  // unlocked and item 2 has no game icon.
  GroupSetup(int itemCount, std::vector<int> unlockedItems = {}, std::vector<int> plainItems = {},
             std::string currencyKey = "CurrentIP")
      : items(itemCount),
        unlocked(std::move(unlockedItems)),
        withoutGameIcon(std::move(plainItems)),
        currency(std::move(currencyKey)) {}

  int items;
  std::vector<int> unlocked;         // item indices unlocked by the scene
  std::vector<int> withoutGameIcon;  // item indices that cannot become the player's icon
  std::string currency;
};

// The seed goes into the engine's configuration, so random choices drawn from it can be repeated.
// The helpers below change just the fields they name and leave the other defaults.
struct ShopOptions {
  int ip = 100;  // stored before the controller starts
  uint64_t seed = 7;
  bool withScrollView = false;  // a real scroll view linked to the bar (else a bare bar)
  int price = 30;               // of one random unlock, in every group
};
inline ShopOptions withPrice(int price, int ip = 100) {
  ShopOptions o;
  o.price = price;
  o.ip = ip;
  return o;
}
inline ShopOptions withIP(int ip) {
  ShopOptions o;
  o.ip = ip;
  return o;
}
inline ShopOptions withSeed(uint64_t seed) {
  ShopOptions o;
  o.seed = seed;
  return o;
}
inline ShopOptions withScrollView() {
  ShopOptions o;
  o.withScrollView = true;
  return o;
}

// A grouped shop with just what the shop touches: the controller (its IP and header image), the
// message window, the templates with their named children, a scroll bar, and silent clips whose
// plays the audio device records by name.
class VxShopTest : public ::testing::Test {
 protected:
  // Stored values go in before the shop is built (it reads them then).
  void preset(const std::string& key, int value) { pending_.emplace_back(key, value); }

  // Can be called again in one test: the new engine replaces the old one, and references taken
  // from the earlier shop are then dangling.
  VxShop& build(const std::vector<GroupSetup>& groups, ShopOptions options = {}) {
    EngineConfig config = unveil::testing::quietConfig();
    config.seed = options.seed;
    engine = std::make_unique<Engine>(config);
    store().setInt("isOnBoarding", 1);
    store().setInt("CurrentIP", options.ip);
    // Presets go in after the defaults, so they win: preset("CurrentIP", 5) leaves 5 in the store
    // whatever options.ip says. They are used up by this build and do not carry over to the next.
    for (const auto& [key, value] : pending_) store().setInt(key, value);
    pending_.clear();
    buildController();
    buildMessages();
    buildShop(groups, options);
    // Drops whatever building logged or played, so a test sees only what its own actions cause.
    drain();
    return *shop;
  }

  World& world() { return engine->world(); }
  PlayerStore& store() { return engine->store(); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
  }
  void open() { shopCanvas->setActive(true); }

  ScreenObject& group(int g) const { return *shop->groupObject(g); }
  ScreenObject& item(int g, int j) const { return *shop->itemObject(g, j); }
  VxShopItem& itemState(int g, int j) const { return *item(g, j).get<VxShopItem>(); }
  bool selectShown(int g, int j) const { return item(g, j).findPath("Select")->activeSelf(); }
  // Judges by what the player would see and not by VxShopItem's state, so a test can check the two
  // against each other. All three signs must hold; an item half way between gives false here and
  // in looksUnlocked.
  bool looksLocked(int g, int j) const {
    ScreenObject& o = item(g, j);
    return o.findPath("Text")->get<Text>()->text() == "?" && !o.findPath("Item")->activeSelf() &&
           !o.get<Button>()->interactable();
  }
  // The picture is compared by identity with the item's own icon, so a visible picture belonging
  // to another item does not pass.
  bool looksUnlocked(int g, int j) const {
    ScreenObject& o = item(g, j);
    const Image* picture = o.findPath("Item")->get<Image>();
    return o.findPath("Text")->get<Text>()->text().empty() && o.findPath("Item")->activeSelf() &&
           o.get<Button>()->interactable() && picture->picture() == shop->shopGroups[g].shopItems[j].icon;
  }
  bool unlockButtonShown(int g) const { return group(g).findPath("ButtonUnlock")->activeSelf(); }
  std::string headerPicture() const { return gc->playerIcon->picturePath(); }
  // Group 1, item 2 gives 1 * 12 + 2 + 1 = "Icons/15". Groups of more than 12 items share pictures
  // with the next group: item 12 of group 0 and item 0 of group 1 are both Icons/13.
  static std::string iconOf(int g, int j) { return "Icons/" + std::to_string(g * 12 + j + 1); }
  // Collects every item whose Select frame is on instead of stopping at the first, so a test can
  // tell no selection, one, or several at once.
  std::vector<int> framesShown(int g) const {
    std::vector<int> out;
    for (size_t j = 0; j < shop->shopGroups[g].shopItems.size(); ++j) {
      if (selectShown(g, static_cast<int>(j))) out.push_back(static_cast<int>(j));
    }
    return out;
  }

  // Gives an empty string when there is no manager, no open window or no text object, so a test
  // can compare the result without checking for null first.
  std::string messageShown() const {
    ShopManager* m = ShopManager::instance(engine->world()).get();
    if (!m || !m->errorWindow || !m->errorWindow->activeSelf()) return "";
    return m->messageText ? m->messageText->text() : "";
  }
  // Takes the recorded plays out of the engine, so a second call returns only what was played
  // since the first.
  std::vector<std::string> sounds() { return unveil::testing::takeSounds(*engine); }
  long occurrences(const std::vector<std::string>& lines, const std::string& line) const {
    return std::count(lines.begin(), lines.end(), line);
  }
  std::vector<std::string> logTexts() { return unveil::testing::takeLogTexts(*engine); }
  void drain() {
    logTexts();
    sounds();
  }

  // Declared as the owner of the world the pointers below lead into; they are valid only while
  // this engine lives and its world has not been cleared.
  std::unique_ptr<Engine> engine;
  GameController* gc = nullptr;
  VxShop* shop = nullptr;
  ScreenObject* shopCanvas = nullptr;
  Scrollbar* bar = nullptr;
  ScrollRect* scroll = nullptr;

 private:
  void buildController() {
    ScreenObject& o = world().createObject("GameController");
    // Kept inactive while it is put together, so the controller first becomes active with its
    // playerIcon already set.
    o.setActive(false);
    gc = &o.add<GameController>();
    gc->playerIcon = world().createObject("playerIcon").add<Image>();
    o.setActive(true);
  }

  void buildMessages() { testing::buildMessageWindow(world()); }

  static ScreenObject& labelled(ScreenObject& parent, const char* name) {
    ScreenObject& o = parent.createChild(name);
    o.add<Text>();
    return o;
  }

  // The child names Select, Item and Text are the ones the look-up helpers above pass to findPath;
  // changing one here would make those helpers dereference a missing object.
  ScreenObject& buildItemTemplate(ScreenObject& grid) {
    ScreenObject& o = grid.createChild("ItemTemplate");
    o.add<Image>();
    o.add<Button>();
    o.createChild("Select").add<Image>();
    o.createChild("Item").add<Image>();
    labelled(o, "Text");
    return o;
  }

  // Hands back the title text and the item template through its reference parameters, because the
  // shop needs them as separate fields besides the group template itself.
  ScreenObject& buildGroupTemplate(ScreenObject& content, Text*& title, ScreenObject*& itemTemplate) {
    ScreenObject& g = content.createChild("GroupTemplate");
    g.transform().size = {1080, 1000};
    g.add<Image>();
    title = labelled(g, "Title").get<Text>();
    ScreenObject& grid = g.createChild("ItemsGrid");
    grid.add<ShopItemGrid>();
    itemTemplate = &buildItemTemplate(grid);
    ScreenObject& unlock = g.createChild("ButtonUnlock");
    unlock.add<Image>();
    unlock.add<Button>();
    labelled(unlock, "Text");
    ScreenObject& icon = unlock.createChild("CurrencyIcon");
    icon.add<Image>();
    labelled(icon, "CurrencyText");
    ScreenObject& rv = g.createChild("ButtonRV");
    rv.add<Image>();
    rv.add<Button>();
    labelled(rv, "ButtonRVLabel");
    return g;
  }

  std::vector<ShopGroup> records(const std::vector<GroupSetup>& setups) {
    std::vector<ShopGroup> out;
    for (size_t g = 0; g < setups.size(); ++g) {
      const GroupSetup& setup = setups[g];
      ShopGroup group;
      group.title = "Group " + std::to_string(g);
      group.playerPrefs = "Sel" + std::to_string(g);
      group.currencyPrefs = setup.currency;
      group.currencyIcon = engine->resources().loadPicture("UI/IPCoin");
      for (int j = 0; j < setup.items; ++j) {
        ShopItem item;
        // Pictures repeat after 48 items while the lock key does not: item 48 of group 0 shows
        // Icons/1 like item 0 but keeps its state under G0I48.
        item.icon = engine->resources().loadPicture(iconOf(static_cast<int>(g), j % 48));
        auto in = [j](const std::vector<int>& list) { return std::find(list.begin(), list.end(), j) != list.end(); };
        // Listed items keep an empty gameIcon, which marks them as collectables that cannot be
        // worn as the player's icon.
        if (!in(setup.withoutGameIcon)) item.gameIcon = item.icon;
        item.lockState = in(setup.unlocked) ? 1 : 0;
        item.playerPrefs = "G" + std::to_string(g) + "I" + std::to_string(j);
        group.shopItems.push_back(item);
      }
      out.push_back(group);
    }
    return out;
  }

  void buildShop(const std::vector<GroupSetup>& setups, const ShopOptions& options) {
    ScreenObject& canvas = world().createObject("ShopCanvas");
    shopCanvas = &canvas;
    ScreenObject& view = canvas.createChild("ScrollView");
    view.transform().size = {1080, 1000};
    ScreenObject& content = view.createChild("contentArea");
    // The anchors pin the content to the left edge of the view and stretch it over the full
    // height, with the pivot on that same left edge.
    content.transform().anchorMin = {0, 0};
    content.transform().anchorMax = {0, 1};
    content.transform().pivot = {0, 0.5f};
    content.transform().size = {10, 0};
    content.add<HorizontalLayout>().setSpacing(40);
    Text* title = nullptr;
    ScreenObject* itemTemplate = nullptr;
    ScreenObject& groupTemplate = buildGroupTemplate(content, title, itemTemplate);
    ScreenObject& track = canvas.createChild("Bar");
    track.add<Image>();
    bar = &track.add<Scrollbar>();
    if (options.withScrollView) {
      scroll = &view.add<ScrollRect>();
      scroll->setVertical(false);
      // With inertia off the content does not glide on after a scroll, so positions stay put over
      // the frames that follow.
      scroll->setInertia(false);
      scroll->setContent(&content);
      scroll->setHorizontalScrollbar(bar);
    }

    ScreenObject& holder = canvas.createChild("Shop");
    // The holder stays inactive until every field below is set; the shop reads its groups,
    // templates and stored values when it comes to life, so activating it earlier would let it
    // start half configured.
    holder.setActive(false);
    AudioSource& source = holder.add<AudioSource>();
    shop = &holder.add<VxShop>();
    shop->gameController = gc;
    shop->groupIPPrice = options.price;
    shop->titleText = title;
    shop->shopGroups = records(setups);
    shop->shopGroupObject = groupTemplate;
    shop->shopItemObject = itemTemplate;
    shop->contentArea = content;
    shop->scrollRect = scroll;
    shop->scrollBar = bar;
    shop->audioSource = source;
    shop->audioUnlockSequence = AudioClip::silent("Hop", 0.05);
    shop->audioUnlock = AudioClip::silent("Unlock", 0.3);
    shop->audioSelect = AudioClip::silent("Select", 0.1);
    holder.setActive(true);
  }

  // Values wait here because the store does not exist until build() creates the engine. They are
  // applied in the order given, so the last preset of a key is the one that counts.
  std::vector<std::pair<std::string, int>> pending_;
};

}  // namespace unveil::game::testing
