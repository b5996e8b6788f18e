/*
 * Adds the grouped icon shop, the timed deal, two menu buttons and the power-ups to panels the
 * scene already has, and creates separate layers for the win and lose sequences.
 * buildSingleScreenExtras looks the panels up by name and runs the builders in an order that
 * matters: the deal button takes the ShopRV that buildTimedDeal puts on the controller's object.
 * Shop items, prices, deal values and power-up types come from the settings. The shop and the two
 * sequences are wired on inactive objects that are switched on last. Button listeners hold Ref
 * handles and test them at the press, so a target that is gone is skipped.
 */
#include "game/scenes/SingleScreenExtras.hpp"

#include "game/scenes/SceneKit.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/audio/SoundBase.hpp"
#include "game/feedback/LoseAnimationController.hpp"
#include "game/feedback/WinAnimationController.hpp"
#include "game/menus/ShopItemGrid.hpp"
#include "game/menus/VxShop.hpp"
#include "game/single_screen/GameController.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "game/single_screen/PowerUp.hpp"
#include "game/single_screen/ShopRV.hpp"
#include "game/ui/WispFloater.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/HorizontalLayout.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticlePlayer.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/SpriteRenderer.hpp"

namespace unveil::game {

using namespace kit;

namespace {

// Above the answer banner, below the message window.
constexpr int kSequenceLayer = 25;


constexpr const char* kShopTable = "VxShop";
constexpr const char* kDealTable = "ShopRV";
constexpr const char* kPowerUpTable = "PowerUp";

// --- Small builders ------------------------------------------------------------------------


GameController* controllerOf(World& world) {
  GameController* gc = world.findComponent<GameController>(true);
  if (!gc) world.engine().log().warning("SingleScreen extras: the scene has no GameController");
  return gc;
}

// Pads the icon number to four digits: 7 gives "Item0007", and 12345 keeps its five digits. The
// buffer fits the longest 32-bit int, 11 characters with its sign, after "Item" and before the
// terminator. The key depends on the icon number and not on the position, so reordering the
// settings list leaves an item's key unchanged.
std::string itemKey(int icon) {
  char key[16];
  std::snprintf(key, sizeof key, "Item%04d", icon);
  return key;
}

// --- The grouped shop ------------------------------------------------------------------------

// The groups and items as the settings list them: parallel lists per group, and the items'
// icon numbers in group order.
std::vector<ShopGroup> shopGroupsFromSettings(Engine& engine) {
  const Settings& s = engine.settings();
  const auto titles = s.getStringList(kShopTable, "groupTitles");
  const auto selectKeys = s.getStringList(kShopTable, "groupPlayerPrefs");
  const auto currencies = s.getStringList(kShopTable, "groupCurrencyPrefs");
  const auto currencyIcons = s.getStringList(kShopTable, "groupCurrencyIcons");
  const auto counts = s.getIntList(kShopTable, "groupItemCounts");
  const auto icons = s.getIntList(kShopTable, "itemIcons");
  const auto unlocked = s.getIntList(kShopTable, "itemsUnlocked");
  const auto plain = s.getIntList(kShopTable, "itemsWithoutGameIcon");
  auto has = [](const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); };

