/*
 * Drives the exchange popup: a tab button sets the hint, the accept buttons and the panel to show,
 * then resizes the scrolled content to that tab's length. Purchases compare the stored IP with the
 * price, then either refuse with a message or spend, credit the goods and refresh the main menu.
 * Banners take two steps: OnClicked remembers the pick in SelectedBanner and AcceptClick buys it.
 * The store holds the balances and the owned banners. onStart has to run first, as it finds the
 * two sibling components the other methods use.
 */
#include "game/menus/ExchangeScript.hpp"

#include <cmath>
#include <string>

#include "game/data/Balances.hpp"
#include "game/data/EconomyKeys.hpp"
#include "game/data/OwnedItems.hpp"
#include "game/data/PPrefsConstants.hpp"
#include "game/data/PlayerStats.hpp"
#include "game/menus/IconsScriptSHOP.hpp"
#include "game/menus/MainMenuScript.hpp"
#include "game/menus/PurchaseInfo.hpp"
#include "game/sdk/AnalyticsManager.hpp"
#include "game/ui/GainPopup.hpp"
#include "game/ui/ShopManager.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

namespace {

void show(const Ref<ScreenObject>& o, bool shown) {
  if (o) o->setActive(shown);
}
void showButton(const Ref<Button>& b, bool shown) {
  if (b) b->object().setActive(shown);
}
void setInteractable(const Ref<Button>& b, bool on) {
  if (b) b->setInteractable(on);
}

// How much longer than its viewport each tab's content is.
constexpr float kIconTab = 1265;
// Added for each row of four icons: 10 icons make 3 rows, so the content runs 1265 + 3 * 95 = 1550
// past the viewport.
constexpr float kIconRow = 95;
constexpr float kShortTab = 238;
constexpr float kBannersTab = 860;
constexpr float kBannerGridTab = 1600;
// Added for each unit CheckSavedBanners returns: with 2, the content runs 1600 + 2 * 170 = 1940
// past the viewport.
constexpr float kBannerRow = 170;

}  // namespace

void ExchangeScript::onStart() {
  MMS = object().get<MainMenuScript>();
  iconsscripts = object().get<IconsScriptSHOP>();
  show(ShopHint, false);
  showButton(BannerAcceptBtn, false);
  showButton(IconAcceptBtn, false);
  initializeIconsListeners();
}

void ExchangeScript::initializeIconsListeners() {
  if (!IconsPanel) return;
  // Only the children present at this call get a listener, and those without a Button are passed
  // over. The callback tests its references at the click, not here, because what they point to may
  // have changed by then.
  for (ScreenObject* child : IconsPanel->children()) {
    Button* button = child->get<Button>();
    if (!button) continue;
    button->addListener([shop = Ref<ExchangeScript>(this), target = Ref<ScreenObject>(child)] {
      if (shop && shop->iconsscripts && target) shop->iconsscripts->OnClicked(target.get());
    });
  }
}

// --- Tabs ---------------------------------------------------------------------------------

void ExchangeScript::setHint(const Hint& hint) {
  if (!ShopHint) return;
  LocalizedText* binding = ShopHint->get<LocalizedText>();
  if (!hint.term.empty()) {
    if (binding) {
      binding->setTerm(std::string(hint.term));
      binding->refresh();  // a hidden hint reads right too
    }
  } else {
    // A plain text stays what it is when the language changes.
    if (binding) binding->setTerm("");
    if (Text* label = ShopHint->get<Text>()) label->setPlainText(std::string(hint.text));
  }
  show(ShopHint, hint.shown);
}

