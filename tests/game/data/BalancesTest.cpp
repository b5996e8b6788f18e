#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "game/data/Balances.hpp"
#include "game/game_scene/UnlockerScriptnNEW.hpp"
#include "game/menus/MenuScenesRig.hpp"
#include "game/single_screen/GameController.hpp"
#include "platform/ui/InputField.hpp"

namespace unveil::game {
namespace {

TEST(BalancesTest, SumsAndPaymentsStopAtTheEndsOfTheIntRange) {
  struct Case {
    int value;
    long long amount;
    int added;
    int spent;
  };
  const Case cases[] = {
      {5, 3, 8, 2},
      {0, 0, 0, 0},
      {-4, 10, 6, -14},  // no floor: a negative balance stays as it is
      {INT_MAX, 1, INT_MAX, INT_MAX - 1},
      {INT_MAX - 1, 2, INT_MAX, INT_MAX - 3},
      {INT_MIN, -1, INT_MIN, INT_MIN + 1},
      {INT_MIN + 1, -2, INT_MIN, INT_MIN + 3},
      {0, INT_MIN, INT_MIN, INT_MAX},  // the most negative price has no negative in int
      {INT_MIN, INT_MAX, -1, INT_MIN},
      {INT_MAX, INT_MIN, -1, INT_MAX},
      {7, LLONG_MAX, INT_MAX, INT_MIN},
      {7, LLONG_MIN, INT_MIN, INT_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Balances::saturatingAdd(c.value, c.amount), c.added) << c.value << " + " << c.amount;
    EXPECT_EQ(Balances::saturatingSpend(c.value, c.amount), c.spent) << c.value << " - " << c.amount;
  }
}

// Every way a balance changes in both lines, from the player's controls through the shipped
// scenes, at the edges of the int range: a sum stops at the largest value (or the smallest),
// never wraps, and a negative balance is kept as it is.
class BalanceEdgesTest : public testing::MenuScenesTest {
 protected:
  void SetUp() override {
    store().setString("Pname", "Ayla");
    store().setInt("CurrentIcon", 3);
    store().setInt("FirstCurrent", 1);
    store().setInt("isOnBoarding", 1);
  }
  // A cover of the game scene that is still closed and not the free one.
  std::string closedCover() {
    auto* unlocker = engine->world().findComponent<UnlockerScriptnNEW>(true);
    if (!unlocker) return "none";
    const char* ops[] = {"UnlockQSkill", "UnlockWSkill", "UnlockESkill", "UnlockRSkill"};
    return std::string("UnlockerScriptnNEW.") + ops[unlocker->RandomSkillNumber == 0 ? 1 : 0];
  }
};

TEST_F(BalanceEdgesTest, EveryBalanceUpdateStopsAtTheLargestValue) {
  using Values = std::vector<std::pair<std::string, int>>;
  struct Row {
    const char* scene;
    Values before;
    std::vector<std::string> calls;  // "cover": a closed cover of the game scene; "answer": the right one typed
    Values after;
  };
  const Row rows[] = {
      // The key exchange: 2 keys for 10 IP, 15 keys for 60.
      {"MainMenu",
       {{"CurrentKeys", INT_MAX}, {"CurrentIP", 10}},
       {"ExchangeScript.Exchange2Keys"},
       {{"CurrentKeys", INT_MAX}, {"CurrentIP", 0}}},
      {"MainMenu",
       {{"CurrentKeys", INT_MAX - 1}, {"CurrentIP", 60}},
       {"ExchangeScript.Exchange15Keys"},
       {{"CurrentKeys", INT_MAX}, {"CurrentIP", 0}}},
      {"MainMenu",
       {{"CurrentKeys", -7}, {"CurrentIP", INT_MAX}},
       {"ExchangeScript.Exchange2Keys"},
       {{"CurrentKeys", -5}, {"CurrentIP", INT_MAX - 10}}},
      // The booster offer: 2 boosters for 70 IP, counted in the units and in the count bought.
      {"MainMenu",
       {{"BoosterCount", INT_MAX - 1}, {"IPBoosterUnits", INT_MAX}, {"CurrentIP", 70}},
       {"ExchangeScript.Exchange2IPBoost"},
       {{"BoosterCount", INT_MAX}, {"IPBoosterUnits", INT_MAX}, {"CurrentIP", 0}}},
      {"MainMenu",
       {{"BoosterCount", INT_MIN}, {"IPBoosterUnits", INT_MIN}, {"CurrentIP", INT_MAX}},
       {"ExchangeScript.Exchange2IPBoost"},
       {{"BoosterCount", INT_MIN + 2}, {"IPBoosterUnits", INT_MIN + 2}, {"CurrentIP", INT_MAX - 70}}},
      // A banner for 50 IP.
      {"MainMenu", {{"CurrentIP", INT_MAX}}, {"ExchangeScript.AcceptClick"}, {{"CurrentIP", INT_MAX - 50}}},
      // The game scene's right answer, and a cover bought for a key.
      {"GameScene",
       {{"CurrentIP", INT_MAX}},
       {"GamePlayNEW.SOLVERFORTEST", "GamePlayNEW.OnDoneButton"},
       {{"CurrentIP", INT_MAX}}},
      {"GameScene",
       {{"CurrentIP", INT_MAX - 1}, {"FirstWin", 1}},
       {"GamePlayNEW.SOLVERFORTEST", "GamePlayNEW.OnDoneButton"},
       {{"CurrentIP", INT_MAX}}},
      {"GameScene",
       {{"CurrentKeys", INT_MAX}, {"UnlockedSkills", INT_MAX}},
       {"cover"},
       {{"CurrentKeys", INT_MAX - 1}, {"UnlockedSkills", INT_MAX}}},
      // The single-screen balances.
      {"SingleScreen", {{"CurrentIP", INT_MAX}}, {"GameController.ChangeIP 4"}, {{"CurrentIP", INT_MAX}}},
      {"SingleScreen", {{"CurrentKeys", INT_MIN}}, {"GameController.ChangeKeys -1"}, {{"CurrentKeys", INT_MIN}}},
      {"SingleScreen", {{"CurrentKeys", -3}}, {"GameController.ChangeKeys 0"}, {{"CurrentKeys", -3}}},
      // A right answer pays 4 less a coin per open cover, whatever count the store holds.
      {"SingleScreen",
       {{"CurrentIP", INT_MAX - 1}},
       {"GameController.LoadGame", "answer", "GameController.DoneButton"},
       {{"CurrentIP", INT_MAX}}},
      {"SingleScreen",
       {{"CurrentIP", 100}, {"isFirstUnlock", 1}, {"TotalUnlockedSkills", INT_MIN}},
       {"GameController.LoadGame", "answer", "GameController.DoneButton"},
       {{"CurrentIP", INT_MAX}}},
  };
  for (const Row& r : rows) {
    store().deleteAll();
    SetUp();
    for (const auto& [key, value] : r.before) store().setInt(key, value);
    open(r.scene);
    std::string done;
    for (const std::string& c : r.calls) {
      if (c == "answer") {
        auto* gc = engine->world().findComponent<GameController>(true);
        ASSERT_TRUE(gc && gc->CurrentAnswer.size() > 1 && gc->PlayerAnswerText);
        gc->PlayerAnswerText->setText(gc->CurrentAnswer[1]);
        continue;
      }
      const std::string operation = c == "cover" ? closedCover() : c;
      EXPECT_EQ(call(operation), "") << operation;
      done += operation + " ";
    }
    for (const auto& [key, value] : r.after) EXPECT_EQ(store().getInt(key), value) << r.scene << ": " << done << key;
  }
}

}  // namespace
}  // namespace unveil::game