  std::vector<ShopGroup> groups;
  // Runs on across the groups and is not reset. With counts {3, 2}, the first group takes icons 0
  // to 2 of the list and the second takes 3 and 4.
  size_t nextIcon = 0;
  for (size_t i = 0; i < titles.size() && i < counts.size(); ++i) {
    ShopGroup group;
    group.title = titles[i];
    // The key, currency and currency icon lists may be shorter than the titles; a group past their
    // end keeps the ShopGroup defaults.
    if (i < selectKeys.size()) group.playerPrefs = selectKeys[i];
    if (i < currencies.size()) group.currencyPrefs = currencies[i];
    if (i < currencyIcons.size()) group.currencyIcon = engine.resources().loadPicture(currencyIcons[i]);
    // When the icon list runs out, the remaining groups are still added, but with fewer items or
    // none.
    for (int j = 0; j < counts[i] && nextIcon < icons.size(); ++j, ++nextIcon) {
      const int icon = icons[nextIcon];
      ShopItem item;
      item.icon = engine.resources().loadPicture("Icons/" + std::to_string(icon));
      // Icons listed in itemsWithoutGameIcon leave gameIcon unset; the others use the same picture
      // in both places.
      if (!has(plain, icon)) item.gameIcon = item.icon;
      item.lockState = has(unlocked, icon) ? 1 : 0;
      item.playerPrefs = itemKey(icon);
      group.shopItems.push_back(std::move(item));
    }
    groups.push_back(std::move(group));
  }
  // The loop above has already stopped at the shorter list, so a title without a count, or a count
  // without a title, makes no group.
  if (titles.size() != counts.size()) {
    engine.log().warning("VxShop: groupTitles and groupItemCounts differ in length; extra groups left out");
  }
  return groups;
}

// The item template, first child of the group template's grid: frame, picture, "?" label.
ScreenObject& buildItemTemplate(ScreenObject& grid) {
  ScreenObject& item = grid.createChild("ItemTemplate");
  item.transform().size = {200, 200};
  picture(item, "UI/LetterTile");
  item.add<Button>();
  // Reaches 30 past the 200-unit tile on each side, which is the grid's spacing, so the glow ends
  // where the neighbouring tile begins.
  decoration(centred(item, "Select", {0, 0}, {260, 260}), "UI/Glow").setColor(kGold);
  Image& icon = decoration(centred(item, "Item", {0, 0}, {176, 176}), "");
  icon.setPreserveAspect(true);
  text(centred(item, "Text", {0, -4}, {170, 170}), "?", 110, kGold, true);
  return item;
}

ScreenObject& buildUnlockButton(ScreenObject& group) {
  ScreenObject& button = node(group, "ButtonUnlock", {0, 1050}, {640, 170});
  picture(button, "UI/ButtonPrimary", buttonSlice());
  button.add<Button>();
  // Kept on one line. Across the 640-wide button the text spans -275 to 65, the icon 102 to 178
  // and the price 176 to 276, measured from the centre.
  text(centred(button, "Text", {-105, -4}, {340, 110}), "", 54, kCream, true).setWrap(false);
  ScreenObject& icon = centred(button, "CurrencyIcon", {140, -4}, {76, 76});
  decoration(icon, "").setPreserveAspect(true);
  // A child of the icon, so its offset counts from the icon's centre: 140 + 86 puts the price at
  // 226 on the button, and moving the icon moves both.
  text(centred(icon, "CurrencyText", {86, 0}, {100, 80}), "", 54, kGold, true);
  return button;
}

// The group template: a page with its title, the item grid and the two buttons.
struct ShopTemplates {
  // These point at objects under the shop's content area and own nothing; buildGroupTemplate sets
  // all three before it returns.
  ScreenObject* group = nullptr;
  ScreenObject* item = nullptr;
  Text* title = nullptr;
};

ShopTemplates buildGroupTemplate(ScreenObject& content) {
  ShopTemplates t;
  ScreenObject& group = content.createChild("GroupTemplate");
  // As wide as the scroll view, so one group fills the visible width.
  group.transform().size = {1080, 1380};
  picture(centred(group, "GroupPanel", {0, 0}, {1000, 1380}), "UI/Window", windowSlice());
  t.title = &text(node(group, "GroupTitle", {0, 85}, {860, 110}), "", 72, kGold, true);
  // Sized for four columns and three rows: 4 x 200 + 3 x 30 = 890 fits the width of 920, and 3 x
  // 200 + 2 x 30 = 660 is the full height. A larger cell or spacing needs a larger grid.
  ScreenObject& grid = node(group, "ItemsGrid", {0, 560}, {920, 660});
  ShopItemGrid& layout = grid.add<ShopItemGrid>();
  layout.columns = 4;
  layout.cellSize = {200, 200};
  layout.spacing = {30, 30};
  t.item = &buildItemTemplate(grid);
  buildUnlockButton(group);
  captionButton(group, "ButtonRV", "UI/ButtonSecondary", "FREE_TEXT", 48, {0, 1250}, {420, 130});
  t.group = &group;
  return t;
}

struct ShopView {
  ScrollRect* scroll = nullptr;
  Scrollbar* bar = nullptr;
  ScreenObject* content = nullptr;
};

ShopView buildScrollView(ScreenObject& shop) {
  ShopView v;
  // Covers 155 to 1535 from the top of the panel. That leaves room for the title above, which ends
  // at 140, and for the scrollbar below, which starts at 1562; changing this height means moving
  // them too.
  ScreenObject& view = node(shop, "ShopScrollView", {0, 845}, {1080, 1380});
  ScrollRect& scroll = view.add<ScrollRect>();
  scroll.setHorizontal(true);
  scroll.setVertical(false);
  // Clamped stops a drag at the ends of the row.
  scroll.setMovementType(ScrollRect::MovementType::Clamped);
  // The shop eases the row onto a whole group itself; gliding on would fight it.
  scroll.setInertia(false);
  ScreenObject& content = view.createChild("contentArea");
  Transform& ct = content.transform();
  // Anchored along the parent's left edge from top to bottom, with the pivot on that edge: the
  // height follows the view, which is why size.y is 0, and a change of width extends the row to
  // the right without shifting its start.
  ct.anchorMin = {0, 0};
  ct.anchorMax = {0, 1};
  ct.pivot = {0, 0.5f};
  ct.size = {1080, 0};
  HorizontalLayout& row = content.add<HorizontalLayout>();
  row.setSpacing(40);
  scroll.setContent(&content);

  ScreenObject& track = node(shop, "ShopScrollbar", {0, 1575}, {700, 26});
  picture(track, "UI/White").setColor(Color::hex("#ffffff30"));
  // The gold handle; the bar adopts it in place of the grey one it would make itself.
  ScreenObject& handle = track.createChild("Handle");
  handle.transform().size = {0, 0};
  decoration(handle, "UI/White").setColor(kGold);
  Scrollbar& bar = track.add<Scrollbar>();
  bar.setHandle(&handle);
  scroll.setHorizontalScrollbar(&bar);
  v.scroll = &scroll;
  v.bar = &bar;
  v.content = &content;
  return v;
}

void loadShopClips(VxShop& shop, Engine& engine) {
  const Settings& s = engine.settings();
  // A clip without a path in the settings stays null, and the resources are not asked for it.
  auto clip = [&](const char* field) {
    const std::string path = s.getString(kShopTable, field, "");
    return path.empty() ? nullptr : engine.resources().loadClip(path);
  };
  shop.audioUnlockSequence = clip("audioUnlockSequence");
  shop.audioUnlock = clip("audioUnlock");
  shop.audioSelect = clip("audioSelect");
}

// --- The timed deal ------------------------------------------------------------------------

RichText& dealLine(ScreenObject& panel, const std::string& name, std::string_view icon, float y) {
  // The icon spans -205 to -95 and the text box -90 to 210 within the row, so they sit side by
  // side. The label starts empty and is returned because buildTimedDeal stores it on the
  // GameController.
  ScreenObject& row = node(panel, name + "Row", {0, y}, {520, 130});
  decoration(centred(row, name + "Icon", {-150, 0}, {110, 110}), icon);
  return text(centred(row, name, {60, 0}, {300, 120}), "", 96, kGold, true);
}

// --- The win and lose sequences --------------------------------------------------------------

ScreenObject& sequenceLayer(World& world, const char* name) {
  // The layer is returned inactive. The caller has to add the controller, set its references and
  // then call setActive(true), as buildWinLoseSequences does.
  ScreenObject& root = world.createObject(name);
  root.setActive(false);  // wired before the controller is created
  root.transform().stretchToParent();
  root.add<Canvas>().setSortingOrder(kSequenceLayer);
  // Alpha 0 makes the backdrop fully transparent at first.
  root.add<Image>(Color{0.02f, 0.02f, 0.06f, 0});  // the backdrop
  return root;
}

ScreenObject& flameOf(ScreenObject& root, const std::string& name, Color start, Color end, Engine& engine) {
  // Tall and standing on the emblem's foot, so at half scale the flame rises behind it.
  ScreenObject& flame = centred(root, name, {0, -200}, {2200, 1800});
  // Both callers pass an end colour with alpha 0, so the particles fade out over their 1.5 seconds
  // instead of vanishing at full strength.
  ParticlePlayer& player = flame.add<ParticlePlayer>();
  player.setCount(70);
  player.setLifetime(1.5f);
  player.setParticleSize(560);
  player.setStartColor(start);
  player.setEndColor(end);
  player.setPicture(engine.resources().loadPicture("UI/Particle"));
  return flame;
}

SpriteRenderer& sprite(ScreenObject& root, const std::string& name, std::string_view path, Vec2 offset, Vec2 size,
                       Engine& engine) {
  return centred(root, name, offset, size).add<SpriteRenderer>(engine.resources().loadPicture(path));
}

}  // namespace