void ExchangeScript::switchTab(const Hint& hint, Accept banner, Accept icon, const Ref<ScreenObject>& panel) {
  if (MMS) MMS->playShopEffect();
  setHint(hint);
  showButton(BannerAcceptBtn, banner != Accept::Hidden);
  // A shown accept button starts switched off, since nothing has been picked on the new tab;
  // OnClicked switches the banner one on.
  if (banner != Accept::Hidden) setInteractable(BannerAcceptBtn, false);
  showButton(IconAcceptBtn, icon != Accept::Hidden);
  if (icon != Accept::Hidden) setInteractable(IconAcceptBtn, false);
  for (const Ref<ScreenObject>* p : {&IconsPanel, &KeysPanel, &IPBoostPanel, &ProfilePanel, &IPPanel, &RanksPanel}) {
    // Compares identity, so only the panel passed in stays. An empty reference matches none and
    // hides all six, as the banners tab and the second icon page ask for.
    show(*p, p->get() && p->get() == panel.get());
  }
}

// Takes the negative of how far the content should run past the viewport. For -238 with the top
// edge at 0 and a pivot of 0.5, the size becomes 238 and the position 119. The position refers to
// the pivot, so it has to follow the new size or the top edge would move.
void ExchangeScript::finishTab(float bottom) {
  if (scrollbar) scrollbar->setValue(1);
  ScreenObject* content = ContainerPannelRect.get();
  if (!content) return;
  // The top edge stays; the bottom edge goes `-bottom` below the viewport's.
  Transform& t = content->transform();
  const float top = t.position.y - t.size.y * t.pivot.y;
  t.size.y = -bottom - top;
  t.position.y = top + t.size.y * t.pivot.y;
}

// Undoes the sum in finishTab: position 119, size 238 and pivot 0.5 give -(119 + 119) = -238, the
// value passed in. Without content it is 0.
float ExchangeScript::bottomOffset() const {
  const ScreenObject* content = ContainerPannelRect.get();
  if (!content) return 0;
  const Transform& t = content->transform();
  return -(t.position.y + t.size.y * (1 - t.pivot.y));
}

// Returns a number of rows, not a length: 8 icons give 2 and 9 give 3. It also turns off the icon
// shop's glow, and without that script the result is 0.
int ExchangeScript::iconTabLength() {
  const int n = iconsscripts ? iconsscripts->GetAndSplitIcons() : 0;
  if (iconsscripts) show(iconsscripts->GlowEffect, false);
  return static_cast<int>(std::ceil(static_cast<float>(n) * 0.25f));
}

void ExchangeScript::IconBtnClick() {
  switchTab({"ICONDESC_TEXT", "", false}, Accept::Hidden, Accept::ShownNotInteractable, IconsPanel);
  const int rows = iconTabLength();
  finishTab(-kIconTab - kIconRow * static_cast<float>(rows));
}

void ExchangeScript::IconPage2BtnClick() {
  switchTab({"ICONDESC_TEXT", "", false}, Accept::Hidden, Accept::ShownNotInteractable, {});
  const int rows = iconTabLength();
  finishTab(-kIconTab - kIconRow * static_cast<float>(rows));
}

// The labels take the amounts and prices in force at the call, so a tab calls this before it shows
// its panel. The loop stops at the shorter of OfferTexts and the four offers.
void ExchangeScript::writeOffers() {
  const Localization& terms = engine().localization();
  const std::pair<int, int> offers[] = {{BuyKey1, IPCost1}, {BuyKey2, IPCost2}, {BuyKey3, IPCost3}, {BuyKey4, IPCost4}};
  for (size_t i = 0; i < OfferTexts.size() && i < std::size(offers); ++i) {
    if (!OfferTexts[i]) continue;
    OfferTexts[i]->setPlainText(
        terms.term("KEYS_OFFER_TEXT", {std::to_string(offers[i].first), std::to_string(offers[i].second)}));
  }
  if (BoosterOfferText) {
    BoosterOfferText->setPlainText(
        terms.term("BOOSTER_OFFER_IP_TEXT", {std::to_string(kBoostersPerPurchase), std::to_string(BoosterPriceIP)}));
  }
}

void ExchangeScript::KeysBtnClick() {
  writeOffers();
  switchTab({"KEYSDESC_TEXT", "", true}, Accept::Hidden, Accept::Hidden, KeysPanel);
  finishTab(-kShortTab);
}

