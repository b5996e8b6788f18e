/*
 * Builds the scene's object tree in code and hands the controls it makes to one GameController,
 * whose object stays inactive until the panels are wired. buildSingleScreen runs the builders in a
 * fixed order, and a Wiring value carries the audio sources and the answer keyboard from the
 * builder that makes them to the ones that need them later. Buttons reach components through Ref
 * copies held in their listeners, and each listener tests its Ref before use, so an empty one is
 * skipped. Tunable values are read from Settings, with a fallback given at each read.
 */
#include "game/scenes/SingleScreenScene.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/scenes/SingleScreenExtras.hpp"

#include <string>
#include <vector>

#include "game/audio/SoundBase.hpp"
#include "game/audio/SoundButton.hpp"
#include "game/data/EventsManager.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "game/single_screen/AnswerKeyboard.hpp"
#include "game/single_screen/ButtonScript.hpp"
#include "game/single_screen/GameController.hpp"
#include "game/single_screen/LanguageSwitch.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "game/single_screen/UnlockBurst.hpp"
#include "game/ui/SaveNotice.hpp"
#include "game/ui/ShopManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RichText.hpp"

namespace unveil::game {

using namespace kit;

namespace {

// Layers, bottom to top.
constexpr int kPanelLayer = 0;
// The menu and the game panel share the layer below this one, so neither is guaranteed to cover
// the other; the Play listener shows one and hides the other.
constexpr int kOnboardingLayer = 5;
constexpr int kShopLayer = 10;
constexpr int kDealLayer = 15;
constexpr int kBannerLayer = 20;
// Highest of the layers, so a message can appear over the shop, the deal and the answer banner
// alike.
constexpr int kMessageLayer = 30;


constexpr const char* kScene = "SingleScreen";
constexpr const char* kControllerTable = "GameController";

// --- Small builders ------------------------------------------------------------------------

// A balance: the currency's icon and its number.
RichText& balance(ScreenObject& parent, const std::string& name, std::string_view icon, Vec2 centre) {
  ScreenObject& row = node(parent, name + "Row", centre, {240, 80});
  // The icon is 72 wide around -80 and so ends at -44; the 150 wide number around 30 begins at
  // -45. Left alignment therefore keeps the digits beside the icon however long the number grows.
  decoration(centred(row, name + "Icon", {-80, 0}, {72, 72}), icon);
  ScreenObject& value = centred(row, name, {30, 0}, {150, 72});
  return text(value, "0", 52, kGold, true, TextAnchor::MiddleLeft);
}

// --- What the panels hand to the controller ------------------------------------------------

struct Wiring {
  GameController* controller = nullptr;
  // Null until buildGame adds the component. Listeners copy this pointer into a Ref when they are
  // made, so a builder that needs the keyboard has to run after that point.
  AnswerKeyboard* keyboard = nullptr;
  Ref<AudioSource> music;
  Ref<AudioSource> effects;
};

// --- The services ----------------------------------------------------------------------------

void buildServices(World& world, Wiring& w) {
  Engine& engine = world.engine();
  world.createObject("EventsManager").add<EventsManager>();

  ScreenObject& sound = world.createObject("SoundBase");
  sound.add<AudioSource>();
  sound.add<SoundBase>().LoadClips(engine.settings(), engine.resources());
  // A later copy of this scene keeps the first effect player; its own removes itself.
  w.effects = SoundBase::instance ? SoundBase::instance->source : Ref<AudioSource>();

  ScreenObject& music = world.createObject("BackgroundMusic");
  AudioSource& source = music.add<AudioSource>();
  // Clip, loop and volume are all set before play(), so the track starts at its configured volume
  // (0.4 when the settings give none) rather than changing after it has begun.
  source.setClip(engine.resources().loadClip(engine.settings().getString(kScene, "music", "")));
  source.setLoop(true);
  source.setVolume(engine.settings().getFloat(kScene, "musicVolume", 0.4f));
  source.play();
  w.music = source;
}

// The controller is built hidden so that its scene values are all wired before it starts.
GameController& buildController(World& world) {
  ScreenObject& o = world.createObject("GameController");
  o.setActive(false);
  GameController& gc = o.add<GameController>();
  const Settings& s = world.engine().settings();
  // The last argument of each read is the value used when the settings table has no such entry.
  gc.FirstLoginIP = s.getInt(kControllerTable, "FirstLoginIP", 10);
  gc.FirstLoginKeys = s.getInt(kControllerTable, "FirstLoginKeys", 5);
  gc.NumberOfTiles = s.getInt(kControllerTable, "NumberOfTiles", 0);
  gc.RemoveAll = s.getBool(kControllerTable, "RemoveAll", false);
  gc.isIPBooster = s.getBool(kControllerTable, "isIPBooster", false);
  // Has to be read before buildGame runs, because buildCover prints this price into the four cover
  // labels once, while building them.
  gc.SkillUnlockPrice = s.getInt(kControllerTable, "SkillUnlockPrice", 1);
  return gc;
}

// --- Menu --------------------------------------------------------------------------------------

void buildProfileCard(ScreenObject& menu, GameController& gc) {
  ScreenObject& card = node(menu, "ProfileCard", {0, 560}, {960, 300});
  picture(card, "UI/PanelBackground", panelSlice()).setRaycastTarget(false);
  ScreenObject& icon = centred(card, "playerIcon", {-320, 0}, {200, 200});
  // Zero or a negative value means no usable choice and falls back to icon 1: a missing entry
  // gives "Icons/1", a stored 3 gives "Icons/3".
  const int stored = gc.engine().store().getInt("CurrentIcon", 0);
  // The controller keeps this image because the onboarding icon buttons also change its picture,
  // so a choice made there shows on the menu card at once.
  gc.playerIcon = decoration(icon, "Icons/" + std::to_string(stored > 0 ? stored : 1));
  ScreenObject& name = centred(card, "PlayerNameText", {110, -70}, {600, 90});
  gc.PlayerNameText = text(name, "", 60, kCream, true, TextAnchor::MiddleLeft);
  // A name of any length stays on its card: what does not fit is cut, not shrunk to dust.
  gc.PlayerNameText->setBestFitRange(44, 60);
  gc.PlayerNameText->setOverflow(TextOverflow::Truncate);
  gc.MenuIPText = balance(card, "MenuIPText", "UI/IPCoin", {-20, 180});
  gc.MenuKeysText = balance(card, "MenuKeysText", "UI/Key", {260, 180});
}

void buildMenuControls(ScreenObject& menu, GameController& gc, Wiring& w) {
  Button& play = captionButton(menu, "LoadGame", "UI/ButtonPrimary", "PLAY_TEXT", 84, {0, 1130}, {640, 200});
  Ref<GameController> controller(gc);
  // The keyboard Ref is copied here, while the menu is being built. If buildGame had not run yet
  // it would be empty, and Play would start the game without giving the answer field the keys.
  play.addListener([controller, keyboard = Ref<AnswerKeyboard>(w.keyboard)] {
    if (!controller) return;
    // The game panel must be active before Refocus at the end of this listener, since
    // AnswerKeyboard activates only a field that is active in the hierarchy.
    if (controller->GameCanvas) controller->GameCanvas->setActive(true);
    if (controller->MenuCanvas) controller->MenuCanvas->setActive(false);
    controller->LoadGame();
    if (keyboard) keyboard->Refocus();
  });

  ScreenObject& sound = node(menu, "SoundButton", {-170, 1390}, {150, 150});
  picture(sound, "UI/LetterTile");
  Button& soundPress = sound.add<Button>();
  SoundButton& toggle = sound.add<SoundButton>();
  toggle.LoadIcons(gc.engine().settings(), gc.engine().resources());
  ScreenObject& soundIcon = centred(sound, "SoundIcon", {0, 0}, {100, 100});
  decoration(soundIcon, "UI/SoundOn");
  toggle.SoundIcon = soundIcon;
  // The toggle receives the sources chosen in buildServices. The effects one belongs to the
  // surviving SoundBase, which may come from an earlier copy of the scene, and is an empty Ref if
  // there is no instance.
  toggle.BGAudioSrc = w.music;
  toggle.SFXAudioSrc = w.effects;
  soundPress.addListener([t = Ref<SoundButton>(toggle)] {
    if (t) t->ButtonClick();
  });

  ScreenObject& language = node(menu, "LanguageButton", {170, 1390}, {150, 150});
  picture(language, "UI/LetterTile");
  Button& languagePress = language.add<Button>();
  LanguageSwitch& languages = language.add<LanguageSwitch>();
  languages.gameController = gc;
  ScreenObject& languageCaption = centred(language, "LanguageBtnText", {0, 0}, {120, 100});
  gc.LanguageBtnText = text(languageCaption, "EN", 56, kGold, true);
  languagePress.addListener([l = Ref<LanguageSwitch>(languages)] {
    if (l) l->NextLanguage();
  });
}

void buildMenu(World& world, GameController& gc, Wiring& w) {
  ScreenObject& menu = layer(world, "MenuCanvas", kPanelLayer);
  gc.MenuCanvas = menu;
  ScreenObject& background = centred(menu, "MenuBackground", {0, 0}, {0, 0});
  // The zero size given at creation does not matter, because stretching fits the background to its
  // parent canvas.
  background.transform().stretchToParent();
  picture(background, "UI/MenuBackground");
  caption(node(menu, "MenuTitle", {0, 230}, {1000, 200}), "GAME_TITLE_TEXT", 170, kGold, true);
  caption(node(menu, "MenuSubtitle", {0, 360}, {960, 80}), "GUESS_TITLE_TEXT", 48, kMuted);
  buildProfileCard(menu, gc);
  caption(node(menu, "MenuIntro", {0, 820}, {900, 160}), "ONBOARDING_TEXT", 46, kCream);
  buildMenuControls(menu, gc, w);
  menu.setActive(false);
}

// --- Game panel --------------------------------------------------------------------------------

void buildHeader(ScreenObject& game, GameController& gc) {
  ScreenObject& header = node(game, "GameHeader", {0, 110}, {1080, 220});
  decoration(header, "UI/White").setColor(kShade);
  Button& back = captionButton(header, "BackButton", "UI/ButtonSecondary", "BACK_TEXT", 44, {0, 0}, {220, 110});
  // The button is made at the origin and then pinned to the middle of the header's left edge, so
  // its position counts from there. With its centre 140 in and a width of 220, a margin of 30
  // remains on the left.
  back.object().transform().anchorMin = back.object().transform().anchorMax = {0, 0.5f};
  back.object().transform().position = {140, -20};
  gc.currentLevelText = text(centred(header, "currentLevelText", {0, -30}, {420, 90}), "LEVEL 1", 68, kGold, true);
  gc.GamePlayerNameText = text(centred(header, "GamePlayerNameText", {0, 50}, {420, 60}), "", 40, kMuted);
  // Best fit is off, so the name keeps its size of 40 and a long one is cut at the 420 wide box
  // instead of shrinking.
  gc.GamePlayerNameText->setBestFit(false);
  gc.GamePlayerNameText->setOverflow(TextOverflow::Truncate);
  ScreenObject& money = centred(header, "GameMoney", {380, 0}, {260, 200});
  gc.GameIPText = balance(money, "GameIPText", "UI/IPCoin", {0, 60});
  gc.GameKeysText = balance(money, "GameKeysText", "UI/Key", {0, 140});
  ScreenObject& booster = centred(header, "BoosterIcon", {210, -40}, {80, 80});
  decoration(booster, "UI/BoosterBadge");
  // Starts hidden; the controller holds the reference through which it can be shown.
  booster.setActive(false);
  gc.BoosterIcon = booster;
}

// One cover over one quarter of the skills picture: cover → frame → lock (its inner mark).
ScreenObject& buildCover(ScreenObject& covers, const std::string& name, float x, const GameController& gc) {
  ScreenObject& cover = centred(covers, name, {x, 0}, {258, 258});
  cover.add<CanvasGroup>();
  picture(cover, "UI/Cover");
  // The listener is attached by buildSkills, which holds the controller Ref that the press needs.
  cover.add<Button>();
  ScreenObject& frame = centred(cover, name + "Frame", {0, 0}, {258, 258});
  decoration(centred(frame, name + "Lock", {0, -20}, {120, 120}), "UI/CoverLock");
  ScreenObject& price = centred(frame, name + "Price", {0, 82}, {160, 56});
  decoration(centred(price, name + "PriceKey", {-30, 0}, {48, 48}), "UI/Key");
  // Written once from the price at build time; changing SkillUnlockPrice later does not alter this
  // label by itself.
  text(centred(price, name + "PriceText", {30, 0}, {60, 56}), std::to_string(gc.SkillUnlockPrice), 44, kGold, true);
  return cover;
}

void buildSkills(ScreenObject& game, GameController& gc) {
  caption(node(game, "GuessTitle", {0, 270}, {1000, 70}), "GUESS_TITLE_TEXT", 50, kCream, true);
  ScreenObject& image = node(game, "CurrentLevelImage", {0, 450}, {1040, 260});
  Image& skills = image.add<Image>();
  skills.setRaycastTarget(false);
  // No picture is set here, so the image stays disabled rather than drawing an empty rectangle
  // until a level supplies one.
  skills.setEnabled(false);
  gc.CurrentLevelImage = skills;

  // Same position and size as CurrentLevelImage, so the covers lie exactly over the picture. Move
  // or resize the two together, and the effects layer below with them.
  ScreenObject& covers = node(game, "SkillCovers", {0, 450}, {1040, 260});
  Ref<GameController> controller(gc);
  const char* names[] = {"QSkill", "WSkill", "ESkill", "RSkill"};
  for (int i = 0; i < 4; ++i) {
    // The centres fall at -390, -130, 130 and 390. Covers 258 wide on a step of 260 leave gaps of
    // 2 and span -519 to 519, just inside the 1040 wide holder.
    ScreenObject& cover = buildCover(covers, names[i], -390.0f + 260.0f * static_cast<float>(i), gc);
    // The order of insertion fixes the indices: 0 is QSkill, 1 WSkill, 2 ESkill and 3 RSkill,
    // running from left to right on the screen.
    gc.Skills.emplace_back(cover);
    // The cover itself is passed on, so one handler serves all four and the controller learns
    // which quarter was pressed.
    cover.get<Button>()->addListener([controller, c = Ref<ScreenObject>(cover)] {
      if (controller && c) controller->HideSkill(*c);
    });
  }

  ScreenObject& effects = node(game, "EffectsLayer", {0, 450}, {1040, 260});
  ScreenObject& effect = centred(effects, "UnlockEffect", {0, 0}, {320, 320});
  decoration(effect, "UI/Glow");
  effect.add<UnlockBurst>();
  // Hidden once its UnlockBurst is attached, so the glow does not show before a cover is unlocked.
  effect.setActive(false);
  gc.unlockEffect = effect;
  caption(node(game, "CoverHint", {0, 620}, {1000, 72}), "TUTORIAL_UNLOCK_TEXT", 38, kMuted);
}

// The field is built hidden so that it takes these labels instead of making its own.
InputField& inputField(ScreenObject& parent, const std::string& name, Vec2 centre, Vec2 size, const char* hintTerm) {
  ScreenObject& o = node(parent, name, centre, size);
  o.setActive(false);
  picture(o, "UI/InputField", {50, 50, 50, 50, 1});
  InputField& field = o.add<InputField>();
  // Label and placeholder share one box, 80 narrower and 30 lower than the field, which keeps text
  // off the rounded border: a 940 by 140 field gives 860 by 110.
  ScreenObject& shown = centred(o, name + "Label", {0, 0}, {size.x - 80, size.y - 30});
  Text& label = shown.add<Text>();
  label.setFontSize(64);
  label.setAlignment(TextAnchor::MiddleCenter);
  label.setBold(true);
  // An answer or a name is a single line, so long input must not break onto a second one.
  label.setWrap(false);
  label.setColor(kCream);
  field.setTextComponent(label);
  ScreenObject& hint = centred(o, name + "Placeholder", {0, 0}, {size.x - 80, size.y - 30});
  Text& placeholder = hint.add<Text>();
  placeholder.setFontSize(44);
  placeholder.setAlignment(TextAnchor::MiddleCenter);
  placeholder.setColor(kMuted);
  hint.add<LocalizedText>(hintTerm);
  field.setPlaceholder(placeholder);
  // Switched on only after both texts are attached; activating earlier would let the field make
  // labels of its own beside these.
  o.setActive(true);
  return field;
}

void buildTiles(ScreenObject& game, GameController& gc, Wiring& w) {
  // The settings can raise the number of tiles but not take it below 16: a value of 10 still gives
  // 16, and a missing one gives 18.
  const int count = std::max(16, gc.engine().settings().getInt(kScene, "letterTiles", 18));
  constexpr int kPerRow = 6;
  constexpr float kTile = 158;
  constexpr float kGap = 14;
  // Division rounded up, so a partly filled last row still gets its height: 18 tiles give 23 / 6 =
  // 3 rows, 20 tiles give 25 / 6 = 4.
  const int rows = (count + kPerRow - 1) / kPerRow;
  ScreenObject& holder = node(game, "ControlsHolder", {0, 1130}, {1040, rows * (kTile + kGap)});
  gc.ControlsHolder = holder;
  for (int i = 0; i < count; ++i) {
    // Columns are centred on the holder with a step of 172 (158 plus the gap of 14). Column 0
    // lands at -2.5 * 172 = -430 and column 5 at 430, so the tiles reach 509 to either side of a
    // holder 520 wide each way.
    const float x = (static_cast<float>(i % kPerRow) - (kPerRow - 1) / 2.0f) * (kTile + kGap);
    // Integer division picks the row, and the added half places the centre inside it: tiles 0 to 5
    // sit at 86, tiles 6 to 11 at 258 and tiles 12 to 17 at 430.
    const float y = (static_cast<float>(i / kPerRow) + 0.5f) * (kTile + kGap);
    const std::string name = "Tile_" + std::to_string(i);
    ScreenObject& tile = node(holder, name, {x, y}, {kTile, kTile});
    picture(tile, "UI/LetterTile");
    Button& press = tile.add<Button>();
    ButtonScript& letter = tile.add<ButtonScript>();
    letter.LetterText = text(centred(tile, name + "Letter", {0, -4}, {kTile - 20, kTile - 20}), "", 84, kCream, true);
    // Copied from the controller now, so buildGame has to set PlayerAnswerText before it calls
    // this function.
    letter.AnswerFieldText = gc.PlayerAnswerText;
    // Pressing a tile can take the keys from the answer field, so Refocus runs after the letter is
    // handled and typing can go on.
    press.addListener([l = Ref<ButtonScript>(letter), k = Ref<AnswerKeyboard>(w.keyboard)] {
      if (l) l->ButtonClick();
      if (k) k->Refocus();
    });
  }

  // Takes the same rectangle as the tiles, including a height that follows the row count, so it
  // stands in their place when the controller shows it.
  ScreenObject& finished = node(game, "FinishedNotice", {0, 1130}, {1040, rows * (kTile + kGap)});
  picture(finished, "UI/PanelBackground", panelSlice());
  caption(centred(finished, "FinishedTitle", {0, -90}, {900, 110}), "GAME_FINISHED_TITLE_TEXT", 84, kGold, true);
  caption(centred(finished, "FinishedText", {0, 60}, {900, 160}), "GAME_FINISHED_TEXT", 44, kCream);
  finished.setActive(false);
  gc.FinishedNotice = finished;
}

void buildGameButtons(ScreenObject& game, GameController& gc, Wiring& w) {
  ScreenObject& row = node(game, "GameButtonsRow", {0, 1560}, {1080, 200});
  Button& remove = captionButton(row, "RemoveButton", "UI/ButtonSecondary", "CLEAR_TEXT", 48, {-360, 100}, {300, 150});
  Button& done = captionButton(row, "DoneButton", "UI/ButtonPrimary", "DONE_TEXT", 64, {0, 100}, {380, 180});
  Button& skip = captionButton(row, "Skip", "UI/ButtonSecondary", "SKIP_TEXT", 48, {360, 100}, {300, 150});
  skip.object().add<CanvasGroup>();
  // Back was made by buildHeader and is found here by its object name. The result is dereferenced
  // directly, so the header must be built first and the name must match on both sides.
  Button& back = *gc.GameCanvas->findDescendant("BackButton")->get<Button>();
  // The list order is Done, Skip, Remove, Back, which differs from the left-to-right order on the
  // screen; code that picks a button by index depends on it.
  gc.GameButtons = {Ref<Button>(done), Ref<Button>(skip), Ref<Button>(remove), Ref<Button>(back)};

  Ref<GameController> controller(gc);
  Ref<AnswerKeyboard> keyboard(w.keyboard);
  // Remove, Done and Skip share one shape: run the controller's method, then return the keys to
  // the answer field. The outer lambda borrows locals only during this call, while the listener
  // inside copies both Refs and the method pointer, so it can outlive the function.
  auto bind = [&](Button& button, void (GameController::*op)()) {
    button.addListener([controller, keyboard, op] {
      if (controller) (controller.get()->*op)();
      if (keyboard) keyboard->Refocus();
    });
  };
  bind(remove, &GameController::RemoveButton);
  bind(done, &GameController::DoneButton);
  bind(skip, &GameController::Skip);
  // Bound apart from the other three because it does not call Refocus: going back does not ask for
  // the keys.
  back.addListener([controller] {
    if (controller) controller->BackButton();
  });
  // Return in the answer field now presses Done through this reference, with the same result as a
  // tap.
  w.keyboard->submitButton = done;
}

void buildGame(World& world, GameController& gc, Wiring& w) {
  ScreenObject& game = layer(world, "GameCanvas", kPanelLayer);
  gc.GameCanvas = game;
  ScreenObject& background = centred(game, "GameBackground", {0, 0}, {0, 0});
  background.transform().stretchToParent();
  picture(background, "UI/MenuBackground").setColor(Color::hex("#8c88a8"));
  buildHeader(game, gc);
  buildSkills(game, gc);

  InputField& answer = inputField(game, "PlayerAnswerText", {0, 745}, {940, 140}, "ANSWER_HINT_TEXT");
  gc.PlayerAnswerText = answer;
  // Added before the tiles and the buttons are built, because their listeners copy w.keyboard as
  // they are created.
  w.keyboard = &game.add<AnswerKeyboard>();
  // Must be set before the component starts: its onStart subscribes to this field and returns
  // without listening when there is none.
  w.keyboard->field = answer;
  w.keyboard->keepFocus = gc.engine().settings().getBool(kScene, "keepTypingFocus", true);

  buildTiles(game, gc, w);
  // The IME's candidate window opens below the tiles (or above the field), covering neither.
  answer.setInputMethodArea(*gc.ControlsHolder);
  buildGameButtons(game, gc, w);
  game.setActive(false);
}

// --- Onboarding ----------------------------------------------------------------------------

void buildLoginWindow(ScreenObject& onboarding, GameController& gc) {
  ScreenObject& window = node(onboarding, "OnBoardingLoginWindow", {0, 760}, {960, 560});
  picture(window, "UI/PanelBackground", panelSlice());
  gc.OnBoardingLoginWindow = window;
  caption(node(window, "EnterNameLabel", {0, 90}, {860, 90}), "ENTER_NAME_TEXT", 56, kCream, true);
  gc.usernameField = inputField(window, "usernameField", {0, 250}, {820, 140}, "NAME_HINT_TEXT");
  Button& login = captionButton(window, "OnBoardingLogin", "UI/ButtonPrimary", "CONTINUE_TEXT", 60, {0, 440}, {520, 160});
  login.addListener([controller = Ref<GameController>(gc)] {
    if (controller) controller->OnBoardingLogin();
  });
}

void buildIconChoice(ScreenObject& onboarding, GameController& gc) {
  caption(node(onboarding, "PickIconLabel", {0, 1140}, {960, 80}), "OR_PICK_ICON_TEXT", 52, kMuted, true);
  // One button is made for each id in the list, in list order; without a setting these are the
  // icons 1 to 8.
  std::vector<int> icons = gc.engine().settings().getIntList(kScene, "onboardingIcons", {1, 2, 3, 4, 5, 6, 7, 8});
  Ref<GameController> controller(gc);
  for (size_t i = 0; i < icons.size(); ++i) {
    const int icon = icons[i];
    // Four to a row, on a step of 230 in both directions. The item at index 5 is in column 1 of
    // the second row: x = (1 - 1.5) * 230 = -115, y = 1320 + 230 = 1550.
    const float x = (static_cast<float>(i % 4) - 1.5f) * 230;
    const float y = 1320 + static_cast<float>(i / 4) * 230;
    const std::string name = "SelectItem_" + std::to_string(icon);
    ScreenObject& o = node(onboarding, name, {x, y}, {200, 200});
    picture(o, "UI/LetterTile");
    Button& press = o.add<Button>();
    decoration(centred(o, name + "Icon", {0, 0}, {164, 164}), "Icons/" + std::to_string(icon));
    press.addListener([controller, icon] {
      if (!controller) return;
      controller->SelectItem(icon);
      // This is the image on the menu's profile card, looked up at the time of the press, so it
      // does not matter that the menu is built separately.
      if (controller->playerIcon) controller->playerIcon->setPicturePath("Icons/" + std::to_string(icon));
    });
  }
}

void buildOnboarding(World& world, GameController& gc) {
  ScreenObject& onboarding = layer(world, "OnBoardingCanvas", kOnboardingLayer);
  gc.OnBoardingCanvas = onboarding;
  ScreenObject& background = centred(onboarding, "OnBoardingBackground", {0, 0}, {0, 0});
  background.transform().stretchToParent();
  picture(background, "UI/MenuBackground");
  caption(node(onboarding, "WelcomeTitle", {0, 250}, {1000, 140}), "WELCOME_TEXT", 96, kGold, true);
  // A shade behind the intro keeps it readable where the moon of the backdrop shines through.
  ScreenObject& intro = node(onboarding, "OnBoardingIntro", {0, 390}, {960, 150});
  decoration(intro, "UI/White").setColor(kShade);
  caption(centred(intro, "OnBoardingIntroText", {0, 0}, {920, 140}), "ONBOARDING_TEXT", 46, kCream);
  buildLoginWindow(onboarding, gc);
  buildIconChoice(onboarding, gc);
  onboarding.setActive(false);
}

// --- Shop, deal, banner and message window -------------------------------------------------

void buildEmptyPanels(World& world, GameController& gc) {
  // The grouped shop and the timed deal fill these panels; until then they draw nothing.
  ScreenObject& shop = layer(world, "ShopCanvas", kShopLayer);
  shop.setActive(false);
  gc.ShopCanvas = shop;
  ScreenObject& deal = layer(world, "RVShopCanvas", kDealLayer);
  deal.setActive(false);
  gc.RVShopCanvas = deal;
}

void buildBanner(World& world, GameController& gc) {
  ScreenObject& banner = layer(world, "WinWindow", kBannerLayer);
  banner.add<Image>().setColor(Color::hex("#05040fa0"));  // the backdrop
  ScreenObject& effect = centred(banner, "WinWindowEffect", {0, -160}, {900, 900});
  decoration(effect, "UI/Rays");
  ScreenObject& centre = centred(banner, "WinWindowCenter", {0, -160}, {1000, 300});
  Image& centreImage = centre.add<Image>();
  centreImage.setRaycastTarget(false);
  CorrectAnswerController& controller = banner.add<CorrectAnswerController>();
  controller.center = centreImage;
  controller.effect = effect;
  controller.LoadPictures(world.engine().settings(), world.engine().resources());
  gc.WinWindow = controller;
}

void buildMessageWindow(World& world) {
  ScreenObject& root = layer(world, "MessageWindow", kMessageLayer);
  // Kept inactive while ShopManager and SaveNotice are added, so that both have their window and
  // settings in place before the root is switched on.
  root.setActive(false);
  ScreenObject& window = node(root, "errorWindow", {0, 1830}, {1000, 170});
  ScreenObject& panel = centred(window, "errorPanel", {0, 0}, {1000, 170});
  picture(panel, "UI/NotificationBar", {60, 60, 60, 60, 1});
  // The button sits on the whole notification bar, so a tap anywhere on it dismisses the message.
  Button& close = panel.add<Button>();
  ScreenObject& label = centred(panel, "messageText", {0, 0}, {900, 150});
  text(label, " ", 44, kCream, true).setWrap(true);
  ShopManager& messages = root.add<ShopManager>(Ref<ScreenObject>(window));
  close.addListener([m = Ref<ShopManager>(messages)] {
    if (m) m->HideNotification();
  });
  SaveNotice& saves = root.add<SaveNotice>();
  // The component's own value is passed as the fallback, so a missing setting leaves its default
  // unchanged.
  saves.SavedAgainSeconds =
      world.engine().settings().getFloat("SaveNotice", "SavedAgainSeconds", saves.SavedAgainSeconds);
  root.setActive(true);
}

}  // namespace

void buildSingleScreen(World& world) {
  Wiring w;
  // Comes first because the menu's sound button is given the music and effects sources made here.
  buildServices(world, w);
  GameController& gc = buildController(world);
  w.controller = &gc;
  // Has to precede buildMenu, whose Play listener needs the keyboard created in here.
  buildGame(world, gc, w);
  buildMenu(world, gc, w);
  buildOnboarding(world, gc);
  buildEmptyPanels(world, gc);
  buildBanner(world, gc);
  buildMessageWindow(world);
  // Everything is wired: the controller starts now and shows the first panel.
  gc.object().setActive(true);
  gc.checkLang();
  // Shop, timed deal, the menu's shop and deal buttons, power-ups, win and lose sequences.
  buildSingleScreenExtras(world);
}

}  // namespace unveil::game