// --- Builders ----------------------------------------------------------------------------------

void buildGroupedShop(World& world, ScreenObject& shopCanvas) {
  Engine& engine = world.engine();
  GameController* gc = controllerOf(world);
  // Created first, so that the title, the groups and the buttons come after it among the panel's
  // children.
  picture(stretched(shopCanvas, "ShopBackdrop"), "UI/MenuBackground");
  caption(node(shopCanvas, "ShopTitle", {0, 80}, {900, 120}), "SHOP_TEXT", 90, kGold, true);
  ShopView view = buildScrollView(shopCanvas);
  ShopTemplates templates = buildGroupTemplate(*view.content);
  // Clear of the message window along the bottom edge.
  captionButton(shopCanvas, "CloseShop", "UI/ButtonSecondary", "CLOSE_TEXT", 56, {0, 1665}, {440, 140});

  // Last child, so everything else on the panel is created before the shop builds itself.
  ScreenObject& holder = shopCanvas.createChild("VxShop");
  // Inactive while the fields below are filled in, so the shop does not start before it has its
  // templates, groups and scroll view.
  holder.setActive(false);
  AudioSource& source = holder.add<AudioSource>();
  VxShop& shop = holder.add<VxShop>();
  shop.gameController = gc;
  shop.titleText = templates.title;
  shop.groupIPPrice = engine.settings().getInt(kShopTable, "groupIPPrice", 30);
  shop.shopGroups = shopGroupsFromSettings(engine);
  // The group and item templates live inside the content area that the shop is also given, so the
  // shop receives them as separate references and need not search for them.
  shop.shopGroupObject = templates.group;
  shop.shopItemObject = templates.item;
  shop.contentArea = view.content;
  shop.scrollRect = view.scroll;
  shop.scrollBar = view.bar;
  shop.audioSource = source;
  loadShopClips(shop, engine);
  // Attached only now because the button had to be created before the shop's holder, which must be
  // the last child. The lookup uses the name given to captionButton above, so the two have to
  // change together.
  shopCanvas.findChild("CloseShop")->get<Button>()->addListener([s = Ref<VxShop>(shop)] {
    if (s) s->CloseShop();
  });

  // The shop builds when first shown and hides its panel at once. It is shown here even for a
  // player still in onboarding, so the shop button always opens a built shop.
  const bool panelShown = shopCanvas.activeInHierarchy();
  // On a visible panel this line alone starts the shop. On a hidden one the holder is still
  // inactive in the hierarchy, so the next line shows the panel to start it. panelShown is read
  // beforehand because the shop hides its panel while building: read afterwards it would be false
  // in both cases, and the next line would show the panel again.
  holder.setActive(true);
  if (!panelShown) shopCanvas.setActive(true);
}

