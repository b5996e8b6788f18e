#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Balances.hpp"
#include "game/menus/ShopGroup.hpp"
#include "game/menus/ShopItem.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class AudioClip;
class AudioSource;
class ScreenObject;
class Scrollbar;
class ScrollRect;
class Text;
}  // namespace unveil

namespace unveil::game {

class GameController;
class VxShopItem;

// The single-screen game's shop of collectable player icons: a horizontal row of groups (one
// group a page), each a grid of items. The player pays a group's price and a highlight hops over
// the group's locked items; the item it stops on is unlocked. An unlocked item with a game icon
// becomes the player's icon when selected, and each group remembers its choice in the store.
// Letting go of a drag snaps the row to the next or previous whole group.
//
// The shop builds itself when its object is first shown and hides its screen at once, which is
// also what puts the remembered icon on the header at start-up.
class VxShop : public Component {
  UNVEIL_COMPONENT(VxShop)

 public:
  // Asks for frames while the shop's pages glide into place.
  VxShop() { setPace(Pace::OnChange); }
  enum class shopName { Icons = 0 };
  enum class shopType { RandomUnlock = 0 };
  using ShopGroup = game::ShopGroup;
  using ShopItem = game::ShopItem;

  static constexpr int kMinHops = 15;
  static constexpr int kMaxHops = 19;
  static constexpr double kHopSeconds = 0.08;
  static constexpr float kSnapSpeed = 5;
  static constexpr float kGroupChangeDrag = 0.1f;
  static constexpr float kMessageSeconds = 2;
  static constexpr std::string_view kIPCurrency = Balances::kIP;
  // The caption follows the interface language from the build on.
  static constexpr std::string_view kUnlockCaptionTerm = "UNLOCK_RANDOM_TEXT";
  static constexpr std::string_view kLockedText = "?";
  // The free random unlock of a group's "ButtonRV": its cool-down's kind and its caption.
  static constexpr std::string_view kFreeUnlockKind = "ShopUnlock";
  static constexpr std::string_view kFreeUnlockTerm = "FREE_UNLOCK_TEXT";
  static constexpr std::string_view kFreeButtonLabel = "ButtonRV/ButtonRVLabel";

  shopName ShopName = shopName::Icons;
  shopType ShopType = shopType::RandomUnlock;
  std::vector<ShopGroup> shopGroups;
  Ref<GameController> gameController;
  // A label inside the group template: each clone keeps the title it had when it was made.
  Ref<Text> titleText;
  int groupIPPrice = 30;
  int scrollGroupIndex = 0;
  Ref<ScreenObject> shopGroupObject;
  // Lies in the group template's "ItemsGrid".
  Ref<ScreenObject> shopItemObject;
  Ref<ScreenObject> contentArea;
  float contentAreaSize = 0;
  // Scroll-bar units: 0 shows the first group, 1 the last.
  float scrollTarget = 0;
  float currentScroll = 0;
  float previousScroll = 0;
  Ref<ScrollRect> scrollRect;
  Ref<Scrollbar> scrollBar;
  bool isUnlocking = false;
  Ref<AudioSource> audioSource;
  std::shared_ptr<AudioClip> audioUnlockSequence;
  std::shared_ptr<AudioClip> audioUnlock;
  std::shared_ptr<AudioClip> audioSelect;
  Ref<ScreenObject> currentShopItem;
  // Candidates of the random unlock under way, in grid order.
  std::vector<Ref<VxShopItem>> shopItemsList;
  int shopGroupIndex = 0;
  // Seconds of real time between two free unlocks (in any group).
  float freeUnlockCooldown = 1800;

  void CreateShop();
  void SetContentArea();
  void SetItemsInfo(int group);
  void SelectItem(ScreenObject& item);
  void UnlockGems(ScreenObject& item);
  // The free random unlock: `target` is the group's "ButtonRV" or one of its items. When its
  // cool-down is over, the group's random unlock runs without charge.
  void UnlockRV(ScreenObject* target);
  void UnlockRandom(ScreenObject& shopGroupTransform);
  Routine UnlockSequence();
  void ChangeScrollGroup(int changeValue);
  void CloseShop();
  // Kept for a badge control of the scene; the icon shop has no badge to check.
  void InvokeCheckBackgroundsBadge() {}

  // The group's clone, or null before the build.
  ScreenObject* groupObject(int group) const;
  // The clone of item `item` of group `group`, or null.
  ScreenObject* itemObject(int group, int item) const;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void buildGroup(int group);
  void buildItem(int group, int item, ScreenObject& grid);
  void showItemState(ScreenObject& item, const ShopItem& record, bool unlocked);
  void bindGroupButtons(int group);
  void restoreSelection(int group);
  void readBalances();
  // The group's own balance: the player's IP for "CurrentIP", otherwise its stored currency.
  int balanceOf(ShopGroup& group);
  bool canPay(ShopGroup& group);
  void charge(ShopGroup& group);
  void unlock(VxShopItem& item, ShopGroup& group);
  void selectAsPlayerIcon(const VxShopItem& item, ShopGroup& group);
  void refreshGroupButton(const ShopGroup& group);
  void showNotEnough(const ShopGroup& group);

 public:
  static std::string notEnoughTerm(std::string_view currencyPrefs);

 private:
  int indexOfGroup(const ScreenObject& groupTransform) const;
  void scrollGroups();
  void releaseScroll();
  void play(const std::shared_ptr<AudioClip>& clip);
  static void setSelectShown(ScreenObject& item, bool shown);

  int groupOfFreeControl(ScreenObject* target) const;
  bool collectCandidates(const ShopGroup& group);
  void showFreeButtons();

  Ref<VxShopItem> highlighted_;
  // Set from a free unlock's start until its item is unlocked.
  bool freeUnlock_ = false;
};

}  // namespace unveil::game
