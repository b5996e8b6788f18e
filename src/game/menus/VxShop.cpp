/*
 * Builds the grouped shop from two templates, a clone per group and a clone per item, and then
 * handles choosing, paying, the random draw and the scrolling between groups. UnlockRandom() and
 * UnlockRV() both collect the group's locked items, let UnlockSequence() hop over them when there
 * is more than one, and end in SelectItem(), which pays for and unlocks the item. isUnlocking is
 * set while the hops run and holds back closing, scrolling and a second draw; freeUnlock_ tells
 * SelectItem() to skip the price. Lock states, chosen indices and balances are kept in the player
 * store, so the next build finds them again.
 */
#include "game/menus/VxShop.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/data/Balances.hpp"
#include "game/data/RewardCooldown.hpp"
#include "game/menus/VxShopItem.hpp"
#include "game/single_screen/GameController.hpp"
#include "game/ui/FreeReward.hpp"
#include "game/ui/ShopManager.hpp"
#include "game/ui/Shown.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/random/Random.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/HorizontalLayout.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Text.hpp"

namespace unveil {

template <>
struct EnumNames<game::VxShop::shopName> {
  static constexpr std::string_view names[] = {"Icons"};
};

template <>
struct EnumNames<game::VxShop::shopType> {
  static constexpr std::string_view names[] = {"RandomUnlock"};
};

}  // namespace unveil

