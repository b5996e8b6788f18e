/*
 * Holds the table of player-store keys with their types and ranges, and judges a key and its value
 * against it. check looks the key up through find, which matches a plain entry by its full name
 * and a numbered one by its prefix and a decimal suffix. A listed key is tested by kind, then by
 * range or by length and form; an unlisted one meets only length limits. The table is constant, so
 * calls share no changing state and can come in any order.
 */
#include "game/data/StoreCatalogue.hpp"

#include <algorithm>
#include <array>

#include "game/audio/SoundButton.hpp"
#include "game/data/AccessKeys.hpp"
#include "game/data/Balances.hpp"
#include "game/data/GameSceneKeys.hpp"
#include "game/data/PPrefsConstants.hpp"
#include "game/data/SingleScreenKeys.hpp"
#include "game/menus/MainMenuScript.hpp"
#include "game/online/EventsScript.hpp"
#include "platform/engine/Preferences.hpp"

namespace unveil::game {

namespace {

using Kind = StoreKey::Kind;
using Form = StoreKey::Form;

// These builders fill StoreKey's fields by position: name, kind, numbered, min, max, form,
// maxLength. A reordered struct would need them changed too. balance and count give the same range
// under two names.
constexpr StoreKey balance(std::string_view name) { return {name, Kind::Int, false, 0, INT_MAX}; }
constexpr StoreKey flag(std::string_view name) { return {name, Kind::Int, false, 0, 1}; }
constexpr StoreKey count(std::string_view name) { return {name, Kind::Int, false, 0, INT_MAX}; }
// Gives no bounds, so StoreKey's defaults admit every int, negatives included.
constexpr StoreKey number(std::string_view name) { return {name, Kind::Int}; }
// With numbered true the name is a prefix, and the range holds for the value in a slot, not for
// the slot's number.
constexpr StoreKey slots(std::string_view prefix) { return {prefix, Kind::Int, true, 0, INT_MAX}; }
// The zeros for min and max only fill the places before form; check reads neither for a string.
constexpr StoreKey text(std::string_view name, size_t maxLength = 256) {
  return {name, Kind::String, false, 0, 0, Form::Text, maxLength};
}
constexpr StoreKey list(std::string_view name) { return {name, Kind::String, false, 0, 0, Form::NumberList, 65536}; }

// Names, types and ranges as the game reads them; both lines' keys, the menus', the events'.
constexpr auto kKeys = std::to_array<StoreKey>({
    // Balances both lines share.
    balance(Balances::kIP),
    balance(Balances::kKeys),
    balance(Balances::kBoosterUnits),
    balance("BoosterCount"),
    balance("MMR"),
    number("CurrentLives"),
    flag(MainMenuScript::CurrentFirst),
    // The player.
    text(SingleScreenKeys::PlayerName),
    number(SingleScreenKeys::IsOnBoarding),
    text(PPrefsConstants::PlayerName),
    {Balances::kIcon, Kind::Int, false, -1, 100000},
    number("CurrentNameChoose"),
    number("FirstTimeDoID"),
    flag("OldPlayer"),
    count(PPrefsConstants::GamesPlayed),
    number(PPrefsConstants::Rank),
    number(PPrefsConstants::LP),
    count(PPrefsConstants::numberOfWins),
    count(PPrefsConstants::numberOfLoses),
    count(PPrefsConstants::numberOfAnswers),
    // The single-screen line's progress.
    count(SingleScreenKeys::FirstGame),
    count(SingleScreenKeys::ChampionsCount),
    slots(SingleScreenKeys::ChampionIndex),
    {SingleScreenKeys::CurrentLevel, Kind::Int, false, 0, INT_MAX},
    flag(SingleScreenKeys::IsFirstUnlock),
    {SingleScreenKeys::Skill, Kind::Int, true, 0, 1},
    count(SingleScreenKeys::TotalUnlockedSkills),
    number(SingleScreenKeys::IsGameFinished),
    // The scene-based line's progress.
    count(GameSceneKeys::MyFirstUp),
    count(GameSceneKeys::NumChamps),
    slots(GameSceneKeys::MyNext),
    count(GameSceneKeys::CurrentData),
    count(GameSceneKeys::UnlockedSkills),
    flag(GameSceneKeys::SkillFlags[0]),
    flag(GameSceneKeys::SkillFlags[1]),
    flag(GameSceneKeys::SkillFlags[2]),
    flag(GameSceneKeys::SkillFlags[3]),
    flag(GameSceneKeys::UnlockRandomSkill),
    number(GameSceneKeys::UnlockedSkill),
    number(GameSceneKeys::PriceToUnlock),
    number(GameSceneKeys::BuildItems),
    number(GameSceneKeys::CurrentADCounter),
    number("ADCounter"),
    number("Currentlevel"),
    flag(GameSceneKeys::FirstWin),
    {GameSceneKeys::TutFirst, Kind::String, false, 0, 0, Form::ShowOrHide, 4},
    count("GameFinished"),
    // Shops, icons and banners.
    list(PPrefsConstants::unlockedIcons),
    number(PPrefsConstants::selectedBanner),
    list(PPrefsConstants::profileBanners),
    // Events and social rewards.
    flag("BoxUsedSTR"),
    flag("FBEventGivenSTR"),
    text("CurrentPlayerID"),
    flag("FBLikeInt"),
    flag("TwitchFollowed"),
    count(EventsScript::kPendingKey),
    // Settings.
    flag(SoundButton::kSoundSettingsKey),
    {Preferences::kMusicVolumeKey, Kind::Int, false, 0, Preferences::kFullVolume},
    {Preferences::kEffectsVolumeKey, Kind::Int, false, 0, Preferences::kFullVolume},
    {Preferences::kTextSizeKey, Kind::Int, false, Preferences::kTextSizes[0], Preferences::kTextSizes[2]},
    flag(Preferences::kHighContrastKey),
    flag(Preferences::kReduceMotionKey),
    flag(AccessKeys::ColourBlind),
    flag(AccessKeys::NoStreakTimer),
});

// Takes at most ten digits, as many as INT_MAX has, and no sign. A leading zero is refused unless
// the number is 0 itself, so each slot has one spelling: "12" passes, "012" does not.
bool isNumber(std::string_view digits) {
  return !digits.empty() && digits.size() <= 10 &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         (digits.size() == 1 || digits[0] != '0');
}

// Takes one number and its slash off the front each round. "3/7/" passes in two rounds; "3/7"
// fails at the 7, which has no slash after it, and "/" fails on its empty number. An empty text is
// an empty list and passes.
bool isNumberList(std::string_view text) {
  while (!text.empty()) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos || !isNumber(text.substr(0, slash))) return false;
    text.remove_prefix(slash + 1);
  }
  return true;
}

}  // namespace