void buildTimedDeal(World& world, ScreenObject& rvShopCanvas) {
  GameController* gc = controllerOf(world);
  // Without a controller no deal is built, and buildMenuButtons then finds no ShopRV for its deal
  // button.
  if (!gc) return;
  const Settings& settings = world.engine().settings();
  // The lists in braces are the fallbacks for settings that do not name these values.
  gc->shopIPRVArray = settings.getIntList(kDealTable, "shopIPRVArray", {20, 25, 30});
  gc->timerGivenArray = settings.getFloatList(kDealTable, "timerGivenArray", {30, 45, 60});
  gc->RVShopCanvas = rvShopCanvas;
  // Placed on the controller's object and not on the panel, since buildMenuButtons looks for it
  // there.
  ShopRV& deal = gc->object().add<ShopRV>();
  deal.gameController = gc;

  // Made with picture and not decoration, so the shade takes touches and the screen beneath cannot
  // be pressed while the deal is open. Its alpha of 204 out of 255 lets about a fifth of that
  // screen show through.
  picture(stretched(rvShopCanvas, "RVShopBackdrop"), "UI/White").setColor(kShade);
  ScreenObject& panel = node(rvShopCanvas, "RVShopPanel", {0, 960}, {920, 1100});
  picture(panel, "UI/Window", windowSlice());
  caption(node(panel, "RVShopTitle", {0, 80}, {820, 110}), "DEAL_TITLE_TEXT", 72, kGold, true);
  caption(node(panel, "RVShopText", {0, 240}, {780, 140}), "DEAL_TEXT", 44, kCream).setWrap(true);
  gc->shopRVIPText = dealLine(panel, "shopRVIPText", "UI/IPCoin", 420);
  gc->shopRVKeysText = dealLine(panel, "shopRVKeysText", "UI/Key", 580);
  gc->shopRVTimerText = text(node(panel, "shopRVTimerText", {0, 740}, {700, 90}), "", 56, kMuted, true);

  // Each listener copies this handle and tests it when pressed, since the buttons sit on the panel
  // and ShopRV sits on another object.
  Ref<ShopRV> ops(deal);
  captionButton(panel, "AcceptDeal", "UI/ButtonPrimary", "ACCEPT_TEXT", 56, {-210, 940}, {380, 150})
      .addListener([ops] {
        if (ops) ops->AcceptDeal();
      });
  captionButton(panel, "CloseShopRV", "UI/ButtonSecondary", "CLOSE_TEXT", 56, {210, 940}, {380, 150})
      .addListener([ops] {
        if (ops) ops->CloseShopRV();
      });
}

