/*
 * Runs the event-file checker in-process through EventsCommand::run, with string streams standing
 * in for the console, and compares its status, output and error text. Event files come from a
 * temporary directory or from a local test HTTP server. In these cases status 0 goes with a file
 * both events read to the end, 1 with a file where at least one event stops reading, and 2 with
 * input that could not be checked at all. The expected output has one part per file line and then
 * a summary of where both events end, so a change of wording in the command breaks these tests.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "EventsCommand.hpp"
#include "platform/resources/TempDir.hpp"
#include "support/TestHttpServer.hpp"

namespace unveil::events {
namespace {

struct Outcome {
  // Starts at -1, a status no test here expects, so a result that was never filled in cannot pass.
  int status = -1;
  std::string out;
  std::string err;
};

// Takes the words by value because args only views their characters: the strings must stay alive
// and unmoved until run returns. The streams are read only after that, so the result holds the
// complete output.
Outcome runWith(std::vector<std::string> words) {
  std::vector<std::string_view> args(words.begin(), words.end());
  std::ostringstream out, err;
  Outcome r;
  r.status = EventsCommand::run(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

class EventsCommandTest : public ::testing::Test {
 protected:
  // One name serves for each body, so the loop below counts on a new write replacing the previous
  // case's file. Use the returned path before calling this again.
  std::string file(const std::string& body) { return dir.write("events.txt", body); }
  unveil::testing::TempDir dir;
};

// What an operator reads for a file, line by line, and where the two events end.
TEST_F(EventsCommandTest, EveryLineSaysWhatEachEventDecides) {
  struct Case {
    const char* name;
    // A std::string rather than a C string, so that a body can contain a NUL byte.
    std::string body;
    // Appended after "check" and the file's path, so they must be complete option and value pairs.
    std::vector<std::string> options;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {"both events on, for this player",
       "unveil,spring,2026,1,p-1,1",
       {"--player-id", "p-1"},
       0,
       "line 1: reward box: version 1 → shown\n"
       "line 1: social event: version 1 for \"p-1\" → shown\n"
       "for player \"p-1\" with BoxUsedSTR 0 and FBEventGivenSTR 0 at the menu's start:\n"
       "  reward box: shown; BoxUsedSTR 0\n"
       "  social event: shown; FBEventGivenSTR 0\n"},
      {"collected before, another player's id",
       "a,b,c,1,p-2,1",
       {"--player-id", "p-1", "--box-used", "1", "--fb-given", "1"},
       0,
       "line 1: reward box: version 1 → already collected, unchanged\n"
       "line 1: social event: version 1 for \"p-2\" → not this player, unchanged\n"
       "for player \"p-1\" with BoxUsedSTR 1 and FBEventGivenSTR 1 at the menu's start:\n"
       "  reward box: as the scene left it; BoxUsedSTR 1\n"
       "  social event: as the scene left it; FBEventGivenSTR 1\n"},
      {"a new version resets, then a stop for the social event only",
       "a,b,c,1,,1\r\na,b,c,2,,0\r\na,b,c,1,,x\r\na,b,c,1",
       {"--box-used", "1", "--fb-given", "1"},
       1,
       "line 1: reward box: version 1 → already collected, unchanged\n"
       "line 1: social event: version 1 for \"\" → already collected, unchanged\n"
       "line 2: reward box: version 2 → hidden, flag reset\n"
       "line 2: social event: version 0 for \"\" → hidden, flag reset\n"
       "line 3: reward box: version 1 → already collected, unchanged\n"
       "line 3: social event: stops reading: field 5 is not an integer (\"x\")\n"
       "line 4: reward box: version 1 → already collected, unchanged\n"
       "for player \"\" with BoxUsedSTR 1 and FBEventGivenSTR 1 at the menu's start:\n"
       "  reward box: hidden; BoxUsedSTR 0\n"
       "  social event: hidden; FBEventGivenSTR 0 (reading stopped at line 3)\n"},
      {"a final line feed leaves an empty line that stops both",
       "a,b,c,3,,3\n",
       {},
       1,
       "line 1: reward box: version 3 → hidden, flag reset\n"
       "line 1: social event: version 3 for \"\" → hidden, flag reset\n"
       "line 2: stops reading: the line is empty\n"
       "for player \"\" with BoxUsedSTR 0 and FBEventGivenSTR 0 at the menu's start:\n"
       "  reward box: hidden; BoxUsedSTR 0 (reading stopped at line 2)\n"
       "  social event: hidden; FBEventGivenSTR 0 (reading stopped at line 2)\n"},
      {"ids compare exactly",
       "a,b,c,x,Player-1 ,1",
       {"--player-id", "Player-1"},
       1,
       "line 1: reward box: stops reading: field 3 is not an integer (\"x\")\n"
       "line 1: social event: version 1 for \"Player-1 \" → not this player, unchanged\n"
       "for player \"Player-1\" with BoxUsedSTR 0 and FBEventGivenSTR 0 at the menu's start:\n"
       "  reward box: as the scene left it; BoxUsedSTR 0 (reading stopped at line 1)\n"
       "  social event: as the scene left it; FBEventGivenSTR 0\n"},
      {"not text",
       std::string("a,b,c,1,\0,1", 11),
       {},
       1,
       "line 1: stops reading: the line is not text: a NUL byte at column 9\n"
       "for player \"\" with BoxUsedSTR 0 and FBEventGivenSTR 0 at the menu's start:\n"
       "  reward box: as the scene left it; BoxUsedSTR 0 (reading stopped at line 1)\n"
       "  social event: as the scene left it; FBEventGivenSTR 0 (reading stopped at line 1)\n"},
  };
  for (const Case& c : cases) {
    // Adds the case's name to a failure, since the expectations below sit on the same lines for
    // all cases.
    SCOPED_TRACE(c.name);
    std::vector<std::string> words = {"check", file(c.body)};
    words.insert(words.end(), c.options.begin(), c.options.end());
    const Outcome r = runWith(words);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

// The checker fetches a URL with the game's own client, so it fails where the game would.
TEST_F(EventsCommandTest, AUrlIsFetchedTheWayTheGameFetchesIt) {
  unveil::testing::TestHttpServer server;
  server.on("/events.txt", [](auto& x) { x.respond(200, "a,b,c,1,id,1"); });
  Outcome r = runWith({"check", server.url("/events.txt"), "--player-id", "id"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  social event: shown; FBEventGivenSTR 0\n"), std::string::npos) << r.out;

  // No handler is registered for this path, so the server answers 404. The status is 2 and
  // standard output stays empty, with the reason on the error stream only.
  r = runWith({"check", server.url("/gone.txt")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "unveil-events: " + server.url("/gone.txt") +
                       ": HTTP 404 (the game logs this and leaves both events as they are)\n");
}

TEST_F(EventsCommandTest, AFileOverTheClientsCapIsRefusedAsTheGameRefusesIt) {
  // 1 << 20 is 1048576, so this body of 1048577 bytes is one byte over the cap. The message speaks
  // of a response body although a local path is given.
  const Outcome r = runWith({"check", file(std::string((size_t{1} << 20) + 1, 'x'))});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("response body larger than 1048576 bytes"), std::string::npos) << r.err;
}

TEST_F(EventsCommandTest, ABadCommandLineSaysWhyWithStatusTwo) {
  struct Case {
    std::vector<std::string> words;
    const char* err;
  };
  // The file "a" is never created; the exact messages show that a bad option is reported ahead of
  // a missing file.
  const Case cases[] = {
      {{"check"}, "unveil-events: check needs a FILE or URL\n"},
      {{"check", "a", "b"}, "unveil-events: more than one event file given\n"},
      {{"check", "a", "--box-used", "yes"}, "unveil-events: --box-used takes an integer, not 'yes'\n"},
      {{"check", "a", "--player-id"}, "unveil-events: unknown option '--player-id' or a missing value\n"},
      {{"check", dir / "none.txt"}, ""},
  };
  for (const Case& c : cases) {
    const Outcome r = runWith(c.words);
    EXPECT_EQ(r.status, 2) << c.words.back();
    // An empty text means that only the status is checked, as for the missing file, whose path
    // changes with the temporary directory.
    if (*c.err) {
      EXPECT_EQ(r.err, c.err);
    }
  }
  EXPECT_EQ(runWith({"--help"}).status, 0);
  // An unknown first word is refused even when a file argument follows it.
  EXPECT_EQ(runWith({"verify", "a"}).status, 2);
}

}  // namespace
}  // namespace unveil::events
