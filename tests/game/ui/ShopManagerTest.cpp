/*
 * Follows the shop's message window through its timed, plain and term messages. The fixture builds
 * a window with a panel and a label, and the tests call the shop directly or through static
 * functions that find it from the world. Most checks are about time: a message stays for its
 * seconds, fades briefly, then the window hides and the panel is white again. Transient messages
 * and ShowMessage results treat a hide that is already pending differently, and the tests for
 * overlapping messages fix that difference.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/TestFiles.hpp"
#include "game/ui/ShopManager.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"

namespace unveil::game {
namespace {

const Color kWhite{1, 1, 1, 1};

// The message window as the scenes lay it out: errorWindow / panel (Image) / label (RichText).
class ShopManagerTest : public testing::GameTest {
 protected:
  ShopManagerTest() {
    engine->localization().loadTerms(
        "Term,English (United States),Portuguese (Brazil),German (Germany),Turkish\n"
        "SKIP_MSG_TEXT,Level skipped!,Nível pulado!,Level übersprungen!,Seviye geçildi!\n"
        "MARKUP_TEXT,Keys & IP: <b>none</b> &lt;3,x,x,x\n",
        "Terms.csv");
    shop = &addWindow("Shop");
  }

  // Points panelImage and label at the newest window but leaves shop alone, so after a second call
  // text() and shown() look at different windows.
  ShopManager& addWindow(const std::string& name) {
    ScreenObject& holder = world().createObject(name);
    ScreenObject& window = holder.createChild("errorWindow");
    ScreenObject& panel = window.createChild("Panel");
    panelImage = &panel.add<Image>();
    label = &panel.createChild("messageText").add<RichText>("from the editor");
    return holder.add<ShopManager>(Ref<ScreenObject>(window), Ref<Image>(panelImage), Ref<RichText>(label));
  }
  bool shown() const { return shop->errorWindow->activeSelf(); }
  std::string text() const { return label->text(); }

  ShopManager* shop = nullptr;
  Image* panelImage = nullptr;
  RichText* label = nullptr;
};

TEST_F(ShopManagerTest, CreationFindsTheLabelAndHidesTheWindow) {
  EXPECT_EQ(shop->messageText.get(), label);
  EXPECT_FALSE(shown());
  EXPECT_EQ(ShopManager::instance(engine->world()).get(), shop);
  // The label was compared before this call, which replaces it with the new window's label.
  ShopManager& later = addWindow("Later");
  EXPECT_EQ(ShopManager::instance(engine->world()).get(), &later) << "the last created wins";
}

TEST_F(ShopManagerTest, ATransientMessageShowsAtOnceThenFadesAndHides) {
  int done = 0;
  Color colourAtCallback;
  // Starts as true, so the later check passes only if the callback ran and found the window
  // hidden.
  bool shownAtCallback = true;
  shop->ShowTransiantNotification_Text("Not enough IP", 2, [&] {
    ++done;
    colourAtCallback = panelImage->color();
    shownAtCallback = shown();
  });
  EXPECT_TRUE(shown());
  EXPECT_EQ(text(), "Not enough IP");
  // The three looks fall on each side of the change: 1.95 s is before the fade, 2.05 s within it
  // and 2.15 s after it.
  advance(1.95);
  EXPECT_TRUE(shown());
  EXPECT_EQ(panelImage->color(), kWhite);
  advance(0.1);  // 2.05 s: fading
  EXPECT_TRUE(shown());
  EXPECT_LT(panelImage->color().a, 1.0f);
  advance(0.1);  // 2.15 s
  EXPECT_FALSE(shown());
  EXPECT_EQ(panelImage->color(), kWhite);
  EXPECT_EQ(text(), "Not enough IP") << "the label keeps its text";
  EXPECT_EQ(done, 1);
  EXPECT_EQ(colourAtCallback, kWhite);
  EXPECT_FALSE(shownAtCallback);
  // Time for a second run of the callback, which must not come.
  advance(3);
  EXPECT_EQ(done, 1);
}

TEST_F(ShopManagerTest, TheFirstOfTwoOverlappingHidesHidesTheWindow) {
  shop->ShowTransiantNotification_Text("first", 2);
  advance(1.0);
  // The first hide stays due at 2 s and the second at 3 s. The second text therefore goes at about
  // 2.1 s, although it asked to stay until 3 s.
  shop->ShowTransiantNotification_Text("second", 2);
  EXPECT_EQ(text(), "second");
  advance(1.05);  // 2.05 s after the first
  EXPECT_TRUE(shown());
  advance(0.1);
  EXPECT_FALSE(shown()) << "the second text was up for about 1.1 s";
  advance(1.0);  // the second hide finds the window hidden
  EXPECT_FALSE(shown());
  EXPECT_EQ(panelImage->color(), kWhite);
}

TEST_F(ShopManagerTest, ShowMessageIsCutShortByAPendingTransientHide) {
  shop->ShowTransiantNotification_Text("Not enough IP", 2);
  advance(1.0);
  // The transient hide set at the start is still due at 2 s, and this call does not cancel it. At
  // 1.0 + 1.2 = 2.2 s the window is gone, long before a result's own time is up.
  ShopManager::ShowMessage(engine->world(), "Bought!");
  EXPECT_EQ(text(), "Bought!");
  advance(1.2);
  EXPECT_FALSE(shown());
}

// A result goes by itself after the window's messageSeconds; a newer one gets its own full
// time, and one closed early leaves no hide behind to cut the next one short.
TEST_F(ShopManagerTest, AResultMessageGoesByItselfAfterItsSeconds) {
  // The waits below are worked out from these 4 s, so a changed default stops the test here.
  ASSERT_FLOAT_EQ(shop->messageSeconds, 4);
  ShopManager::ShowMessage(engine->world(), "Reward <b>5</b> keys");
  advance(3.95);
  EXPECT_TRUE(shown());
  EXPECT_EQ(text(), "Reward <b>5</b> keys");
  advance(0.2);
  EXPECT_FALSE(shown());
  EXPECT_EQ(panelImage->color(), kWhite);

  ShopManager::ShowMessage(engine->world(), "first");
  advance(3.0);
  // Replaces the first message's hide, due at 4 s, with one at 3 + 4 = 7 s. The window is
  // therefore still up at 6 s and gone at 7.2 s.
  ShopManager::ShowMessage(engine->world(), "second");
  advance(3.0);
  EXPECT_TRUE(shown()) << "the second message is up for its own 4 s";
  advance(1.2);
  EXPECT_FALSE(shown());

  ShopManager::ShowMessage(engine->world(), "tapped away");
  advance(4.05);  // fading
  ASSERT_TRUE(shown());
  // Closes the window halfway through its fade, when the panel is partly transparent; the next
  // message has to start from full white.
  shop->HideNotification();
  ShopManager::ShowMessage(engine->world(), "next");
  EXPECT_EQ(panelImage->color(), kWhite) << "a fade cut off does not carry over";
  advance(3.9);
  EXPECT_TRUE(shown());
  EXPECT_EQ(panelImage->color(), kWhite);

  // The value is read when a message is shown, so the change holds for the next one: up at 9.9 s,
  // gone at 10.15 s.
  shop->messageSeconds = 10;
  ShopManager::ShowMessage(engine->world(), "longer");
  advance(9.9);
  EXPECT_TRUE(shown());
  advance(0.25);
  EXPECT_FALSE(shown());
}

TEST_F(ShopManagerTest, DismissClosesTheMessageOnScreen) {
  // With no message up, dismissing leaves the window hidden.
  ShopManager::Dismiss(engine->world());
  EXPECT_FALSE(shown());
  ShopManager::ShowMessage(engine->world(), "You've exchanged 2 for 10 IP");
  ShopManager::Dismiss(engine->world());
  EXPECT_FALSE(shown());
  // The label is cleared to a single space, not to an empty string.
  EXPECT_EQ(text(), " ");
  ShopManager::ShowMessage(engine->world(), "again");
  advance(3.9);
  EXPECT_TRUE(shown()) << "the dismissed message's hide is gone with it";
}

// Callers expect the term's message to be seen for the time they ask.
TEST_F(ShopManagerTest, TheTermFormsShowTheTermInTheCurrentLanguageForTheGivenTime) {
  shop->ShowTransiantNotification("SKIP_MSG_TEXT", 2);
  EXPECT_TRUE(shown());
  EXPECT_EQ(text(), "Level skipped!");
  advance(2.15);
  EXPECT_FALSE(shown());

  // The term is looked up when the message is shown, so the same key now gives the Turkish words.
  ASSERT_TRUE(engine->localization().setCurrentLanguage("Turkish"));
  int done = 0;
  // This form puts the extra text on a line of its own below the translated term.
  shop->ShowTransiantNotification("SKIP_MSG_TEXT", "3 / 5", 1, [&] { ++done; });
  EXPECT_EQ(text(), "Seviye geçildi!\n3 / 5");
  advance(1.15);
  EXPECT_FALSE(shown());
  EXPECT_EQ(done, 1);

  ASSERT_TRUE(engine->localization().setCurrentLanguage("English (United States)"));
  shop->ShowTransiantNotification("MARKUP_TEXT", 2);
  // The tags and the entity come out letter by letter: a term is not read as markup, unlike a text
  // the label would format.
  EXPECT_EQ(label->visibleText(), "Keys & IP: <b>none</b> &lt;3") << "a translation shows as written";
}

TEST_F(ShopManagerTest, HideAndShowNotification) {
  ShopManager::ShowMessage(engine->world(), "Hello");
  shop->HideNotification();
  EXPECT_FALSE(shown());
  EXPECT_EQ(text(), " ");
  // The term is not put into the label, which still holds the space left by HideNotification.
  shop->ShowNotification("ANY_TERM");
  EXPECT_TRUE(shown());
  EXPECT_EQ(text(), " ") << "the window shows what the label holds";
}

TEST_F(ShopManagerTest, MissingPartsAreSkipped) {
  // The parts go from the inside out: first the label, then the window, then the shop. After each
  // one the calls must still return, and the frame in between lets the removal take effect.
  label->object().destroy();
  frames(1);
  ShopManager::ShowMessage(engine->world(), "no label");
  EXPECT_TRUE(shown()) << "the window still shows, with its old text";

  shop->errorWindow->destroy();
  frames(1);
  ShopManager::ShowMessage(engine->world(), "gone");
  // The wait after this call lets its timed hide come due with no window left to hide.
  shop->ShowTransiantNotification_Text("gone", 1);
  advance(2);

  shop->object().destroy();
  frames(1);
  ShopManager::ShowMessage(engine->world(), "no shop at all");
  // Once the shop's object is destroyed, the lookup gives an empty reference instead of the old
  // shop.
  EXPECT_FALSE(ShopManager::instance(engine->world()));
}

}  // namespace
}  // namespace unveil::game
