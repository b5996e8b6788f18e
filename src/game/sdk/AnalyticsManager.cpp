/*
 * Turns calls from the screens into design events for the engine's analytics. The log methods
 * convert their numbers to text and pass the parts to send(), which joins them and hands over one
 * string; they return nothing and keep no record of what was sent. Sending does not depend on
 * Initialize, since no method tests the flag it sets. The values carry no labels, so their order
 * in each call is the whole format.
 */
#include "game/sdk/AnalyticsManager.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Declaration.hpp"
#include "platform/sdk/Analytics.hpp"

namespace unveil::game {

namespace {
// send() takes a list of strings, so numbers have to be converted before they can stand beside
// names.
std::string n(int v) { return std::to_string(v); }
}  // namespace

// Only sets the flag, so calling it again changes nothing.
void AnalyticsManager::Initialize() { initialized = true; }

void AnalyticsManager::OnInitComplete() {
  engine().log().info("Success - Check log for details");
  engine().log().info("Success Response: OnInitComplete Called\n");
}

void AnalyticsManager::OnGameShown(bool isGameShown) {
  engine().log().info("Success - Check log for details");
  engine().log().info(std::string("Success Response: OnGameShown Called ") + (isGameShown ? "True" : "False"));
  engine().log().info(std::string("Is game shown: ") + (isGameShown ? "True" : "False"));
}

void AnalyticsManager::send(const char* hook, std::initializer_list<std::string> parts) {
  std::string id = hook;
  // The separator goes before each part, so an empty one still keeps its place: keys 5, ip 12,
  // level 40 and no champion give "logBackButtonEvent:5:12:40:".
  for (const std::string& part : parts) id += ":" + part;
  engine().analytics().designEvent(std::move(id));
}

void AnalyticsManager::logLoginEvent(const std::string& username, int icon, int songNum) {
  send("logLoginEvent", {username, n(icon), n(songNum)});
}
void AnalyticsManager::logCurrentLangEvent(const std::string& lang) { send("logCurrentLangEvent", {lang}); }
void AnalyticsManager::logShopWindowEvent(int keys, int points) { send("logShopWindowEvent", {n(keys), n(points)}); }
void AnalyticsManager::logSoundSettingsEvent(int sound) { send("logSoundSettingsEvent", {n(sound)}); }
void AnalyticsManager::logIconBuyEvent(int keys, int ip, int iconID) {
  send("logIconBuyEvent", {n(keys), n(ip), n(iconID)});
}
void AnalyticsManager::logPlayEvent(int keys, int ip) { send("logPlayEvent", {n(keys), n(ip)}); }
void AnalyticsManager::logUnlockEvent(int keys, int ip, const std::string& skill) {
  send("logUnlockEvent", {n(keys), n(ip), skill});
}
void AnalyticsManager::logBackButtonEvent(int keys, int ip, int currentLevel, const std::string& champion) {
  send("logBackButtonEvent", {n(keys), n(ip), n(currentLevel), champion});
}
void AnalyticsManager::logSkipButtonEvent(int keys, int ip, int currentLevel, const std::string& champion) {
  send("logSkipButtonEvent", {n(keys), n(ip), n(currentLevel), champion});
}
void AnalyticsManager::logOnDoneWinEvent(int keys, int ip, int currentLevel, const std::string& champion) {
  send("logOnDoneWinEvent", {n(keys), n(ip), n(currentLevel), champion});
}
void AnalyticsManager::logOnDoneLoseEvent(int keys, int ip, int currentLevel, const std::string& champion) {
  send("logOnDoneLoseEvent", {n(keys), n(ip), n(currentLevel), champion});
}
void AnalyticsManager::logEventClickEvent(int keys, int ip) { send("logEventClickEvent", {n(keys), n(ip)}); }
// Points come before keys here, the reverse of logEventClickEvent. With 12 ip and 5 keys this
// sends "logEventBuyEvent:12:5", while the click event sends "logEventClickEvent:5:12". Both
// arguments are ints, so a swapped call still compiles.
void AnalyticsManager::logEventBuyEvent(int ip, int keys) { send("logEventBuyEvent", {n(ip), n(keys)}); }

// Lists the operations by member name; a new log method needs its own line here to be declared
// like the others. send() and the two SDK answers are left out.
void AnalyticsManager::declare(Declaration<AnalyticsManager>& d) {
  d.op(UNVEIL_MEMBER(Initialize));
  d.op(UNVEIL_MEMBER(logLoginEvent));
  d.op(UNVEIL_MEMBER(logCurrentLangEvent));
  d.op(UNVEIL_MEMBER(logShopWindowEvent));
  d.op(UNVEIL_MEMBER(logSoundSettingsEvent));
  d.op(UNVEIL_MEMBER(logIconBuyEvent));
  d.op(UNVEIL_MEMBER(logPlayEvent));
  d.op(UNVEIL_MEMBER(logUnlockEvent));
  d.op(UNVEIL_MEMBER(logBackButtonEvent));
  d.op(UNVEIL_MEMBER(logSkipButtonEvent));
  d.op(UNVEIL_MEMBER(logOnDoneWinEvent));
  d.op(UNVEIL_MEMBER(logOnDoneLoseEvent));
  d.op(UNVEIL_MEMBER(logEventClickEvent));
  d.op(UNVEIL_MEMBER(logEventBuyEvent));
}

UNVEIL_REGISTER_COMPONENT(AnalyticsManager)

}  // namespace unveil::game
