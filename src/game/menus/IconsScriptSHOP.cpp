/*
 * Handles choosing, buying and wearing profile icons against the player store. A click puts the
 * icon's number into the shared SelectedIcon; an owned icon is stored as current at once, while
 * another waits for AcceptClick, which reads that same number and takes the payment. Ownership is
 * read from two places: OnClicked asks the button, which GetAndSplitIcons has to have marked, and
 * AcceptClick asks the stored list itself.
 */
#include "game/menus/IconsScriptSHOP.hpp"

#include <string>

#include "game/data/Balances.hpp"
#include "game/data/OwnedItems.hpp"
#include "game/data/PPrefsConstants.hpp"
#include "game/data/PlayerStats.hpp"
#include "game/menus/ExchangeScript.hpp"
#include "game/menus/MainMenuScript.hpp"
#include "game/menus/PurchaseInfo.hpp"
#include "game/sdk/AnalyticsManager.hpp"
#include "game/ui/ShopManager.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace unveil::game {

namespace {
void showButton(Button* b, bool shown) {
  if (b) b->object().setActive(shown);
}
}  // namespace

void IconsScriptSHOP::onStart() {
  ex = object().get<ExchangeScript>();
  MMS = object().get<MainMenuScript>();
  shared().SelectedIcon = engine().store().getInt(Balances::kIcon);
  // Below 1 no picture is loaded, and both images keep what they already show.
  if (shared().SelectedIcon >= 1) showIcon(shared().SelectedIcon);
}

void IconsScriptSHOP::showIcon(int icon) {
  const std::string path = "Icons/" + std::to_string(icon);
  if (PlayerIcon) PlayerIcon->setPicturePath(path);
  // The profile image takes whatever picture PlayerIcon holds after the line above, so PlayerIcon
  // has to be set first.
  if (ProfileIcon) ProfileIcon->setPicture(PlayerIcon ? PlayerIcon->picture() : nullptr);
}

int IconsScriptSHOP::GetAndSplitIcons() {
  const PlayerStore& store = engine().store();
  if (!store.hasKey(PPrefsConstants::unlockedIcons)) return 0;
  IconsIntsSaved = store.getString(PPrefsConstants::unlockedIcons);
  IconsUnlocked = OwnedItems::entries(IconsIntsSaved);
  // IconsUnlockedList lives as long as the component, so every call merges the stored entries into
  // those of earlier calls.
  const int hundreds = OwnedItems::mergeInto(IconsUnlockedList, IconsUnlocked);
  PurchaseInfo::markOwned(engine().world(), IconsUnlockedList, PurchasedEffect.get());
  return hundreds;
}

void IconsScriptSHOP::OnClicked(ScreenObject* button) {
  if (!button) return;
  const auto icon = OwnedItems::numberOf(button->name());
  if (!icon) {
    engine().log().warning("IconsScriptSHOP: the icon button " + button->name() + " is not named by a number");
    return;
  }
  const bool owned = PurchaseInfo::isOwned(*button);
  shared().SelectedIcon = *icon;
  if (GlowEffect) {
    GlowEffect->setParent(button);
    GlowEffect->setActive(true);
  }
  // Without an ExchangeScript both stay null; selection, glow and wearing an owned icon still
  // work.
  Button* accept = ex ? ex->IconAcceptBtn.get() : nullptr;
  Button* bannerAccept = ex ? ex->BannerAcceptBtn.get() : nullptr;
  if (owned) {
    engine().store().setInt(Balances::kIcon, shared().SelectedIcon);
    showIcon(shared().SelectedIcon);
    if (accept) accept->setInteractable(false);
  } else {
    showButton(accept, true);
    if (accept) accept->setInteractable(true);
  }
  showButton(bannerAccept, false);
}

// Ownership is settled before the balance is looked at, so an owned icon can be worn again even
// with 0 IP. For an unowned one at the price of 10, a balance of 9 ends at the message with
// nothing changed, while 10 is enough.
void IconsScriptSHOP::AcceptClick() {
  PlayerStore& store = engine().store();
  if (shared().SelectedIcon <= 0) return;
  // Owned already: it only becomes the player's icon again.
  if (OwnedItems::contains(store.getString(PPrefsConstants::unlockedIcons), shared().SelectedIcon)) {
    store.setInt(Balances::kIcon, shared().SelectedIcon);
    showIcon(shared().SelectedIcon);
    return;
  }
  if (store.getInt(Balances::kIP) < kIconPrice) {
    // In English "Not enough ip", as the icon shop has always said it.
    ShopManager::ShowTerm(engine().world(), "NOT_ENOUGH_IP_ICON_TEXT");
    return;
  }
  showIcon(shared().SelectedIcon);
  Balances::spend(store, Balances::kIP, kIconPrice);
  PlayerStats::ipSpent(store, kIconPrice);
  // RefreshPoints reads the balances from the store, so it has to follow the spending or the
  // labels would keep the old amount.
  if (MMS) MMS->RefreshPoints();
  // Written before GetAndSplitIcons runs below, because that call reads this key again to mark the
  // new icon as owned.
  store.setString(PPrefsConstants::unlockedIcons,
                  OwnedItems::appended(store.getString(PPrefsConstants::unlockedIcons), shared().SelectedIcon));
  store.setInt(Balances::kIcon, shared().SelectedIcon);
  // The grid stays up with the new icon marked owned and the glow on it; the accept button
  // waits for the next icon not owned.
  GetAndSplitIcons();
  if (ex && ex->IconAcceptBtn) ex->IconAcceptBtn->setInteractable(false);
  engine().log().info("Requesting AddIcon");
  ShopManager::ShowTerm(engine().world(), "ICON_PURCHASED_TEXT");
  if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine().world())) {
    // Both balances are read after the payment, so the event carries what the player has left.
    analytics->logIconBuyEvent(store.getInt(Balances::kKeys), store.getInt(Balances::kIP), shared().SelectedIcon);
  }
}

void IconsScriptSHOP::UnlockedIcons() { engine().log().info("Requesting AddIcon"); }

void IconsScriptSHOP::SetPlayerIcon() {}

void IconsScriptSHOP::CancelBtn() {
  if (GlowEffect) GlowEffect->setActive(false);
  object().setActive(false);
}

// ex and MMS are not declared here, since onStart looks them up on the component's own object.
void IconsScriptSHOP::declare(Declaration<IconsScriptSHOP>& d) {
  d.ref(UNVEIL_MEMBER(GlowEffect));
  d.ref(UNVEIL_MEMBER(PurchasedEffect));
  d.ref(UNVEIL_MEMBER(PlayerIcon));
  d.ref(UNVEIL_MEMBER(ProfileIcon));
  d.op(UNVEIL_MEMBER(GetAndSplitIcons));
  d.op(UNVEIL_MEMBER(OnClicked));
  d.op(UNVEIL_MEMBER(AcceptClick));
  d.op(UNVEIL_MEMBER(UnlockedIcons));
  d.op(UNVEIL_MEMBER(SetPlayerIcon));
  d.op(UNVEIL_MEMBER(CancelBtn));
}

UNVEIL_REGISTER_COMPONENT(IconsScriptSHOP)

}  // namespace unveil::game