void buildMenuButtons(World& world, ScreenObject& menuCanvas) {
  // May be empty when the scene has no such panel. The button is made all the same; its press then
  // plays the sound and opens nothing.
  Ref<ScreenObject> shopCanvas(world.find("ShopCanvas", true));
  captionButton(menuCanvas, "ShopButton", "UI/ButtonSecondary", "SHOP_TEXT", 56, {-220, 1620}, {390, 150})
      .addListener([shopCanvas] {
        // The instance is looked up at the press, so the sound object need not exist yet when the
        // menu is built.
        if (SoundBase* sound = SoundBase::instance.get()) sound->SoundPlay(sound->ShopButtonClick);
        if (shopCanvas) shopCanvas->setActive(true);
      });
  GameController* gc = controllerOf(world);
  // Empty when there is no controller or when buildTimedDeal has not run yet. The handle is taken
  // once, here, so a ShopRV added later would not be noticed and the button would do nothing.
  Ref<ShopRV> deal(gc ? gc->object().get<ShopRV>() : nullptr);
  captionButton(menuCanvas, "DealButton", "UI/ButtonPrimary", "DEAL_TITLE_TEXT", 48, {220, 1620}, {390, 150})
      .addListener([deal] {
        if (!deal) return;
        // The deal is drawn before the panel opens, so each opening from this button comes with a
        // fresh draw.
        deal->ShuffleIP();
        deal->OpenShopRV();
      });
}

