/*
 * Drives the shop window of the main menu as a player would and checks what lands in the store,
 * the labels and the messages. A test first writes its balances and owned lists to the store, then
 * openShop loads the menu scene and opens the window on the icons tab. From there purchases run
 * either through click, which succeeds only when the control can really be reached, or through
 * call, which runs an operation by name whatever state its button is in. Owned icons and banners
 * are kept as numbers each followed by a slash, such as "4/17/", and the scroll length follows
 * from them.
 */
#include "game/menus/ExchangeScript.hpp"
#include "game/menus/IconsScriptSHOP.hpp"
#include "game/menus/MenuScenesRig.hpp"
#include "game/menus/PurchaseInfo.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Scrollbar.hpp"

namespace unveil::game {
namespace {

class ExchangeTest : public testing::MenuScenesTest {
 protected:
  // FirstCurrent is set so that the menu does not hand out its starting balance. Without it, a
  // test that opens the shop with 0 IP would find 10 IP there.
  void SetUp() override {
    store().setString("Pname", "Ayla");
    store().setInt("CurrentIcon", 3);
    store().setInt("FirstCurrent", 1);
  }
  // Balances are stored before the scene loads, so the labels start from them. Each call loads the
  // scene afresh, but the rest of the store stays as the test left it. A failed assertion here
  // leaves only this helper, not the test that called it.
  void openShop(int ip, int keys = 0) {
    store().setInt("CurrentIP", ip);
    store().setInt("CurrentKeys", keys);
    open("MainMenu");
    ASSERT_TRUE(click("ExchangeBtn"));
  }
  // The result is dereferenced unchecked, so the menu scene has to be loaded first.
  ExchangeScript& exchange() { return *engine->world().findComponent<ExchangeScript>(true); }
  // How far the content reaches below the view.
  float scrollLength() { return at("ContainerPannelRect")->worldRect().h - at("ExchangeView")->worldRect().h; }
  bool owned(std::string_view path) { return PurchaseInfo::isOwned(*at(path)); }
};

// Each row pays its scene values' price and credits its keys; a balance equal to the price is
// enough, one below it gets the row's message and changes nothing.
TEST_F(ExchangeTest, EachExchangeChargesAndCreditsAsItsSceneValuesSay) {
  // The messages are compared letter for letter, and the first row spells its own differently from
  // the other three.
  struct Row {
    const char* control;
    int keys;
    int price;
    const char* shortMessage;
  };
  const Row rows[] = {
      {"Exchange2Keys", 2, 10, "Not Enough IP"},
      {"Exchange5Keys", 5, 25, "Not enough IP"},
      {"Exchange10Keys", 10, 45, "Not enough IP"},
      {"Exchange15Keys", 15, 60, "Not enough IP"},
  };
  for (const Row& r : rows) {
    // Starting from 3 keys tells adding from overwriting: the first row goes from 10 IP and 3 keys
    // to 0 IP and 5 keys.
    openShop(r.price, 3);
    ASSERT_TRUE(click("KeysBtnClick"));
    EXPECT_EQ(call(std::string("ExchangeScript.") + r.control), "");
    EXPECT_EQ(store().getInt("CurrentIP"), 0) << r.control;
    EXPECT_EQ(store().getInt("CurrentKeys"), 3 + r.keys);
    EXPECT_EQ(text("PopupsKeysText"), std::to_string(3 + r.keys));
    EXPECT_EQ(text("IPPointText"), "0");
    EXPECT_EQ(message(), "You've exchanged " + std::to_string(r.keys) + " for " + std::to_string(r.price) + " IP");

    // The balance changes in the store without a new scene load, so the purchase has to read it at
    // that moment. For the first row 9 IP is refused, and the keys stay at the 5 reached by the
    // purchase before.
    store().setInt("CurrentIP", r.price - 1);
    call(std::string("ExchangeScript.") + r.control);
    EXPECT_EQ(message(), r.shortMessage);
    EXPECT_EQ(store().getInt("CurrentIP"), r.price - 1);
    EXPECT_EQ(store().getInt("CurrentKeys"), 3 + r.keys);
  }
}

// A designer's values (here from the command line) are what the row charges, credits and reads.
TEST_F(ExchangeTest, ARowsSceneValuesAreWhatItCharges) {
  std::string error;
  // Both overrides are in place before openShop loads the scene. addOverride reports failure
  // through its result and puts the reason in error, which the assertion prints.
  ASSERT_TRUE(engine->scenes().addOverride("ExchangeScript.BuyKey1=4", error)) << error;
  ASSERT_TRUE(engine->scenes().addOverride("ExchangeScript.IPCost1=3", error)) << error;
  openShop(3, 0);
  ASSERT_TRUE(click("KeysBtnClick"));
  EXPECT_EQ(text("Offer2Text"), "4 keys for 3 IP");
  // The control keeps its name although the row now gives 4 keys: 3 - 3 leaves 0 IP, and 0 + 4
  // makes 4 keys.
  ASSERT_TRUE(click("Exchange2Keys"));
  EXPECT_EQ(store().getInt("CurrentIP"), 0);
  EXPECT_EQ(store().getInt("CurrentKeys"), 4);
  EXPECT_EQ(message(), "You've exchanged 4 for 3 IP");
}

// The numbers expected in the labels are the ones the purchase tests charge, so a label written by
// hand would drift apart from its price and fail here.
TEST_F(ExchangeTest, TheOffersReadThePricesTheyCharge) {
  openShop(0);
  ASSERT_TRUE(click("KeysBtnClick"));
  EXPECT_EQ(text("Offer2Text"), "2 keys for 10 IP");
  EXPECT_EQ(text("Offer15Text"), "15 keys for 60 IP");
  ASSERT_TRUE(click("IPBoostBtnClick"));
  EXPECT_EQ(text("BoosterOfferText"), "2 IP boosters for 70 IP");
}

// The booster offer is paid in IP and credited to the units the game scene spends; the count of
// boosters bought goes on too, and the header's badge shows the new count at once.
TEST_F(ExchangeTest, TheBoosterOfferTakesItsIPForTwoBoostersTheGameSceneSpends) {
  // One IP below the price of 70, to test the refusal at its edge.
  openShop(69);
  store().setInt("MMR", 500);
  ASSERT_TRUE(click("IPBoostBtnClick"));
  ASSERT_TRUE(click("Exchange2IPBoost"));
  EXPECT_EQ(store().getInt("CurrentIP"), 69);
  EXPECT_EQ(store().getInt("IPBoosterUnits"), 0);
  // A missing number reads as 0, so only hasKey can tell that the refused purchase wrote nothing
  // at all.
  EXPECT_FALSE(store().hasKey("BoosterCount"));
  EXPECT_EQ(message(), "Not enough IP");
  click("errorWindow");

  // These starting values separate adding and subtracting from plain setting: 71 - 70 leaves 1 IP
  // and 1 + 2 makes 3 units. BoosterCount ends at 2 because it counts what was bought, not what is
  // held.
  store().setInt("CurrentIP", 71);
  store().setInt("IPBoosterUnits", 1);
  ASSERT_TRUE(click("Exchange2IPBoost"));
  EXPECT_EQ(store().getInt("CurrentIP"), 1);
  EXPECT_EQ(store().getInt("IPBoosterUnits"), 3);
  EXPECT_EQ(store().getInt("BoosterCount"), 2);
  EXPECT_EQ(store().getInt("MMR"), 500) << "MMR pays for nothing any more";
  EXPECT_EQ(store().getInt("PP_IPSpent"), 70) << "the profile counts the IP spent";
  EXPECT_EQ(message(), "You got 2 IP boosters! You have 3 now.");
  frames();
  EXPECT_EQ(text("PopupsBoosterCount"), "x3");
  EXPECT_TRUE(shown("IPBoosterGain"));
  EXPECT_EQ(text("IPBoosterGain"), "+2");
  // Closing the window does not load the scene again, so the menu's own badge must have been
  // brought up to date by the purchase.
  ASSERT_TRUE(click("CloseExchange"));
  frames();
  EXPECT_TRUE(shown("IPBoosterIcon"));
  EXPECT_EQ(text("IPBoosterCount"), "x3");
}

TEST_F(ExchangeTest, TheBoosterPriceIsASceneValue) {
  std::string error;
  ASSERT_TRUE(engine->scenes().addOverride("ExchangeScript.BoosterPriceIP=5", error)) << error;
  // The balance equals the overridden price, so charging the usual 70 would be refused and fail
  // the test.
  openShop(5);
  ASSERT_TRUE(click("IPBoostBtnClick"));
  EXPECT_EQ(text("BoosterOfferText"), "2 IP boosters for 5 IP");
  ASSERT_TRUE(click("Exchange2IPBoost"));
  EXPECT_EQ(store().getInt("CurrentIP"), 0);
  EXPECT_EQ(store().getInt("IPBoosterUnits"), 2);
}

// The table of the tabs: the hint (a term, or a plain text), whether it shows, the two buying
// controls, the one panel shown and the scroll length.
TEST_F(ExchangeTest, EachTabShowsItsPanelHintAndScrollLength) {
  struct Tab {
    const char* control;
    const char* hint;
    bool hintShown;
    bool iconAccept;
    bool bannerAccept;
    const char* panel;
    // Height of the content beyond the view, as scrollLength measures it.
    float length;
  };
  const Tab tabs[] = {
      {"KeysBtnClick", "Keys uncover skills in a game. Exchange your IP for keys here.", true, false, false,
       "KeysPanel", 238},
      {"IPBtnClick", "IP is used to buy Keys/Icons/Banners/Unlock Ranks", true, false, false, "IPPanel", 238},
      {"BannersBtnClick", "Banners decorate your profile. A new banner costs 50 IP.", true, false, false,
       "BannersIntro", 860},
      {"IPBoostBtnClick", "IP Boosters are used per game and they double (2x) the IP you gain per level", true, false,
       false, "IPBoostPanel", 238},
      {"RanksBtnClick",
       "Ranks are used to show your current level in the game , progressing in levels will unlock more ranks", true,
       false, false, "RanksPanel", 238},
      {"IconBtnClick", "Pick an icon to show who you are. A new icon costs 10 IP.", false, true, false, "IconsPanel",
       1265},
  };
  // ProfilePanel belongs to none of the tabs in the table and is listed so that each tab is also
  // checked for keeping it hidden.
  const char* panels[] = {"IconsPanel", "KeysPanel",    "IPPanel",     "IPBoostPanel",
                          "RanksPanel", "ProfilePanel", "BannersIntro"};
  // The window is opened once for the whole table, so each tab has to clear away what the one
  // before it showed. The icons come last, which makes them a return to the tab the window opened
  // on.
  openShop(0);
  for (const Tab& t : tabs) {
    ASSERT_TRUE(click(t.control)) << t.control;
    // The text is read even where the hint is hidden: the icons tab still sets it, and only its
    // visibility differs.
    EXPECT_EQ(text("ShopHint"), t.hint) << t.control;
    EXPECT_EQ(shown("ShopHint"), t.hintShown) << t.control;
    EXPECT_EQ(shown("IconAcceptBtn"), t.iconAccept) << t.control;
    EXPECT_EQ(shown("BannerAcceptBtn"), t.bannerAccept) << t.control;
    // No icon has been picked yet, so the accept button is visible but cannot be pressed.
    if (t.iconAccept) {
      EXPECT_FALSE(interactable("IconAcceptBtn"));
    }
    for (const char* p : panels) EXPECT_EQ(shown(p), std::string(p) == t.panel) << t.control << " " << p;
    EXPECT_FLOAT_EQ(scrollLength(), t.length) << t.control;
    // The offset is the scroll length with its sign turned: a tab of length 238 gives -238.
    EXPECT_FLOAT_EQ(exchange().bottomOffset(), -t.length);
    EXPECT_FLOAT_EQ(at("ExchangeScrollbar")->get<Scrollbar>()->value(), 1) << "each tab starts at the top";
  }
}

// Every tab's hint is a term: it follows a change of language while the tab is up.
TEST_F(ExchangeTest, EveryHintFollowsTheLanguage) {
  openShop(0);
  ASSERT_TRUE(click("IPBtnClick"));
  engine->localization().setCurrentLanguage("Turkish");
  // Nothing is pressed between the change of language and the reading, so the hint on screen has
  // to renew itself within this one frame.
  frames(1);
  EXPECT_EQ(text("ShopHint"), "IP ile anahtar, simge ve afiş alınır, rütbelerin kilidi açılır");
  ASSERT_TRUE(click("KeysBtnClick"));
  EXPECT_EQ(text("ShopHint"), "Anahtarlar oyunda yetenekleri açar. IP'ni burada anahtarla takas et.");
}

// Icons: 1001/5/2100/ holds two entries with "100", so the tab is one row of 95 longer.
TEST_F(ExchangeTest, TheIconTabGrowsByARowForEveryFourOwnedNumbersHolding100) {
  // The match is on the digits "100" anywhere in a number, and a started row counts in full. The
  // first list has no match and adds nothing; the last has five, which need two rows of four.
  const std::pair<const char*, float> cases[] = {
      {"4/17/", 1265}, {"1001/5/2100/", 1265 + 95}, {"100/1000/1001/1002/1003/", 1265 + 2 * 95}};
  for (const auto& [list, length] : cases) {
    store().setString("UnlockedIcons", list);
    openShop(0);
    EXPECT_FLOAT_EQ(scrollLength(), length) << list;
  }
}

TEST_F(ExchangeTest, OwnedIconsAreMarkedWhenTheTabOpens) {
  store().setString("UnlockedIcons", "4/17/4/");
  openShop(0);
  EXPECT_TRUE(owned("IconsPanel/4"));
  EXPECT_TRUE(owned("IconsPanel/17"));
  EXPECT_FALSE(owned("IconsPanel/5"));
  EXPECT_FALSE(owned("ProfilePanel/4")) << "the banner grid is hidden: only icons answer";
  EXPECT_TRUE(at("IconsPanel/17/OwnedMark"));
  EXPECT_TRUE(shown("IconsPanel/17/OwnedMark"));
  // The repeated 4 is dropped, and the kept entries are strings in the order 17, 4, which is not
  // the order in which the store first names them.
  EXPECT_EQ(engine->world().findComponent<IconsScriptSHOP>(true)->IconsUnlockedList,
            (std::vector<std::string>{"17", "4"}));
  // Coming back to the icons marks the owned ones again, so repeated visits must not pile up marks
  // on the same icon.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(click("KeysBtnClick"));
    ASSERT_TRUE(click("IconBtnClick"));
  }
  EXPECT_LE(at("IconsPanel/17")->childCount(), 2u) << "marks stop once the icon holds two children";
}

// Exactly 10 IP buys an icon and leaves 0; the grid goes, the glow stays on the bought icon.
TEST_F(ExchangeTest, BuyingIcon17WithTenIPAppendsItAndMakesItTheIcon) {
  store().setString("UnlockedIcons", "4/");
  openShop(10, 2);
  // Taking the events empties the list, so the one for opening the shop does not turn up in the
  // check at the end.
  events();
  ASSERT_TRUE(click("IconsPanel/17"));
  EXPECT_TRUE(shown("IconGlow"));
  // There is one glow, and it is moved under whichever icon was picked.
  EXPECT_EQ(at("IconGlow")->parent(), at("IconsPanel/17"));
  EXPECT_TRUE(interactable("IconAcceptBtn"));
  EXPECT_EQ(store().getInt("CurrentIcon"), 3) << "a click on an unowned icon stores nothing";
  ASSERT_TRUE(click("IconAcceptBtn"));
  EXPECT_EQ(store().getInt("CurrentIP"), 0);
  EXPECT_EQ(store().getString("UnlockedIcons"), "4/17/");
  EXPECT_EQ(store().getInt("CurrentIcon"), 17);
  EXPECT_EQ(picture("PlayerIcon"), "Icons/17");
  EXPECT_EQ(picture("ProfileIcon"), "Icons/17");
  EXPECT_EQ(text("IPPointText"), "0");
  // The grid stays, with the new icon marked owned, and nothing left to accept.
  EXPECT_TRUE(shown("IconsPanel"));
  EXPECT_TRUE(PurchaseInfo::isOwned(*at("IconsPanel/17")));
  EXPECT_FALSE(PurchaseInfo::isOwned(*at("IconsPanel/18")));
  EXPECT_TRUE(shown("IconAcceptBtn"));
  EXPECT_FALSE(interactable("IconAcceptBtn"));
  EXPECT_FALSE(shown("ShopHint"));
  EXPECT_EQ(at("IconGlow")->parent(), at("IconsPanel/17"));
  EXPECT_TRUE(at("IconGlow")->activeSelf());
  EXPECT_EQ(message(), "Successfully purchased the icon");
  // The event carries the 2 keys held, the IP left after the charge (10 - 10 = 0) and the icon's
  // number.
  EXPECT_EQ(events(), (std::vector<std::string>{"design logIconBuyEvent:2:0:17"}));
}

TEST_F(ExchangeTest, TooLittleIPBuysNoIcon) {
  openShop(9);
  ASSERT_TRUE(click("IconsPanel/17"));
  // The button can be pressed with 9 IP: the balance is checked when the purchase is accepted, not
  // when the icon is picked.
  ASSERT_TRUE(click("IconAcceptBtn"));
  EXPECT_EQ(message(), "Not enough ip");
  EXPECT_EQ(store().getInt("CurrentIP"), 9);
  EXPECT_FALSE(store().hasKey("UnlockedIcons"));
  EXPECT_EQ(store().getInt("CurrentIcon"), 3);
}

// An owned icon becomes the icon at a click, without charge or message; asking to buy it
// again, from any caller, never charges.
TEST_F(ExchangeTest, AnOwnedIconIsNeverChargedAgain) {
  store().setString("UnlockedIcons", "4/17/");
  // 30 IP would pay for the icon three times over, so an unchanged balance shows that ownership
  // stopped the charge, not a lack of IP.
  openShop(30);
  ASSERT_TRUE(click("IconsPanel/4"));
  EXPECT_EQ(store().getInt("CurrentIcon"), 4);
  EXPECT_EQ(picture("ProfileIcon"), "Icons/4");
  EXPECT_FALSE(interactable("IconAcceptBtn"));
  EXPECT_EQ(message(), "");
  // Run by name because the button is disabled at this point; the operation itself has to refuse
  // the charge.
  call("IconsScriptSHOP.AcceptClick");
  EXPECT_EQ(store().getInt("CurrentIP"), 30);
  EXPECT_EQ(store().getString("UnlockedIcons"), "4/17/");
  EXPECT_EQ(store().getInt("CurrentIcon"), 4);
  EXPECT_EQ(message(), "");
}

// A 50 IP banner purchase leaves 0, lists the banner, selects it and opens the profile with it.
TEST_F(ExchangeTest, BuyingABannerWithFiftyIPSelectsItAndOpensTheProfile) {
  // The balance is stored by hand here because the banners are reached through the profile window,
  // not through the shop button that openShop presses.
  store().setInt("CurrentIP", 50);
  open("MainMenu");
  ASSERT_TRUE(click("OpenProfileWindow"));
  ASSERT_TRUE(click("OpenProfilePanel"));
  EXPECT_TRUE(shown("ProfilePanel"));
  EXPECT_FALSE(shown("IconsPanel"));
  EXPECT_FALSE(shown("ProfileWindow"));
  EXPECT_TRUE(shown("BannerAcceptBtn"));
  EXPECT_FALSE(interactable("BannerAcceptBtn"));
  EXPECT_FLOAT_EQ(scrollLength(), 1600);
  ASSERT_TRUE(click("ProfilePanel/5"));
  EXPECT_EQ(at("BannerGlow")->parent(), at("ProfilePanel/5"));
  EXPECT_TRUE(interactable("BannerAcceptBtn"));
  ASSERT_TRUE(click("BannerAcceptBtn"));
  EXPECT_EQ(store().getInt("CurrentIP"), 0);
  EXPECT_EQ(store().getString("ProfileBanners"), "5/");
  EXPECT_EQ(store().getInt("SelectedBanner"), 5);
  // Buying a banner leaves the shop for the profile, whereas buying an icon keeps its grid open.
  EXPECT_TRUE(shown("ProfileWindow"));
  EXPECT_EQ(picture("ProfileBackGround"), "Profile/5");
  EXPECT_EQ(message(), "Successfully purchased new banner");
  EXPECT_EQ(text("PopupsIPPointText"), "0");
}

TEST_F(ExchangeTest, ABannerBoughtTwiceIsListedTwiceAndMarkedOnce) {
  store().setString("ProfileBanners", "5/");
  openShop(100);
  call("ExchangeScript.OpenProfilePanel");
  EXPECT_TRUE(owned("ProfilePanel/5"));
  // Its button offers no purchase; a second one through the operation is taken as asked.
  call("ExchangeScript.OnClicked PopupGrp/ExchangeWindow/ExchangeView/ContainerPannelRect/ProfilePanel/6");
  // The later click replaces the earlier choice, so the purchase below concerns banner 5, not 6.
  call("ExchangeScript.OnClicked PopupGrp/ExchangeWindow/ExchangeView/ContainerPannelRect/ProfilePanel/5");
  EXPECT_FALSE(interactable("BannerAcceptBtn"));
  // The operation does not depend on the button's state: 100 - 50 leaves 50 IP, and a second "5/"
  // is appended to the stored list.
  call("ExchangeScript.AcceptClick");
  EXPECT_EQ(store().getString("ProfileBanners"), "5/5/");
  EXPECT_EQ(store().getInt("CurrentIP"), 50);
  // Opening the panel rebuilds the list in memory from the store without repeats, while the stored
  // text keeps both entries.
  call("ExchangeScript.OpenProfilePanel");
  EXPECT_EQ(exchange().ProfileBannersUnlockedNEW, (std::vector<std::string>{"5"}));
}

// An owned banner clicked is the background at the next opening of the profile, for free.
TEST_F(ExchangeTest, ClickingAnOwnedBannerSelectsItWithoutCharge) {
  store().setString("ProfileBanners", "5/3/");
  openShop(70);
  call("ExchangeScript.OpenProfilePanel");
  ASSERT_TRUE(click("ProfilePanel/3"));
  EXPECT_EQ(store().getInt("SelectedBanner"), 3);
  EXPECT_FALSE(interactable("BannerAcceptBtn"));
  EXPECT_EQ(store().getInt("CurrentIP"), 70);
  // The profile takes its background from SelectedBanner as it opens, so no purchase is needed for
  // the change to show.
  call("MainMenuScript.OpenProfileWindow");
  EXPECT_EQ(picture("ProfileBackGround"), "Profile/3");
}

TEST_F(ExchangeTest, TheBannerTabIsLongerBy170ForEveryOwnedNumberHolding100) {
  store().setString("ProfileBanners", "1001/5/2100/");
  openShop(0);
  call("ExchangeScript.OpenProfilePanel");
  // 1001 and 2100 match and 5 does not. Each match adds its own 170 here, giving 1940, unlike the
  // icons, where up to four share one row.
  EXPECT_FLOAT_EQ(scrollLength(), 1600 + 2 * 170);
  store().setString("ProfileBanners", "50/");
  call("ExchangeScript.OpenProfilePanel");
  EXPECT_FLOAT_EQ(scrollLength(), 1600) << "the stored entries count, not the ones kept from before";
}

TEST_F(ExchangeTest, TooLittleIPBuysNoBanner) {
  openShop(49);
  call("ExchangeScript.OpenProfilePanel");
  ASSERT_TRUE(click("ProfilePanel/5"));
  ASSERT_TRUE(click("BannerAcceptBtn"));
  EXPECT_EQ(message(), "Not enough IP");
  EXPECT_EQ(store().getInt("CurrentIP"), 49);
  // Both keys must still be absent: a refused purchase creates neither an empty list nor a
  // selection.
  EXPECT_FALSE(store().hasKey("ProfileBanners"));
  EXPECT_FALSE(store().hasKey("SelectedBanner"));
}

// A finger, the wheel and the bar all move the window's content.
TEST_F(ExchangeTest, TheWindowScrollsWithAFingerTheWheelAndTheBar) {
  openShop(0);
  // Without inertia the content stops where the finger leaves it, so the distances below can be
  // compared exactly.
  at("ExchangeView")->get<ScrollRect>()->setInertia(false);
  const Rect view = at("ExchangeView")->worldRect();
  const float top = at("ContainerPannelRect")->worldRect().y;
  // Positive when the content's y has dropped since the start, which is the way toward its end.
  auto moved = [&] { return top - at("ContainerPannelRect")->worldRect().y; };

  // Two wheel steps move 180, so one step is worth 90.
  engine->events().scroll({view.x + 100, view.y + 100}, {0, -2});
  frames(1);
  EXPECT_FLOAT_EQ(moved(), 180);

  // Scrolling back by the same amount returns the content to its start, so the drag below is
  // measured from 0.
  engine->events().scroll({view.x + 100, view.y + 100}, {0, 2});
  frames(1);
  const Vec2 from{view.x + view.w / 2, view.y + 700};
  engine->events().pointerDown(from);
  frames(1);
  // Ten moves of 40 with a frame after each add up to 400, and the content has to follow the
  // finger over the full distance.
  for (int i = 1; i <= 10; ++i) {
    engine->events().pointerMove({from.x, from.y - 40.0f * static_cast<float>(i)});
    frames(1);
  }
  engine->events().pointerUp({from.x, from.y - 400});
  frames(1);
  EXPECT_FLOAT_EQ(moved(), 400);

  // The bar runs from 1 at the top to 0 at the end. The window is still on the icons tab with no
  // icons owned, hence its length of 1265.
  at("ExchangeScrollbar")->get<Scrollbar>()->setValue(0);
  frames(1);
  EXPECT_FLOAT_EQ(moved(), 1265) << "the bar at the bottom shows the content's end";
}

}  // namespace
}  // namespace unveil::game