void ExchangeScript::IPBtnClick() {
  switchTab({"IPDESC_TEXT", "", true}, Accept::Hidden, Accept::Hidden, IPPanel);
  finishTab(-kShortTab);
}

void ExchangeScript::BannersBtnClick() {
  switchTab({"BANNERSDESC_TEXT", "", true}, Accept::Hidden, Accept::Hidden, {});
  finishTab(-kBannersTab);
}

void ExchangeScript::IPBoostBtnClick() {
  writeOffers();
  switchTab({"IPBOOSTDESC_TEXT", "", true}, Accept::Hidden, Accept::Hidden, IPBoostPanel);
  finishTab(-kShortTab);
}

void ExchangeScript::RanksBtnClick() {
  switchTab({"RANKSDESC_TEXT", "", true}, Accept::Hidden, Accept::Hidden, RanksPanel);
  finishTab(-kShortTab);
}

// Sets up the banner grid itself rather than through switchTab, so no shop sound is asked for. The
// owned banners are counted before finishTab, because the count sets the content's length.
void ExchangeScript::OpenProfilePanel() {
  if (MMS) {
    MMS->CloseProfileWindow();
    MMS->OpenShopWindow();
  }
  setHint({"PROBANNERDESC_TEXT", "", false});
  showButton(BannerAcceptBtn, true);
  setInteractable(BannerAcceptBtn, false);
  showButton(IconAcceptBtn, false);
  for (const Ref<ScreenObject>* p : {&IconsPanel, &KeysPanel, &IPBoostPanel, &IPPanel, &RanksPanel}) show(*p, false);
  show(ProfilePanel, true);
  const int m = CheckSavedBanners();
  finishTab(-kBannerGridTab - kBannerRow * static_cast<float>(m));
}

void ExchangeScript::CloseExchange() {
  show(ShopHint, false);
  showButton(BannerAcceptBtn, false);
  showButton(IconAcceptBtn, false);
  show(KeysPanel, false);
  show(IPBoostPanel, false);
  show(GlowEffect, false);
  show(RanksPanel, false);
  if (MMS) {
    MMS->CloseShopWindow();
    MMS->RefreshPoints();
  }
}

// --- Exchanges ------------------------------------------------------------------------------

void ExchangeScript::Exchange2Keys() { exchange(BuyKey1, IPCost1, "NOT_ENOUGH_IP_DEAL_TEXT"); }
// The amounts come from the fields, not from the method names: with BuyKey2 set to 6, this sells 6
// keys.
void ExchangeScript::Exchange5Keys() { exchange(BuyKey2, IPCost2, "NOT_ENOUGH_IP_TEXT"); }
void ExchangeScript::Exchange10Keys() { exchange(BuyKey3, IPCost3, "NOT_ENOUGH_IP_TEXT"); }
void ExchangeScript::Exchange15Keys() { exchange(BuyKey4, IPCost4, "NOT_ENOUGH_IP_TEXT"); }

// The price check comes before any write, so a refused exchange changes no balance. Exactly the
// price is enough: 10 IP at a price of 10 buys the keys and leaves 0, and 30 IP at 25 leaves 5.
void ExchangeScript::exchange(int keys, int price, std::string_view shortTerm) {
  PlayerStore& store = engine().store();
  if (store.getInt(Balances::kIP) < price) {
    ShopManager::ShowTerm(engine().world(), shortTerm);
    return;
  }
  Balances::spend(store, Balances::kIP, price);
  PlayerStats::ipSpent(store, price);
  Balances::add(store, Balances::kKeys, keys);
  if (MMS) MMS->RefreshPoints();
  // In English: "You've exchanged 2 for 10 IP".
  ShopManager::ShowTerm(engine().world(), "EXCHANGED_TEXT", {std::to_string(keys), std::to_string(price)});
  // The analytics hooks are asked for, with nothing to report yet.
  AnalyticsManager::Instance(engine().world());
}