void buildPowerUps(World& world, ScreenObject& gamePanel) {
  const Settings& settings = world.engine().settings();
  const auto types = settings.getStringList(kPowerUpTable, "types", {"FreeIP", "FreeKey", "IPBooster", "Exchanger"});
  const auto lifetimes = settings.getFloatList(kPowerUpTable, "removeAfter");
  // Indexed by the type's enum value, not by its place in the settings list. The order must match
  // the enum, and a new type needs a picture here or the index runs past the end.
  const char* pictures[] = {"UI/BoosterBadge", "UI/Key", "UI/IPCoin", "UI/RewardBox"};
  for (size_t i = 0; i < types.size(); ++i) {
    const auto type = PowerUp::typeNamed(types[i]);
    if (!type) {
      world.engine().log().warning("PowerUp: unknown type " + types[i] + " in the settings; left out");
      continue;
    }
    // Centres the row with 250 between neighbours: four types stand at -375, -125, 125 and 375.
    // The division is in floating point, so an even count is centred too. An unknown type still
    // uses up its index and leaves a gap.
    const float x = (static_cast<float>(i) - static_cast<float>(types.size() - 1) / 2) * 250;
    ScreenObject& o = node(gamePanel, "PowerUp_" + types[i], {x, 1790}, {140, 140});
    picture(o, pictures[static_cast<int>(*type)]);
    Button& press = o.add<Button>();
    PowerUp& powerUp = o.add<PowerUp>();
    powerUp.powerUpType = *type;
    // Paired with the types by index, so a skipped type still needs its entry to keep later ones
    // in line. Types beyond the end of the list keep PowerUp's own default.
    if (i < lifetimes.size()) powerUp.removeAfter = lifetimes[i];
    WispFloater& floater = o.add<WispFloater>();
    floater.floatRangeX = 8;
    floater.floatRangeY = 14;
    // The speeds grow with the index so that neighbours drift out of step: the first floats at 1.3
    // and 2.1, the fourth at 1.9 and 3.0.
    floater.floatSpeedX = 1.3f + 0.2f * static_cast<float>(i);
    floater.floatSpeedY = 2.1f + 0.3f * static_cast<float>(i);
    floater.floatLean = 6;
    press.addListener([p = Ref<PowerUp>(powerUp)] {
      if (p) p->Pickup();
    });
  }
}

void buildWinLoseSequences(World& world) {
  Engine& engine = world.engine();
  ScreenObject& win = sequenceLayer(world, "WinAnimation");
  ScreenObject& winFlame = flameOf(win, "WinFlame", {1, 0.78f, 0.32f, 0.9f}, {0.85f, 0.15f, 0.05f, 0}, engine);
  WinAnimationController& winner = win.add<WinAnimationController>();
  // The wings stand at equal distances on either side of the emblem and reach behind its edges:
  // the left one spans -522 to -138, while the emblem begins at -256.
  winner.leftWing = sprite(win, "WinLeftWing", "UI/WingLeft", {-330, -60}, {384, 512}, engine);
  winner.rightWing = sprite(win, "WinRightWing", "UI/WingRight", {330, -60}, {384, 512}, engine);
  winner.center = sprite(win, "WinCenter", "UI/WinEmblem", {0, -60}, {512, 512}, engine);
  winner.flame = winFlame;
  // Last, so the controller has its wings, emblem and flame when it is first active.
  win.setActive(true);

  ScreenObject& lose = sequenceLayer(world, "LoseAnimation");
  ScreenObject& loseFlame = flameOf(lose, "LoseFlame", {0.55f, 0.35f, 1, 0.85f}, {0.25f, 0.05f, 0.35f, 0}, engine);
  LoseAnimationController& loser = lose.add<LoseAnimationController>();
  // The lose sequence has an emblem and a flame but no wings; otherwise it is wired in the same
  // order as the win sequence.
  loser.center = sprite(lose, "LoseCenter", "UI/LoseEmblem", {0, -60}, {512, 512}, engine);
  loser.flame = loseFlame;
  lose.setActive(true);
}

void buildSingleScreenExtras(World& world) {
  auto panel = [&world](const char* name) {
    // A missing panel gives a warning and null, and the checks below then skip only the builder
    // that needs it.
    ScreenObject* o = world.find(name, true);
    if (!o) world.engine().log().warning(std::string("SingleScreen extras: the scene has no ") + name);
    return o;
  };
  ScreenObject* menu = panel("MenuCanvas");
  ScreenObject* shop = panel("ShopCanvas");
  ScreenObject* game = panel("GameCanvas");
  ScreenObject* deal = panel("RVShopCanvas");
  if (shop) buildGroupedShop(world, *shop);
  // Must stay ahead of buildMenuButtons, which reads the ShopRV created here.
  if (deal) buildTimedDeal(world, *deal);
  if (menu) buildMenuButtons(world, *menu);
  if (game) buildPowerUps(world, *game);
  // Needs no panel, because it creates its own root objects, so it runs whatever the lookups
  // found.
  buildWinLoseSequences(world);
}

}  // namespace unveil::game