namespace unveil::game {

namespace {

// The ease towards the snap target only approaches it; this close, the bar lands on it.
constexpr float kSnapLanding = 0.0005f;

// A null object or one without a Text is passed over, so callers can hand in the result of
// findPath() unchecked.
void setLabel(ScreenObject* o, std::string_view text) {
  if (Text* label = o ? o->get<Text>() : nullptr) label->setText(std::string(text));
}

// Balances come from the store and prices from the settings, either of which may hold any int:
// a result past the int range sticks at its end instead of wrapping.
int clampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

}  // namespace

// --- Creation and the build -----------------------------------------------------------------

void VxShop::onCreate() {
  // The build comes first, then CloseShop() turns off the root of the whole tree, so the shop
  // waits hidden with its pages ready.
  CreateShop();
  CloseShop();
}

// The balances may have changed while the shop was hidden, and the groups only hold copies of
// them.
void VxShop::onEnable() { readBalances(); }

// A hop sequence cut short (its routine ends with the object) unlocks nothing, and must not
// leave the shop believing an unlock still runs: it could then never close or unlock again.
void VxShop::onDisable() {
  if (!isUnlocking) return;
  // A stopped sequence does not reach its own last lines, so the highlight and both flags are
  // cleared here. A freeUnlock_ left set would make the next locked item chosen free of charge.
  stopAllRoutines();
  if (VxShopItem* item = highlighted_.get()) setSelectShown(item->object(), false);
  highlighted_.reset();
  isUnlocking = false;
  freeUnlock_ = false;
}

void VxShop::CreateShop() {
  if (!shopGroupObject || !shopItemObject) {
    engine().log().warning("VxShop: no group or item template in the scene; the shop stays empty");
    return;
  }
  if (!gameController) engine().log().warning("VxShop: no GameController; IP groups cannot be paid");
  // Done while the group template is still there, since its width is the width of a page.
  SetContentArea();
  for (size_t i = 0; i < shopGroups.size(); ++i) buildGroup(static_cast<int>(i));
  // Only after the last group: each buildGroup() clones this template and also the item template,
  // which may lie inside it.
  shopGroupObject->destroy();
}

void VxShop::SetContentArea() {
  if (!contentArea) return;
  const HorizontalLayout* layout = contentArea->getInChildren<HorizontalLayout>(true);
  const float spacing = layout ? layout->spacing() : 0;
  // Every page is a copy of the group template, as wide as it.
  const ScreenObject* page = shopGroupObject      ? shopGroupObject.get()
                             : shopGroups.empty() ? nullptr
                                                  : shopGroups.front().shopGroupTransform.get();
  const float width = layout && page ? page->worldMap().size.x : 0;
  const auto n = static_cast<float>(shopGroups.size());
  // There is one gap fewer than pages: three pages of 1000 with a spacing of 50 take 50 * 2 + 1000
  // * 3 = 3100. Without groups the size is 0, not a negative gap.
  contentAreaSize = n > 0 ? spacing * (n - 1) + width * n : 0;
  // The width is what the anchors span plus the size, so a row stretched by its anchors works too.
  Transform& t = contentArea->transform();
  const ScreenObject* parent = contentArea->parent();
  const float parentWidth = parent ? parent->worldMap().size.x : contentArea->world().screenSize().x;
  // For a row of 3100 whose anchors span the full width of a 1000 wide parent, the size is 3100 -
  // 1000 = 2100; with both anchors at one point it is the whole 3100.
  t.size.x = contentAreaSize - (t.anchorMax.x - t.anchorMin.x) * parentWidth;
}

void VxShop::SetItemsInfo(int group) {
  (void)group;
  engine().log().info("groupTrailsPrice");
}

void VxShop::buildGroup(int i) {
  ShopGroup& group = shopGroups[static_cast<size_t>(i)];
  // Starts from zero because buildItem() adds one for each item the store says is unlocked.
  group.totalUnlocks = 0;
  // The title names a term ("GROUP_BEASTS_TEXT"); a title that is no term shows as written.
  if (titleText) {
    const Localization& words = engine().localization();
    titleText->setText(words.hasTerm(group.title) ? words.term(group.title) : group.title);
  }
  // Where the item template lies in the group template is where its copy lies in the clone.
  const std::string groupPath = shopGroupObject->path() + "/";
  const std::string itemPath = shopItemObject->path();
  // rfind at position 0 is a test for a prefix, and the slash at the end of groupPath keeps
  // "Shop/Group2" from passing as a child of "Shop/Group". A template at
  // "Shop/Group/ItemsGrid/Cell" gives "ItemsGrid/Cell"; one outside the group gives an empty
  // string, and then the clone has no copy to remove.
  const std::string itemInGroup = itemPath.rfind(groupPath, 0) == 0 ? itemPath.substr(groupPath.size()) : std::string();
  ScreenObject& clone = shopGroupObject->clone(shopGroupObject->parent());
  clone.setName("Group_" + std::to_string(i));
  group.shopGroupTransform = clone;

  ScreenObject* grid = clone.findPath("ItemsGrid");
  // Looked up before any item is added, because the new items are clones of the same template in
  // the same grid and the path could then find one of them.
  ScreenObject* templateCopy = itemInGroup.empty() ? nullptr : clone.findPath(itemInGroup);
  if (!grid) engine().log().warning("VxShop: the group template has no ItemsGrid; " + group.title + " shows no items");
  for (size_t j = 0; grid && j < group.shopItems.size(); ++j) buildItem(i, static_cast<int>(j), *grid);

  group.currencyLeft = engine().store().getInt(group.currencyPrefs, 0);
  // The one price set on the shop holds for each group, whatever its currency.
  group.pricePerUnlock = groupIPPrice;
  setLabel(clone.findPath("ButtonUnlock/CurrencyIcon/CurrencyText"), std::to_string(group.pricePerUnlock));
  if (ScreenObject* icon = clone.findPath("ButtonUnlock/CurrencyIcon")) {
    if (Image* image = icon->get<Image>()) image->setPicture(group.currencyIcon);
  }
  if (ScreenObject* caption = clone.findPath("ButtonUnlock/Text")) {
    setLabel(caption, engine().localization().term(kUnlockCaptionTerm));
    LocalizedText* localized = caption->get<LocalizedText>();
    if (!localized) localized = &caption->add<LocalizedText>();
    localized->setTerm(std::string(kUnlockCaptionTerm));
  }
  // The buttons and the selection come last: they need the clone stored in shopGroupTransform, and
  // restoring a choice needs the items and their lock states.
  bindGroupButtons(i);
  restoreSelection(i);
  // The copy of the item template that came with the group clone; never one of the items.
  if (templateCopy && !templateCopy->get<VxShopItem>()) templateCopy->destroy();
}

void VxShop::buildItem(int i, int j, ScreenObject& grid) {
  ShopGroup& group = shopGroups[static_cast<size_t>(i)];
  ShopItem& record = group.shopItems[static_cast<size_t>(j)];
  ScreenObject& item = shopItemObject->clone(&grid);
  VxShopItem& component = item.add<VxShopItem>();
  record.shopItemComponent = component;
  // The stored state wins; the value from the scene counts only while nothing is stored under the
  // item's key.
  record.lockState = engine().store().getInt(record.playerPrefs, record.lockState);
  SetItemsInfo(i);
  group.pricePerUnlock = groupIPPrice;
  component.button = item.get<Button>();
  // The two indices are the way back from a pressed object to its group and record; SelectItem()
  // and unlock() rely on them.
  component.shopGroupIndex = i;
  component.shopItemIndex = j;
  component.lockState = record.lockState;
  component.playerPrefs = record.playerPrefs;
  component.gameIcon = record.gameIcon;
  item.setName("Item_" + std::to_string(j));
  setSelectShown(item, false);
  showItemState(item, record, component.unlocked());
  if (component.unlocked()) {
    ++group.totalUnlocks;
    setSelectShown(item, true);
  }
  if (Button* button = component.button.get()) {
    // The listener holds Refs and tests them on each press, so it does nothing once the shop or
    // the item is gone.
    button->addListener([self = Ref<VxShop>(this), target = Ref<ScreenObject>(item)] {
      if (self && target) self->SelectItem(*target);
    });
  }
}

void VxShop::showItemState(ScreenObject& item, const ShopItem& record, bool unlocked) {
  setLabel(item.findPath("Text"), unlocked ? "" : kLockedText);
  if (ScreenObject* picture = item.findPath("Item")) {
    // The icon is put in only on unlocking. selectAsPlayerIcon() later takes the picture from this
    // same image, so it has to be filled before the item is chosen.
    if (unlocked) {
      if (Image* image = picture->get<Image>()) image->setPicture(record.icon);
    }
    picture->setActive(unlocked);
  }
  // A locked item's button does not respond, so the player reaches such an item through a draw,
  // which calls SelectItem() itself.
  if (Button* button = item.get<Button>()) button->setInteractable(unlocked);
}

void VxShop::bindGroupButtons(int i) {
  ScreenObject* clone = shopGroups[static_cast<size_t>(i)].shopGroupTransform.get();
  Ref<VxShop> self(this);
  Ref<ScreenObject> group(clone);
  if (Button* unlock = clone->findPath("ButtonUnlock") ? clone->findPath("ButtonUnlock")->get<Button>() : nullptr) {
    unlock->addListener([self, group] {
      if (self && group) self->UnlockRandom(*group);
    });
  }
  if (ScreenObject* rv = clone->findPath("ButtonRV")) {
    if (Button* button = rv->get<Button>()) {
      // The button passes itself as the target, and groupOfFreeControl() looks for the group in
      // its parent, so ButtonRV has to stay a direct child of the group clone.
      button->addListener([self, target = Ref<ScreenObject>(rv)] {
        if (self) self->UnlockRV(target.get());
      });
    }
  }
}

// The remembered choice of the group; an index outside its items (the groups changed since it
// was stored) leaves the group without a selection.
void VxShop::restoreSelection(int i) {
  ShopGroup& group = shopGroups[static_cast<size_t>(i)];
  // With nothing stored the index is 0, so a new player's group tries its first item, which is
  // selected only if it is already unlocked.
  group.selectIndex = engine().store().getInt(group.playerPrefs, 0);
  if (group.selectIndex < 0 || static_cast<size_t>(group.selectIndex) >= group.shopItems.size()) return;
  const ShopItem& record = group.shopItems[static_cast<size_t>(group.selectIndex)];
  // This check also keeps the build from spending: SelectItem() on a locked item would buy it if
  // the balance allowed.
  if (record.lockState < 1) return;
  if (VxShopItem* item = record.shopItemComponent.get()) SelectItem(item->object());
}

void VxShop::readBalances() {
  for (ShopGroup& group : shopGroups) group.currencyLeft = engine().store().getInt(group.currencyPrefs, 0);
}

// --- Selecting and paying -------------------------------------------------------------------

void VxShop::SelectItem(ScreenObject& itemObject) {
  VxShopItem* item = itemObject.get<VxShopItem>();
  // The index is checked against shopGroups before it is used, as an object without a VxShopItem
  // or with a foreign index can be passed in.
  if (!item || item->shopGroupIndex < 0 || static_cast<size_t>(item->shopGroupIndex) >= shopGroups.size()) {
    engine().log().warning("VxShop: " + itemObject.path() + " is no item of this shop");
    return;
  }
  ShopGroup& group = shopGroups[static_cast<size_t>(item->shopGroupIndex)];
  // currentShopItem is shared by all groups, so a choice in one group takes the mark off the last
  // choice in another.
  if (ScreenObject* previous = currentShopItem.get()) setSelectShown(*previous, false);
  currentShopItem = itemObject;
  // An unlocked item is just chosen, at no cost. A locked one goes on to unlock() if the draw is
  // free or the balance covers the price: with a price of 100, a balance of 100 unlocks it and 99
  // only plays the select sound.
  if ((!freeUnlock_ && !canPay(group)) || item->unlocked()) {
    play(audioSelect);
    refreshGroupButton(group);
  } else {
    // unlock() sets the lock state to 1, so the test below already sees the item as unlocked and
    // can make it the player's icon in the same call.
    unlock(*item, group);
  }
  // Only an item that can be the player's icon is ever shown as selected.
  if (item->unlocked() && item->gameIcon) selectAsPlayerIcon(*item, group);
}

void VxShop::UnlockGems(ScreenObject& item) { SelectItem(item); }

void VxShop::UnlockRV(ScreenObject* target) {
  engine().log().info("RV_Unlock");
  const int index = groupOfFreeControl(target);
  // A hidden shop is turned away because its routine ends with the object, and a running draw
  // because both would share the candidates and flags.
  if (index < 0 || isUnlocking || !object().activeInHierarchy()) return;
  const double now = engine().clock().wallTime();
  // The cool-down is only tested here and starts in unlock(), so a draw that is cut short does not
  // use up the free turn.
  if (!RewardCooldown(engine().store(), kFreeUnlockKind).ready(now, freeUnlockCooldown)) {
    play(audioSelect);
    return;
  }
  shopGroupIndex = index;
  // Leaves before freeUnlock_ is set; with every item unlocked there is nothing the flag could be
  // spent on.
  if (!collectCandidates(shopGroups[static_cast<size_t>(index)])) return;
  freeUnlock_ = true;
  if (shopItemsList.size() == 1) {
    SelectItem(shopItemsList.front()->object());
    // unlock() has normally cleared the flag already; this covers a SelectItem() that returned
    // without unlocking.
    freeUnlock_ = false;
    return;
  }
  startRoutine(UnlockSequence());
}

// The group of a free control: an item's own group, or the group clone the button lies in.
int VxShop::groupOfFreeControl(ScreenObject* target) const {
  if (!target) return -1;
  // An item knows its group by index. Any other control is matched through its parent, and -1
  // stands for no group, as it does for a null target.
  if (const VxShopItem* item = target->get<VxShopItem>()) {
    const bool known = item->shopGroupIndex >= 0 && static_cast<size_t>(item->shopGroupIndex) < shopGroups.size();
    return known ? item->shopGroupIndex : -1;
  }
  return target->parent() ? indexOfGroup(*target->parent()) : -1;
}

// The still-locked items of the group, in grid order, into the candidates; says if any.
bool VxShop::collectCandidates(const ShopGroup& group) {
  // The list is filled anew for each draw. Lock states are asked of the components, which hold the
  // live state, not of the records.
  shopItemsList.clear();
  for (const ShopItem& record : group.shopItems) {
    VxShopItem* item = record.shopItemComponent.get();
    if (item && !item->unlocked()) shopItemsList.emplace_back(item);
  }
  return !shopItemsList.empty();
}

// Each group's free button says when it can be used again.
void VxShop::showFreeButtons() {
  // One cool-down serves the whole shop, so the text is worked out once and put on the button of
  // each group.
  const double left =
      RewardCooldown(engine().store(), kFreeUnlockKind).secondsLeft(engine().clock().wallTime(), freeUnlockCooldown);
  const std::string text = left > 0 ? FreeReward::waitText(*this, left) : engine().localization().term(kFreeUnlockTerm);
  for (const ShopGroup& group : shopGroups) {
    ScreenObject* clone = group.shopGroupTransform.get();
    ScreenObject* label = clone ? clone->findPath(kFreeButtonLabel) : nullptr;
    Text* caption = label ? label->get<Text>() : nullptr;
    // This runs on every update, so the label is written only when its text really differs.
    if (caption && caption->text() != text) caption->setText(text);
  }
}

int VxShop::balanceOf(ShopGroup& group) {
  // IP is read from the controller's running value and counts as 0 without a controller. Any other
  // currency is read afresh from the store, which also renews the copy that charge() subtracts
  // from.
  if (group.currencyPrefs == kIPCurrency) return gameController ? gameController->playerIP : 0;
  group.currencyLeft = engine().store().getInt(group.currencyPrefs, 0);
  return group.currencyLeft;
}

// The difference is taken in long long because a low stored balance can leave the int range:
// -2000000000 less a price of 1000000000 is below the smallest int.
bool VxShop::canPay(ShopGroup& group) { return static_cast<long long>(balanceOf(group)) - group.pricePerUnlock >= 0; }

void VxShop::charge(ShopGroup& group) {
  // Expects canPay() to have been asked just before, so that currencyLeft is up to date for a
  // currency kept in the store: 250 at a price of 100 is written back as 150.
  group.currencyLeft = Balances::saturatingSpend(group.currencyLeft, group.pricePerUnlock);
  if (group.currencyPrefs == kIPCurrency) {
    // The controller stores the new IP and shows it on the balance labels.
    if (gameController) gameController->SpendIP(group.pricePerUnlock);
  } else {
    engine().store().setInt(group.currencyPrefs, group.currencyLeft);
  }
}

void VxShop::unlock(VxShopItem& item, ShopGroup& group) {
  engine().log().info("Random Unlock");
  if (freeUnlock_) {
    // Free: the cool-down starts now that the item is really given.
    RewardCooldown(engine().store(), kFreeUnlockKind).take(engine().clock().wallTime(), freeUnlockCooldown);
    // Cleared as soon as it is used, so one free turn gives one item and the next is paid for.
    freeUnlock_ = false;
  } else {
    charge(group);
  }
  // From here on the component's state is the valid one; the record keeps the value it had at the
  // build.
  item.lockState = 1;
  showItemState(item.object(), group.shopItems[static_cast<size_t>(item.shopItemIndex)], true);
  // Counted before the button is refreshed, because refreshGroupButton() compares this number with
  // the number of items.
  ++group.totalUnlocks;
  refreshGroupButton(group);
  // Stored at once under the item's own key, which is where buildItem() reads the state the next
  // time the shop is built.
  engine().store().setInt(item.playerPrefs, 1);
  play(audioUnlock);
}

void VxShop::selectAsPlayerIcon(const VxShopItem& item, ShopGroup& group) {
  if (gameController && gameController->playerIcon) {
    if (ScreenObject* picture = item.object().findPath("Item")) {
      if (Image* image = picture->get<Image>()) gameController->playerIcon->setPicture(image->picture());
    }
  }
  setSelectShown(item.object(), true);
  // The index within the group is stored, not the item's key, so reordering a group's items in the
  // scene changes which one restoreSelection() finds.
  engine().store().setInt(group.playerPrefs, item.shopItemIndex);
}

void VxShop::refreshGroupButton(const ShopGroup& group) {
  ScreenObject* clone = group.shopGroupTransform.get();
  if (!clone) return;
  // While an item is still locked the price stays on show; with 12 of 12 unlocked there is nothing
  // left to draw, and both the paid and the free button are hidden.
  if (group.totalUnlocks < static_cast<int>(group.shopItems.size())) {
    setLabel(clone->findPath("ButtonUnlock/CurrencyIcon/CurrencyText"), std::to_string(group.pricePerUnlock));
  } else {
    setShown(clone->findPath("ButtonUnlock"), false);
    setShown(clone->findPath("ButtonRV"), false);
  }
}

// The message of a currency the player lacks: "NOT_ENOUGH_IP_TEXT" for IP, otherwise named after
// the currency's store key ("Crystals": "NOT_ENOUGH_CRYSTALS_TEXT").
std::string VxShop::notEnoughTerm(std::string_view currencyPrefs) {
  // IP needs its own case: built from its store key "CurrentIP", the term would come out as
  // "NOT_ENOUGH_CURRENT_IP_TEXT".
  if (currencyPrefs == kIPCurrency) return "NOT_ENOUGH_IP_TEXT";
  std::string term = "NOT_ENOUGH_";
  for (size_t i = 0; i < currencyPrefs.size(); ++i) {
    const char c = currencyPrefs[i];
    // An underscore goes in only where a small letter meets a capital, so "GoldCoins" becomes
    // "GOLD_COINS" while a run of capitals stays together. Only the letters A to Z are changed;
    // digits and other characters pass through as they are.
    if (i > 0 && c >= 'A' && c <= 'Z' && currencyPrefs[i - 1] >= 'a' && currencyPrefs[i - 1] <= 'z') term += '_';
    term += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return term + "_TEXT";
}

void VxShop::showNotEnough(const ShopGroup& group) {
  ShopManager* messages = ShopManager::instance(engine().world()).get();
  // Without a ShopManager in the world the refusal is silent.
  if (!messages) return;
  const std::string text = engine().localization().term(notEnoughTerm(group.currencyPrefs));
  messages->ShowTransiantNotification_Text(text, kMessageSeconds);
}

// --- The random unlock ----------------------------------------------------------------------

int VxShop::indexOfGroup(const ScreenObject& groupTransform) const {
  for (size_t i = 0; i < shopGroups.size(); ++i) {
    // Groups are told apart by the identity of their clone, not by name, so renaming a clone does
    // no harm here.
    if (shopGroups[i].shopGroupTransform.get() == &groupTransform) return static_cast<int>(i);
  }
  return -1;
}

void VxShop::UnlockRandom(ScreenObject& shopGroupTransform) {
  if (isUnlocking) return;
  const int index = indexOfGroup(shopGroupTransform);
  if (index < 0) {
    engine().log().warning("VxShop: " + shopGroupTransform.path() + " is no group of this shop");
    return;
  }
  shopGroupIndex = index;
  ShopGroup& group = shopGroups[static_cast<size_t>(index)];
  // Checked before the hops so the player is not shown a draw they cannot pay for. Nothing is
  // taken yet: SelectItem() checks the balance again and charges when the draw ends.
  if (balanceOf(group) < group.pricePerUnlock) {
    showNotEnough(group);
    return;
  }
  if (!collectCandidates(group)) return;
  // With one item left there is nothing to draw between, so it is unlocked without the hops.
  if (shopItemsList.size() == 1) {
    SelectItem(shopItemsList.front()->object());
    return;
  }
  startRoutine(UnlockSequence());
}

// The hops run on real time, so a paused game (time scale 0) still shows the draw.
Routine VxShop::UnlockSequence() {
  isUnlocking = true;
  // The sequence works on its own copy, so it does not depend on the shared list between its
  // waits. Both callers start it with at least two candidates, which the remainder by count below
  // needs, as a count of 0 would divide by zero.
  const std::vector<Ref<VxShopItem>> candidates = shopItemsList;
  const size_t count = candidates.size();
  const int hops = engine().random().range(kMinHops, kMaxHops + 1);
  size_t h = 0;
  for (int hop = 0; hop < hops; ++hop) {
    if (VxShopItem* item = candidates[h].get()) setSelectShown(item->object(), false);
    // Moves on before it highlights, so the winner is the number of hops modulo the count: 12 hops
    // over 5 candidates start at index 1 and end at index 2. The number of hops alone decides the
    // result.
    h = (h + 1) % count;
    // Remembered so that onDisable() can take the mark off if the shop is hidden during the wait.
    highlighted_ = candidates[h];
    if (VxShopItem* item = candidates[h].get()) setSelectShown(item->object(), true);
    play(audioUnlockSequence);
    co_await waitRealtime(kHopSeconds);
  }
  highlighted_.reset();
  if (VxShopItem* chosen = candidates[h].get()) {
    // The hop's mark is taken off first; SelectItem() puts it back only if the item ends up as the
    // player's icon.
    setSelectShown(chosen->object(), false);
    SelectItem(chosen->object());
  }
  // Reset after SelectItem(), which needs the flag to skip the price, and also when the chosen
  // item is gone and nothing was unlocked.
  freeUnlock_ = false;
  isUnlocking = false;
}

// --- Scrolling and closing ------------------------------------------------------------------

void VxShop::ChangeScrollGroup(int changeValue) {
  const int last = std::max(0, static_cast<int>(shopGroups.size()) - 1);
  // The sum is made in long long, so a huge step cannot overflow before it is clamped: with three
  // groups, index 2 and a step of 5 stay at 2.
  scrollGroupIndex = clampToInt(std::clamp<long long>(static_cast<long long>(scrollGroupIndex) + changeValue, 0, last));
}

void VxShop::CloseShop() {
  // The shop stays open until a running draw has given its item.
  if (isUnlocking) return;
  ShopManager::Dismiss(engine().world());
  // The topmost parent is switched off, not just this object, so everything under the same root
  // disappears with the shop.
  ScreenObject* root = &object();
  while (root->parent()) root = root->parent();
  root->setActive(false);
}

void VxShop::update() {
  // The row cannot be dragged while the hops run, so the group being drawn from stays in view.
  if (ScrollRect* view = scrollRect.get()) view->setEnabled(!isUnlocking);
  showFreeButtons();
  if (scrollBar && contentArea) scrollGroups();
}

void VxShop::scrollGroups() {
  Scrollbar& bar = *scrollBar;
  const PointerState& pointer = engine().events().pointer();
  if (pointer.down) currentScroll = bar.value();
  // While the pointer is held the target follows the bar, so the easing below has no distance to
  // cover and does not pull against the drag. The release is handled after this line because it
  // sets the target to a group's place.
  if (pointer.held) scrollTarget = bar.value();
  if (pointer.up) releaseScroll();
  // With less motion asked for, the row lands on its group at once instead of gliding there.
  const float t = engine().world().reduceMotion()
                      ? 1.0f
                      : std::min(1.0f, static_cast<float>(engine().clock().deltaTime) * kSnapSpeed);
  const float value = bar.value();
  // Each frame covers the share t of what is left: from 0 towards 0.5 with t at 0.2 the bar goes
  // to 0.1, then to 0.18. The cap of t at 1 keeps a long frame from overshooting.
  float next = value + (scrollTarget - value) * t;
  if (std::abs(scrollTarget - next) < kSnapLanding) next = scrollTarget;
  if (next != value) {
    bar.setValue(next);
    // Another frame is asked for only while the bar still moves; once it has landed, next equals
    // value and the requests stop.
    requestFrame();
  }
}

void VxShop::releaseScroll() {
  previousScroll = currentScroll;
  currentScroll = scrollBar->value();
  const float moved = currentScroll - previousScroll;
  const int last = static_cast<int>(shopGroups.size()) - 1;
  // One drag moves on by one group at most, however far it went. A shorter drag leaves the index
  // alone, so the bar glides back to the present group. With three groups the stops are 0, 0.5 and
  // 1.
  if (moved > kGroupChangeDrag && scrollGroupIndex < last)
    ChangeScrollGroup(+1);
  else if (moved < -kGroupChangeDrag && scrollGroupIndex > 0)
    ChangeScrollGroup(-1);
  // One group (or none) has nowhere else to go: it stays at the start.
  scrollTarget =
      last > 0 ? std::clamp(static_cast<float>(scrollGroupIndex) / static_cast<float>(last), 0.0f, 1.0f) : 0.0f;
}

// --- Small helpers --------------------------------------------------------------------------

void VxShop::play(const std::shared_ptr<AudioClip>& clip) {
  // A missing source or clip just means no sound, so the audio fields may be left empty in the
  // scene.
  if (audioSource && clip) audioSource->playOneShot(clip);
}

void VxShop::setSelectShown(ScreenObject& item, bool shown) { setShown(item.findPath("Select"), shown); }

ScreenObject* VxShop::groupObject(int group) const {
  // The index can come straight from an operation's argument, so any int is accepted and a wrong
  // one gives null.
  if (group < 0 || static_cast<size_t>(group) >= shopGroups.size()) return nullptr;
  return shopGroups[static_cast<size_t>(group)].shopGroupTransform.get();
}

ScreenObject* VxShop::itemObject(int group, int item) const {
  if (group < 0 || static_cast<size_t>(group) >= shopGroups.size()) return nullptr;
  const auto& items = shopGroups[static_cast<size_t>(group)].shopItems;
  if (item < 0 || static_cast<size_t>(item) >= items.size()) return nullptr;
  // Null as well for an item that was not built, for example when its group had no ItemsGrid.
  VxShopItem* component = items[static_cast<size_t>(item)].shopItemComponent.get();
  return component ? &component->object() : nullptr;
}

void VxShop::declare(Declaration<VxShop>& d) {
  d.field(UNVEIL_MEMBER(ShopName));
  d.field(UNVEIL_MEMBER(ShopType));
  d.field(UNVEIL_MEMBER(shopGroups));
  // The lower end of 0 matters: charging a negative price would add to the balance.
  d.field(UNVEIL_MEMBER(groupIPPrice)).range(0, 1000000000);
  d.field(UNVEIL_MEMBER(freeUnlockCooldown)).range(10, 86400);
  d.field(UNVEIL_MEMBER(audioUnlockSequence));
  d.field(UNVEIL_MEMBER(audioUnlock));
  d.field(UNVEIL_MEMBER(audioSelect));
  d.ref(UNVEIL_MEMBER(gameController));
  d.ref(UNVEIL_MEMBER(titleText));
  d.ref(UNVEIL_MEMBER(shopGroupObject));
  d.ref(UNVEIL_MEMBER(shopItemObject));
  d.ref(UNVEIL_MEMBER(contentArea));
  d.ref(UNVEIL_MEMBER(scrollRect));
  d.ref(UNVEIL_MEMBER(scrollBar));
  d.ref(UNVEIL_MEMBER(audioSource));
  // Groups and items are named by their indices: "UnlockRandom 1", "SelectItem 1 4".
  auto onItem = [](VxShop& self, int group, int item, void (VxShop::*fn)(ScreenObject&)) -> std::string {
    ScreenObject* target = self.itemObject(group, item);
    // The returned text is the error message; an empty one means the operation was carried out.
    if (!target) return "no item " + std::to_string(item) + " in group " + std::to_string(group);
    (self.*fn)(*target);
    return {};
  };
  d.op(UNVEIL_MEMBER(CloseShop));
  d.op(UNVEIL_MEMBER(InvokeCheckBackgroundsBadge));
  d.op(UNVEIL_MEMBER(ChangeScrollGroup));
  d.op("UnlockRandom", [](VxShop& self, int group) -> std::string {
    ScreenObject* target = self.groupObject(group);
    if (!target) return "no group " + std::to_string(group);
    self.UnlockRandom(*target);
    return {};
  });
  d.op("SelectItem",
       [onItem](VxShop& self, int group, int item) { return onItem(self, group, item, &VxShop::SelectItem); });
  d.op("UnlockGems",
       [onItem](VxShop& self, int group, int item) { return onItem(self, group, item, &VxShop::UnlockGems); });
  // Wrong indices are not reported here: itemObject() gives null, which UnlockRV() takes as no
  // group and ignores.
  d.op("UnlockRV", [](VxShop& self, int group, int item) { self.UnlockRV(self.itemObject(group, item)); });
}

UNVEIL_REGISTER_COMPONENT(VxShop)

}  // namespace unveil::game