// Paid in IP and credited to the booster units the game scene spends; "BoosterCount" goes on
// counting the boosters bought, as it always has.
void ExchangeScript::Exchange2IPBoost() {
  PlayerStore& store = engine().store();
  // With 100 IP at the default price of 70, 30 remain and both booster counts rise by 2; 69 IP is
  // refused with nothing written.
  if (store.getInt(Balances::kIP) < BoosterPriceIP) {
    ShopManager::ShowMessage(engine().world(), engine().localization().term("NOT_ENOUGH_IP_TEXT"));
    return;
  }
  Balances::spend(store, Balances::kIP, BoosterPriceIP);
  PlayerStats::ipSpent(store, BoosterPriceIP);
  const int units = Balances::add(store, Balances::kBoosterUnits, kBoostersPerPurchase);
  Balances::add(store, EconomyKeys::BoosterCount, kBoostersPerPurchase);
  if (MMS) MMS->RefreshPoints();
  GainPopup::announce(engine().world(), Balances::kBoosterUnits, kBoostersPerPurchase);
  ShopManager::ShowMessage(engine().world(),
                           engine().localization().term("BOOSTERS_BOUGHT_TEXT",
                                                        {std::to_string(kBoostersPerPurchase), std::to_string(units)}));
}

// --- Banners --------------------------------------------------------------------------------

void ExchangeScript::OnClicked(ScreenObject* button) {
  if (!button) return;
  // A name without a number stops here, before the selection, the glow or the store is touched.
  const auto number = OwnedItems::numberOf(button->name());
  if (!number) {
    engine().log().warning("ExchangeScript: the banner button " + button->name() + " is not named by a number");
    return;
  }
  const bool owned = PurchaseInfo::isOwned(*button);
  SelectedBanner = *number;
  if (GlowEffect) {
    GlowEffect->setParent(button);
    GlowEffect->setActive(true);
  }
  // An owned banner becomes the stored selection at once and leaves nothing to accept. An unowned
  // one only enables the accept button, and the store changes when AcceptClick takes the payment.
  if (owned) {
    engine().store().setInt(PPrefsConstants::selectedBanner, SelectedBanner);
    setInteractable(BannerAcceptBtn, false);
  } else {
    setInteractable(BannerAcceptBtn, true);
  }
  showButton(IconAcceptBtn, false);
}

// Depends on OnClicked: it buys whatever number SelectedBanner holds and doesn't test ownership
// itself, as OnClicked enables the accept button only for a banner not yet owned. With 50 IP the
// purchase goes through and leaves 0; with 49 nothing is written.
void ExchangeScript::AcceptClick() {
  PlayerStore& store = engine().store();
  if (store.getInt(Balances::kIP) < kBannerPrice) {
    ShopManager::ShowTerm(engine().world(), "NOT_ENOUGH_IP_TEXT");
    return;
  }
  store.setInt(PPrefsConstants::selectedBanner, SelectedBanner);
  Balances::spend(store, Balances::kIP, kBannerPrice);
  PlayerStats::ipSpent(store, kBannerPrice);
  if (MMS) MMS->RefreshPoints();
  // The stored list takes in the new number here; the lists held in members catch up at the next
  // CheckSavedBanners.
  store.setString(PPrefsConstants::profileBanners,
                  OwnedItems::appended(store.getString(PPrefsConstants::profileBanners), SelectedBanner));
  show(ProfilePanel, false);
  showButton(BannerAcceptBtn, false);
  show(ShopHint, false);
  show(GlowEffect, false);
  setInteractable(IconAcceptBtn, false);
  if (MMS) MMS->OpenProfileWindow();
  ShopManager::ShowTerm(engine().world(), "BANNER_PURCHASED_TEXT");
}