// The table lives as long as the program, so this span and the pointers from find stay valid.
std::span<const StoreKey> StoreCatalogue::keys() { return kKeys; }

const StoreKey* StoreCatalogue::find(std::string_view key) {
  for (const StoreKey& entry : kKeys) {
    if (!entry.numbered && key == entry.name) return &entry;
    // "Skill_2" leaves the suffix "2" and matches; a bare "Skill_" or "Skill_x" is no slot.
    if (entry.numbered && key.starts_with(entry.name) && isNumber(key.substr(entry.name.size()))) return &entry;
  }
  return nullptr;
}

std::string StoreCatalogue::check(std::string_view key, const PlayerStore::Value& value) {
  const StoreKey* entry = find(key);
  const int* integer = std::get_if<int>(&value);
  const std::string* string = std::get_if<std::string>(&value);
  // A name like "Skill_02" ends up here as well, since find turns down its suffix. Any int is
  // accepted under an unlisted key.
  if (!entry) {
    if (key.empty() || key.size() > kUnlistedKeyLength) return "a key name of no use";
    if (string && string->size() > kUnlistedStringLength) return "a string too long";
    return {};
  }
  if (entry->kind == Kind::Int) {
    if (!integer) return "a string where the game keeps a number";
    // The bounds are long long, so the int is widened and the comparison loses nothing.
    if (*integer < entry->min || *integer > entry->max)
      return std::to_string(*integer) + " is out of its range, " + std::to_string(entry->min) + " to " +
             std::to_string(entry->max);
    return {};
  }
  if (!string) return "a number where the game keeps a text";
  // Length is tested first, so a list is walked only when it is within its limit.
  if (string->size() > entry->maxLength) return "a text longer than " + std::to_string(entry->maxLength) + " bytes";
  if (entry->form == Form::NumberList && !isNumberList(*string)) return "not a list of numbers";
  // An empty text is refused here, unlike in a number list.
  if (entry->form == Form::ShowOrHide && *string != "SHOW" && *string != "HIDE") return "neither SHOW nor HIDE";
  return {};
}

}  // namespace unveil::game
