#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Button;
class ScreenObject;
class Scrollbar;
class Text;
}  // namespace unveil

namespace unveil::game {

class IconsScriptSHOP;
class MainMenuScript;

// The exchange popup of the main menu: tabs for the icon shop, IP for keys, what IP is, the
// profile banners, IP boosters and ranks, each with its one-line description and its own
// scroll length; the four exchanges, the booster purchase, and picking and buying banners
// (kept in "ProfileBanners"). Shares its object with MainMenuScript and IconsScriptSHOP.
class ExchangeScript : public Component {
  UNVEIL_COMPONENT(ExchangeScript)

 public:
  static constexpr int kBannerPrice = 50;
  static constexpr int kBoostersPerPurchase = 2;

  Ref<ScreenObject> IconsPanel;
  Ref<ScreenObject> KeysPanel;
  Ref<ScreenObject> IPBoostPanel;
  Ref<ScreenObject> IPPanel;
  Ref<ScreenObject> RanksPanel;
  // A label with its localization binding: a tab sets either a term or a plain text.
  Ref<ScreenObject> ShopHint;
  Ref<Button> BannerAcceptBtn;
  Ref<Button> IconAcceptBtn;
  Ref<ScreenObject> ProfilePanel;
  // The scrolled content; its top stays, its bottom edge is what a tab moves.
  Ref<ScreenObject> ContainerPannelRect;
  Ref<Scrollbar> scrollbar;
  Ref<MainMenuScript> MMS;
  int SelectedBanner = 0;
  int BuyKey1 = 2;
  int BuyKey2 = 5;
  int BuyKey3 = 10;
  int BuyKey4 = 15;
  int IPCost1 = 10;
  int IPCost2 = 25;
  int IPCost3 = 45;
  int IPCost4 = 60;
  // The price in IP of one booster purchase (kBoostersPerPurchase boosters).
  int BoosterPriceIP = 70;
  Ref<IconsScriptSHOP> iconsscripts;
  Ref<ScreenObject> GlowEffect;
  Ref<ScreenObject> profilePurchasedEffect;
  std::string BannersIntsSaved;
  std::vector<std::string> ProfileBannersUnlocked;
  std::vector<std::string> ProfileBannersUnlockedNEW;
  // The four offers' labels and the booster offer's, written from the prices above when their
  // tab opens, so what the player reads is what the exchange charges.
  std::vector<Ref<Text>> OfferTexts;
  Ref<Text> BoosterOfferText;

  void IconBtnClick();
  void IconPage2BtnClick();
  void KeysBtnClick();
  void IPBtnClick();
  void BannersBtnClick();
  void IPBoostBtnClick();
  void RanksBtnClick();
  void OpenProfilePanel();
  void CloseExchange();
  void Exchange2Keys();
  void Exchange5Keys();
  void Exchange10Keys();
  void Exchange15Keys();
  void Exchange2IPBoost();
  // A banner button, named by its number.
  void OnClicked(ScreenObject* button);
  void AcceptClick();

  // The content's bottom edge below the viewport's, as a tab leaves it (negative: longer).
  float bottomOffset() const;

 protected:
  void onStart() override;

 private:
  struct Hint {
    std::string_view term;  // one of the two
    std::string_view text;
    bool shown;
  };
  enum class Accept { Hidden, ShownNotInteractable };
  void switchTab(const Hint& hint, Accept banner, Accept icon, const Ref<ScreenObject>& panel);
  void setHint(const Hint& hint);
  void finishTab(float bottom);
  int iconTabLength();
  void exchange(int keys, int price, std::string_view shortTerm);
  void writeOffers();
  void initializeIconsListeners();
  int CheckSavedBanners();
};

}  // namespace unveil::game