// Reads the stored list, merges it into the one kept across calls and has the owned banners
// marked. The result is what OpenProfilePanel multiplies by kBannerRow; with no stored list it is
// 0 and nothing is marked.
int ExchangeScript::CheckSavedBanners() {
  const PlayerStore& store = engine().store();
  if (!store.hasKey(PPrefsConstants::profileBanners)) return 0;
  BannersIntsSaved = store.getString(PPrefsConstants::profileBanners);
  ProfileBannersUnlocked = OwnedItems::entries(BannersIntsSaved);
  const int hundreds = OwnedItems::mergeInto(ProfileBannersUnlockedNEW, ProfileBannersUnlocked);
  PurchaseInfo::markOwned(engine().world(), ProfileBannersUnlockedNEW, profilePurchasedEffect.get());
  return hundreds;
}

void ExchangeScript::declare(Declaration<ExchangeScript>& d) {
  d.ref(UNVEIL_MEMBER(IconsPanel));
  d.ref(UNVEIL_MEMBER(KeysPanel));
  d.ref(UNVEIL_MEMBER(IPBoostPanel));
  d.ref(UNVEIL_MEMBER(IPPanel));
  d.ref(UNVEIL_MEMBER(RanksPanel));
  d.ref(UNVEIL_MEMBER(ShopHint));
  d.ref(UNVEIL_MEMBER(BannerAcceptBtn));
  d.ref(UNVEIL_MEMBER(IconAcceptBtn));
  d.ref(UNVEIL_MEMBER(ProfilePanel));
  d.ref(UNVEIL_MEMBER(ContainerPannelRect));
  d.ref(UNVEIL_MEMBER(scrollbar));
  d.field(UNVEIL_MEMBER(BuyKey1)).range(0, 1000000);
  d.field(UNVEIL_MEMBER(BuyKey2)).range(0, 1000000);
  d.field(UNVEIL_MEMBER(BuyKey3)).range(0, 1000000);
  d.field(UNVEIL_MEMBER(BuyKey4)).range(0, 1000000);
  d.field(UNVEIL_MEMBER(IPCost1)).range(0, 1000000);
  d.field(UNVEIL_MEMBER(IPCost2)).range(0, 1000000);
  d.field(UNVEIL_MEMBER(IPCost3)).range(0, 1000000);
  d.field(UNVEIL_MEMBER(IPCost4)).range(0, 1000000);
  // Starts at 1 where the offers above start at 0, so the declared range allows free keys but not
  // free boosters.
  d.field(UNVEIL_MEMBER(BoosterPriceIP)).range(1, 100000);
  d.ref(UNVEIL_MEMBER(GlowEffect));
  d.ref(UNVEIL_MEMBER(profilePurchasedEffect));
  d.ref(UNVEIL_MEMBER(OfferTexts));
  d.ref(UNVEIL_MEMBER(BoosterOfferText));
  d.op(UNVEIL_MEMBER(IconBtnClick));
  d.op(UNVEIL_MEMBER(IconPage2BtnClick));
  d.op(UNVEIL_MEMBER(KeysBtnClick));
  d.op(UNVEIL_MEMBER(IPBtnClick));
  d.op(UNVEIL_MEMBER(BannersBtnClick));
  d.op(UNVEIL_MEMBER(IPBoostBtnClick));
  d.op(UNVEIL_MEMBER(RanksBtnClick));
  d.op(UNVEIL_MEMBER(OpenProfilePanel));
  d.op(UNVEIL_MEMBER(CloseExchange));
  d.op(UNVEIL_MEMBER(Exchange2Keys));
  d.op(UNVEIL_MEMBER(Exchange5Keys));
  d.op(UNVEIL_MEMBER(Exchange10Keys));
  d.op(UNVEIL_MEMBER(Exchange15Keys));
  d.op(UNVEIL_MEMBER(Exchange2IPBoost));
  d.op(UNVEIL_MEMBER(OnClicked));
  d.op(UNVEIL_MEMBER(AcceptClick));
}

UNVEIL_REGISTER_COMPONENT(ExchangeScript)

}  // namespace unveil::game
