/*
 * Drives an engine through text commands and compares the lines that come back word for word. A
 * command that succeeds without output gives no lines, a query gives its value, and a refused
 * command gives one line starting with "error: ". An error also marks the driver as failed for the
 * rest of its life, and that mark becomes the status runScript() returns. Tests that use the Menu
 * objects load that scene first, because the fixture starts in Boot. The signal and capture tests
 * build their own engines, since they need a fresh or specially configured one.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <sstream>

#include "app/CommandLine.hpp"
#include "app/Driver.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Clipboard.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/sdk/SocialSdk.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"
#include "support/EngineFixture.hpp"
#include "support/TestHttpServer.hpp"

namespace unveil {
namespace {

// Gives `call` something to act on: its one op takes an int and leaves a total the test can read.
class Counter : public Component {
  UNVEIL_COMPONENT(Counter)

 public:
  int total = 0;
};

void Counter::declare(Declaration<Counter>& d) {
  d.op("Add", [](Counter& c, int n) { c.total += n; });
}

class DriverTest : public testing::EngineTest {
 protected:
  // Counter is added to the engine's component registry so that `call Counter.Add` can find the
  // class by name.
  void SetUp() override {
    engine->components().add<Counter>();
    // Registered first, so Boot is the scene that loadScene(0) picks below.
    world().registerScene("Boot", [](World&) {});
    world().registerScene("Menu", [](World& w) {
      ScreenObject& play = w.createObject("LoadGame");
      play.transform().size = {300, 120};
      play.add<Image>();
      play.add<Button>();
      play.createChild("Text").add<Text>("Play");
      // The field sits 400 units away from LoadGame. With heights of 120 and 100 the two can't
      // overlap, so a click on one doesn't land on the other.
      ScreenObject& field = w.createObject("usernameField");
      field.transform().position = {0, 400};
      field.transform().size = {600, 100};
      field.add<Image>();
      field.add<InputField>();
      // Two objects named Label under different parents make the bare name ambiguous, while
      // Panel_A/Label still finds one.
      w.createObject("Panel_A").createChild("Label").add<Text>("a");
      w.createObject("Panel_B").createChild("Label").add<Text>("b");
      w.createObject("Counter").add<Counter>();
    });
    world().loadScene(0);
    frames(1);
  }
  std::vector<std::string> run(std::string_view line) { return driver.execute(line); }

  // Built together with the fixture, before SetUp() runs, so the base class must have made the
  // engine in its constructor.
  Driver driver{*engine};
};

TEST_F(DriverTest, ScenesClicksAndQueries) {
  EXPECT_EQ(run("scene"), (std::vector<std::string>{"scene = Boot"}));
  // With a name `scene` loads and stays silent; without one it is a query.
  EXPECT_TRUE(run("scene Menu").empty());
  EXPECT_EQ(run("scene").at(0), "scene = Menu");
  run("timescale 0");
  EXPECT_EQ(run("timescale").at(0), "timescale = 0");
  // At scale 0 the wait must still come to an end, but game time may not move at all, hence the
  // exact comparison.
  const double frozen = engine->clock().time;
  run("wait 1");
  EXPECT_EQ(engine->clock().time, frozen);
  run("timescale 1");
  int clicks = 0;
  // The button exists only once Menu is loaded, so the listener can't be added any earlier.
  world().find("LoadGame")->get<Button>()->addListener([&] { ++clicks; });
  EXPECT_TRUE(run("click LoadGame").empty());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(run("text LoadGame/Text").at(0), "LoadGame/Text = Play");
  EXPECT_EQ(run("shown LoadGame").at(0), "LoadGame = true");
  // SetUp() gave this Image no picture, which the query reports as the word none.
  EXPECT_EQ(run("image LoadGame").at(0), "LoadGame = none");
  EXPECT_FALSE(driver.failed());
}

TEST_F(DriverTest, TypeKeepsTheTextExactlyAndStoreCommandsRoundTrip) {
  run("scene Menu");
  // One blank ends the target's name and everything after it is text, so the two blanks here leave
  // " Zeus " with one in front and one behind.
  run("type usernameField  Zeus ");
  EXPECT_EQ(run("text usernameField").at(0), "usernameField =  Zeus ");
  // A missing key reads as absent, without the equals sign, so it can't be mistaken for a stored
  // value.
  EXPECT_EQ(run("get Pname").at(0), "Pname absent");
  // The value runs to the end of the line: inner blanks, a '#' and non-ASCII bytes all belong to
  // it.
  run("set Pname str Ζεύς #1");
  run("set CurrentIP int 40");
  EXPECT_EQ(run("get Pname").at(0), "Pname = Ζεύς #1");
  EXPECT_EQ(run("get CurrentIP").at(0), "CurrentIP = 40");
  EXPECT_EQ(run("has CurrentIP").at(0), "CurrentIP = true");
  run("clear");
  EXPECT_EQ(run("has CurrentIP").at(0), "CurrentIP = false");
  // Written straight to the store to get a real line break in. The query shows it as a backslash
  // and an n.
  engine->store().setString("Pname", "two\nlines");
  EXPECT_EQ(run("get Pname"), (std::vector<std::string>{"Pname = two\\nlines"})) << "one line per query";
  run("call Counter.Add 5");
  EXPECT_EQ(world().findComponent<Counter>()->total, 5);
}

TEST_F(DriverTest, ACoveringObjectIsNamedWhenItTakesThePress) {
  run("scene Menu");
  // Created after the Menu objects and stretched over its parent, so it lies on top of LoadGame,
  // and its Image takes the press.
  ScreenObject& cover = world().createObject("Backdrop");
  cover.transform().stretchToParent();
  cover.add<Image>();
  frames(1);
  auto out = run("click LoadGame");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], "error: LoadGame is covered: Backdrop takes the press");
}

TEST_F(DriverTest, BadInputGivesOneClearErrorAndTheRunGoesOn) {
  run("scene Menu");
  // Several of these are well-formed numbers refused for their size: `wait 1e12` parses but passes
  // the cap of 3600, and 99999999999 doesn't fit a 32-bit int yet still gets the message about the
  // cap of 1000000.
  const std::pair<const char*, const char*> cases[] = {
      {"dance", "error: unknown command 'dance'"},
      {"click Nowhere", "error: Nowhere not found"},
      {"wait soon", "error: wait takes a number of seconds"},
      {"frames 2.5", "error: frames takes a whole number"},
      {"timescale -1", "error: timescale takes a number of 0 or more"},
      {"wait 1e12", "error: wait takes at most 3600 seconds"},
      {"frames 99999999999", "error: frames takes at most 1000000"},
      {"set K int 12x", "error: malformed integer for K"},
      {"text Label", "error: Label is ambiguous: Panel_A/Label, Panel_B/Label"},
      {"scene Nowhere", "error: no scene Nowhere"},
      {"call Counter.Add many", "error: call: Counter.Add: argument does not fit (int)"},
      {"call Missing.Op", "error: call: no component class Missing"},
      {"key F13", "error: unknown key 'F13'"},
      {"drag 0 0 10 10 1000000000", "error: drag takes at most 3600 seconds"},
      {"timescale 1e300", "error: timescale takes at most 100"},
  };
  for (const auto& [line, expected] : cases) {
    auto out = run(line);
    ASSERT_EQ(out.size(), 1u) << line;
    EXPECT_EQ(out[0], expected) << line;
  }
  // The driver still answers after all those errors, and the full path settles the name that was
  // ambiguous above.
  EXPECT_EQ(run("text Panel_A/Label").at(0), "Panel_A/Label = a");
  // No line of this script is wrong; the status of 1 comes from the refused commands before it.
  std::istringstream script("# a comment\nwait 1\nquit\nwait 1\n");
  std::ostringstream printed;
  EXPECT_EQ(driver.runScript(script, printed), 1) << "errors earlier in the run set the exit status";
  EXPECT_TRUE(driver.quit());
}

// Stands for the system's SIGTERM arriving while a long driven command runs.
class TerminatesAfter : public Component {
  UNVEIL_COMPONENT(TerminatesAfter)

 public:
  // Goes on counting after the signal, which shows how far the command ran.
  int frames = 0;
  int after = 30;

 protected:
  void update() override {
    // Equality makes the signal go out once, on the 30th update. With >= it would be raised again
    // on each later frame.
    if (++frames == after) std::raise(SIGTERM);
  }
};

TEST(DriverSignalTest, LongDrivenCommandsStopOnSigterm) {
  // Each command is long but within its cap, 3000 of 3600 seconds or 180000 of 1000000 frames, so
  // it is accepted and has to be stopped by the signal.
  for (const char* command : {"drag 0 0 500 500 3000", "wait 3000", "frames 180000"}) {
    // A new engine for each command, so that neither the quit request nor the frame count carries
    // over.
    Engine engine(testing::quietConfig());
    auto& counter = engine.world().createObject("Terminator").add<TerminatesAfter>();
    Driver driver(engine);
    EXPECT_TRUE(driver.execute(command).empty()) << command;
    // The bound below leaves room for two looks: the signal comes at frame 30, and looks 600
    // frames apart fall within the first 1200.
    EXPECT_TRUE(engine.quitRequested()) << command;
    // SDL hears the signal at its next look; the driven runs look every 600 frames.
    EXPECT_LT(counter.frames, 1300) << command << " ran on after SIGTERM";
    // SDL's event queue belongs to the process, not to the engine, so a quit event left in it
    // could end the next command early.
    SDL_FlushEvent(SDL_QUIT);
    // Comes last because it destroys the component that `counter` refers to.
    engine.world().clear();
  }
}

TEST_F(DriverTest, AScriptLineLongerThanTheLimitStopsTheScript) {
  // The second line is one byte too long. The line after it would set Ran, so the missing key
  // below proves that the script stopped there.
  std::istringstream script("wait 1\n" + std::string(Driver::kMaxLineBytes + 1, '\0') + "\nset Ran int 1\n");
  std::ostringstream printed;
  EXPECT_EQ(driver.runScript(script, printed), 1);
  EXPECT_EQ(printed.str(), "error: line 2: the line is longer than 65536 bytes; the script stops here\n");
  EXPECT_FALSE(engine->store().hasKey("Ran"));
  // "set Long str " takes 13 bytes, so with 65536 - 13 letters the line is exactly 65536 bytes
  // long, the most that is accepted.
  std::istringstream fits("set Long str " + std::string(Driver::kMaxLineBytes - 13, 'x') + "\nset Ran int 1");
  EXPECT_EQ(driver.runScript(fits, printed), 1) << "the earlier error still counts";
  EXPECT_EQ(engine->store().getString("Long").size(), Driver::kMaxLineBytes - 13);
  EXPECT_EQ(engine->store().getInt("Ran", 0), 1) << "a last line without a line break runs";
}

TEST_F(DriverTest, AScriptLongerThanItsLimitStopsWhereItPassesIt) {
  // Each line is 12 bytes with its line break, so two of them meet the limit of 24 exactly and
  // both run.
  std::istringstream exact("set A int 1\nset B int 2\n");  // 24 bytes
  std::ostringstream printed;
  EXPECT_EQ(driver.runScript(exact, printed, 24), 0);
  EXPECT_EQ(engine->store().getInt("B", 0), 2);
  // These are 36 bytes: C and D end within the first 24 and still run, and the third line passes
  // the limit.
  std::istringstream longer("set C int 1\nset D int 2\nset E int 3\n");
  EXPECT_EQ(driver.runScript(longer, printed, 24), 1);
  // Both runs print into the same stream, so this also shows that the first one printed nothing.
  EXPECT_EQ(printed.str(), "error: line 3: the script is longer than 24 bytes; it stops here\n");
  EXPECT_EQ(engine->store().getInt("D", 0), 2);
  EXPECT_FALSE(engine->store().hasKey("E"));
}

TEST_F(DriverTest, LogAndEventsPrintWhatCameSinceTheLastAsk) {
  engine->analytics().initialize();
  // These two asks throw away what the engine has logged so far, so the lists below hold only this
  // test's lines.
  run("log");
  run("events");
  engine->log().warning("Please Put an audio cllip");
  engine->log().info("Sucess!: ");
  engine->analytics().designEvent("Level Start:3:1:5:ZEUS");
  engine->analytics().progressionEvent(ProgressionStatus::Complete, "Level 2");
  EXPECT_EQ(run("log"), (std::vector<std::string>{"log: warning: Please Put an audio cllip", "log: info: Sucess!: "}));
  // Asking takes the lines out, so a second ask finds none.
  EXPECT_TRUE(run("log").empty());
  EXPECT_EQ(run("events"),
            (std::vector<std::string>{"event: design Level Start:3:1:5:ZEUS", "event: progression complete Level 2"}));

  // Between two asks only the newest are kept; the rest are counted.
  for (size_t i = 0; i < EngineConfig::kCaptureLimit + 5; ++i) engine->log().info("Wrong");
  const auto lines = run("log");
  ASSERT_EQ(lines.size(), EngineConfig::kCaptureLimit + 1);
  EXPECT_EQ(lines.front(), "log: (5 earlier lines were not kept)");
  EXPECT_EQ(lines.back(), "log: info: Wrong");
}

TEST(DriverCaptureTest, ADriverOnAnEngineThatKeepsNothingAsksItToKeep) {
  EngineConfig config = testing::quietConfig();
  // With a capture of 0 the engine keeps no lines by itself. Building the driver switches that on,
  // so the line logged before it is missing from the answer.
  config.capture = 0;
  Engine engine(config);
  engine.log().info("before the driver");
  Driver driver(engine);
  engine.log().info("Sucess!: ");
  EXPECT_EQ(driver.execute("log"), (std::vector<std::string>{"log: info: Sucess!: "}));
}

TEST_F(DriverTest, ExpectHoldsSilentlyOrSaysWhatItSaw) {
  run("scene Menu");
  run("type usernameField  Zeus ");
  run("set CurrentIP int 40");
  // One blank after the equals sign is a separator and the rest is the value, so the two blanks
  // before Zeus expect a text that starts with one. In the rect, the last two numbers are the size
  // set in SetUp().
  for (const char* holds :
       {"expect text LoadGame/Text = Play", "expect shown LoadGame = true", "expect image LoadGame = none",
        "expect text usernameField =  Zeus ", "expect get CurrentIP = 40", "expect has Pname = false",
        "expect scene = Menu", "expect timescale = 1", "expect rect LoadGame = 390 900 300 120"}) {
    EXPECT_EQ(run(holds), (std::vector<std::string>{})) << holds;
  }
  EXPECT_FALSE(driver.failed());
  // The blank after the name is followed by nothing, which types an empty text.
  run("type usernameField ");
  EXPECT_TRUE(run("expect text usernameField =").empty()) << "an empty value needs no trailing blank";

  // Each error repeats the whole expectation, trailing blank included, and then what was seen. A
  // value differing only by that blank must fail too.
  const struct {
    const char* line;
    const char* error;
  } fails[] = {
      {"expect text LoadGame/Text = Go", "error: expect text LoadGame/Text = Go: saw LoadGame/Text = Play"},
      {"expect get CurrentIP = 41", "error: expect get CurrentIP = 41: saw CurrentIP = 40"},
      {"expect get Pname = 0", "error: expect get Pname = 0: saw Pname absent"},
      {"expect text LoadGame/Text = Play ", "error: expect text LoadGame/Text = Play : saw LoadGame/Text = Play"},
      // An expectation is literal: a '#' is part of the value, not a comment.
      {"expect text Panel_A/Label = a # b", "error: expect text Panel_A/Label = a # b: saw Panel_A/Label = a"},
      {"expect shown Nowhere = true", "error: expect shown Nowhere = true: Nowhere not found"},
      {"expect click LoadGame = true",
       "error: expect click LoadGame = true: not a query (text, shown, interactable, "
       "alpha, image, rect, audio TARGET; get, has KEY; scene; date; clipboard; timescale; focus; window)"},
      {"expect scene Boot = Boot",
       "error: expect scene Boot = Boot: not a query (text, shown, interactable, alpha, "
       "image, rect, audio TARGET; get, has KEY; scene; date; clipboard; timescale; focus; window)"},
      {"expect shown LoadGame", "error: expect takes QUERY = VALUE, log PATTERN, event PATTERN or sound PATTERN"},
      {"expect log", "error: expect log takes a pattern"},
  };
  for (const auto& f : fails) EXPECT_EQ(run(f.line), (std::vector<std::string>{f.error})) << f.line;
  EXPECT_TRUE(driver.failed());
  // `expect scene Boot = Boot` is in the table because `scene Boot` outside an expect would load
  // Boot.
  EXPECT_EQ(world().activeScene(), "Menu") << "a refused expect loads nothing";
}

TEST_F(DriverTest, ExpectLogAndEventTakeTheLinesInOrderUpToTheirMatch) {
  engine->analytics().initialize();
  run("log");
  run("events");
  // The same text stands on both sides of a warning, which shows that a match uses up the lines up
  // to and including its own and no further.
  engine->log().info("Random Unlock");
  engine->log().warning("Please Put an audio cllip");
  engine->log().info("Random Unlock");
  engine->analytics().designEvent("Level Start:3:1:5:ZEUS");
  // The pattern is held against the level and the message, without the "log: " that the `log`
  // command puts in front.
  EXPECT_TRUE(run("expect log info: Random Unlock").empty());
  EXPECT_TRUE(run("expect log *audio*").empty());
  EXPECT_TRUE(run("expect log info: Random Unlock").empty()) << "the second line of the same text";
  // Both copies are used up by now, so a third expect has nothing left to look at.
  EXPECT_EQ(run("expect log info: Random Unlock"),
            (std::vector<std::string>{"error: expect log info: Random Unlock: saw no log line since the last match"}));
  EXPECT_TRUE(run("expect event design Level Start:3:*:ZEUS").empty());

  // Neither line fits the next pattern. The error lists them both, and they stay available for the
  // `log` after it.
  engine->log().info("Wrong");
  engine->log().error("cannot play");
  EXPECT_EQ(run("expect log info: Right"),
            (std::vector<std::string>{"error: expect log info: Right: saw 2 log lines since the last match: "
                                      "info: Wrong | error: cannot play"}));
  EXPECT_EQ(run("log"), (std::vector<std::string>{"log: info: Wrong", "log: error: cannot play"}))
      << "a failed expect passes over nothing";
  // The one design event went to the expect further up, and events keep their own place apart from
  // the log.
  EXPECT_EQ(run("expect event design *"),
            (std::vector<std::string>{"error: expect event design *: saw no event since the last match"}));
}

TEST_F(DriverTest, AudioSoundsAndTheSocialSdkCanBeReadAndDriven) {
  AudioSource& music = world().createObject("Music").add<AudioSource>();
  // Silent clips with a name and a length are enough here, as the queries report the name.
  music.setClip(AudioClip::silent("Sound/Loop", 30));
  music.setLoop(true);
  music.setVolume(0.5f);
  EXPECT_EQ(run("audio Music"), std::vector<std::string>{"Music = Sound/Loop at 0.5, stopped"});
  music.play();
  music.playOneShot(AudioClip::silent("Sound/Ping", 0.2));
  // Muting shows up as an extra word: the source still counts as playing, and its volume still
  // reads 0.5.
  music.setMute(true);
  EXPECT_EQ(run("audio Music"), std::vector<std::string>{"Music = Sound/Loop at 0.5, playing, muted"});
  // This match uses up the loop's start, so `sounds` lists only the ping, and the expect after
  // that finds nothing.
  EXPECT_TRUE(run("expect sound Sound/Loop looped at 0.5").empty());
  EXPECT_EQ(run("sounds"), std::vector<std::string>{"sound: Sound/Ping at 0.5"});
  EXPECT_EQ(run("expect sound Sound/Ping*"),
            std::vector<std::string>{"error: expect sound Sound/Ping*: saw no sound since the last match"});
  world().createObject("Quiet");
  EXPECT_EQ(run("audio Quiet"), std::vector<std::string>{"error: Quiet has no audio source"});

  // Starts as true so that `social hidden` has to change it through the callback.
  bool shown = true;
  engine->social().init({}, [&](bool isShown) { shown = isShown; });
  EXPECT_TRUE(run("social hidden").empty());
  EXPECT_FALSE(shown);
  EXPECT_TRUE(run("social shown").empty());
  EXPECT_TRUE(shown);
  EXPECT_EQ(run("social away"), std::vector<std::string>{"error: social takes hidden or shown"});
}

TEST(DriverPatternTest, StarsStandForAnyRunAndTheRestMatchesWhole) {
  // "aab" against "*ab" needs a second try: the star first gives up nothing, the match breaks at
  // the second a, and it must then take one letter more. "*ab*ab*ab" needs at least six letters,
  // so "abab" can't fit it.
  const struct {
    const char* text;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"info: Random Unlock", "info: Random Unlock", true},
      {"info: Random Unlock", "info: Random", false},
      {"info: Random Unlock", "Random Unlock", false},
      {"info: Random Unlock", "*Unlock", true},
      {"info: Random Unlock", "info:*", true},
      {"info: Random Unlock", "*Rand*Un*", true},
      {"info: Random Unlock", "*", true},
      {"", "*", true},
      {"", "", true},
      {"aab", "*ab", true},
      {"abab", "*ab*ab", true},
      {"abab", "*ab*ab*ab", false},
      {"a*b", "a*b", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Driver::matchesPattern(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
}

TEST_F(DriverTest, AScriptsErrorsNameTheirLine) {
  run("scene Menu");
  std::istringstream script(
      "# checks\nexpect text LoadGame/Text = Play\n\nexpect text LoadGame/Text = Go\nclick Nowhere\n");
  std::ostringstream printed;
  EXPECT_EQ(driver.runScript(script, printed), 1);
  EXPECT_EQ(printed.str(),
            "error: line 4: expect text LoadGame/Text = Go: saw LoadGame/Text = Play\n"
            "error: line 5: Nowhere not found\n");
}

TEST(CommandLineTest, ParsesTheAutomationContractAndRejectsTheRest) {
  std::string error;
  auto cl = CommandLine::parse({"--headless", "--script", "-", "--seed", "7", "--set", "GameController.FirstLoginIP=4",
                                "--window", "720x1280", "--culture", "tr-TR"},
                               error);
  // The checks below read through `cl`, so the test has to end here when parsing failed.
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->script, "-");
  EXPECT_EQ(cl->seed, 7u);
  EXPECT_EQ(cl->overrides.at(0), "GameController.FirstLoginIP=4");
  EXPECT_EQ(cl->windowWidth, 720);
  // Covers missing values as well as bad ones: an option name doesn't serve as the value of
  // `--culture`, a date needs its zone, and 29 February doesn't exist in 2027, which is no leap
  // year.
  for (auto bad : std::vector<std::vector<std::string>>{{"--fly"},
                                                        {"--seed", "x"},
                                                        {"--window", "big"},
                                                        {"--store"},
                                                        {"--set", "x"},
                                                        {"--culture", "--script", "-"},
                                                        {"--date", "2027-01-04T10:00"},
                                                        {"--date", "2027-02-29T10:00Z"}}) {
    EXPECT_FALSE(CommandLine::parse(bad, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

// The calendar clock a test sets: `--date` and the driver's `date` put the clock and its zone at
// a moment, from which the driven clock moves it on; `clipboard` reads what was last copied.
TEST_F(DriverTest, TheCalendarClockIsSetAndReadInItsZoneAndTheClipboardIsRead) {
  std::string error;
  auto cl = CommandLine::parse({"--date", "2027-01-04T10:00+01:00"}, error);
  ASSERT_TRUE(cl && cl->date) << error;
  // 10:00 at +01:00 is 09:00 UTC, and the seconds count from 1970 in UTC. The offset of 3600
  // seconds is kept beside them.
  EXPECT_EQ(cl->date->seconds, 1799053200.0);
  EXPECT_EQ(cl->date->utcOffset, 3600);

  EXPECT_TRUE(run("date 2027-01-04T23:59-05:30").empty());
  // 23:59 at -05:30 is already 05:29 UTC on 5 January.
  EXPECT_EQ(engine->clock().wallTime(), 1799126940.0);
  EXPECT_EQ(run("date"), (std::vector<std::string>{"date = 2027-01-04T23:59-05:30"}));
  // One minute carries the local date past midnight while the UTC date stays the same, so the
  // answer must be worked out in the zone that was set.
  run("wait 60");
  EXPECT_EQ(run("date"), (std::vector<std::string>{"date = 2027-01-05T00:00-05:30"}));
  EXPECT_TRUE(run("expect date = 2027-01-05T00:00-05:30").empty());
  EXPECT_EQ(run("date tomorrow").size(), 1u);
  EXPECT_TRUE(run("date tomorrow").front().starts_with("error: date takes"));

  EXPECT_EQ(run("clipboard"), (std::vector<std::string>{"clipboard = "}));
  engine->clipboard().copy("line one\nline two");
  // The expected value is written as the query prints it, with a backslash and an n in place of
  // the line break.
  EXPECT_TRUE(run("expect clipboard = line one\\nline two").empty());
}

// A web server answers in real time while driven frames take none: `wait requests` lets real
// time pass until the answers are in, and the game's clock does not move meanwhile.
TEST_F(DriverTest, WaitRequestsLetsTheAnswersComeWithoutMovingTheGameClock) {
  testing::TestHttpServer server;
  // Only this path has an answer; the other request below gets a 404.
  server.on("/events.txt", [](auto& x) { x.respond(200, "a,b,c,1"); });
  auto request = engine->http().get(server.url("/events.txt"));
  auto missing = engine->http().get(server.url("/none.txt"));
  const double before = engine->clock().time;
  // Both requests are still to be collected here, and a failed one counts as answered, so the 404
  // doesn't hold up the wait.
  EXPECT_TRUE(run("wait requests").empty());
  EXPECT_TRUE(request->ok());
  EXPECT_EQ(request->body(), "a,b,c,1");
  EXPECT_EQ(missing->error(), "HTTP 404");
  // Compared exactly: even one driven frame during the wait would show.
  EXPECT_EQ(engine->clock().time, before);
  EXPECT_TRUE(run("wait requests").empty()) << "nothing out: it returns at once";
}

}  // namespace
}  // namespace unveil
