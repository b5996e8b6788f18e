/*
 * Checks that analytics events go two ways: into memory, where takeEvents() hands them out, and
 * into a file with one JSON object per line. The tests send design and progression events, then
 * compare the kept events, the written lines or the number of warnings logged. Lines are compared
 * exactly once their time stamp is cut off. Events sent before initialize(), or to a file that
 * can't be written, must still be kept.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "platform/log/Log.hpp"
#include "platform/resources/TempDir.hpp"
#include "platform/sdk/Analytics.hpp"

namespace unveil {
namespace {

// The line break ending the last event adds no empty entry, so the size of the result equals the
// number of events written.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The time stamp varies; the rest of the line is exact.
std::string withoutTime(const std::string& line) {
  // The pattern takes in the opening brace and the comma after the stamp, so putting "{" in its
  // place leaves a complete object: {"time":"…","type":"design"} becomes {"type":"design"}.
  static const std::regex time(R"(^\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z",)");
  EXPECT_TRUE(std::regex_search(line, time)) << line;
  return std::regex_replace(line, time, "{");
}

class AnalyticsTest : public ::testing::Test {
 protected:
  int warnings() {
    int count = 0;
    // The comparison adds 1 for a warning and 0 for any other level.
    for (const auto& line : log.allCaptured()) count += line.level == LogLevel::Warning;
    return count;
  }

  // The folder and the log are declared before the analytics object because its initialiser uses
  // both; members are constructed in this order.
  testing::TempDir dir;
  Log log{LogOptions{.console = false, .filePath = {}, .capture = 10000}};
  Analytics analytics{log, dir / "analytics.jsonl"};
  void SetUp() override { analytics.setCapture(100); }
};

// The id is passed on as it stands, including a negative number and an empty last part after the
// closing colon.
TEST_F(AnalyticsTest, EventsAreDescribedForTheAutomationDriver) {
  analytics.initialize();
  analytics.designEvent("Level Start:12:5:10:Miss Fortune");
  analytics.progressionEvent(ProgressionStatus::Complete, "3");
  analytics.progressionEvent(ProgressionStatus::Start, "4");
  analytics.progressionEvent(ProgressionStatus::Fail, "4");
  analytics.designEvent("Level Fail:-7:0:0:");

  std::vector<std::string> described;
  for (const auto& event : analytics.takeEvents()) described.push_back(event.describe());
  EXPECT_EQ(described,
            (std::vector<std::string>{"design Level Start:12:5:10:Miss Fortune", "progression complete 3",
                                      "progression start 4", "progression fail 4", "design Level Fail:-7:0:0:"}));
}

TEST_F(AnalyticsTest, TakeReturnsOnlyEventsSinceTheLastTake) {
  analytics.initialize();
  analytics.designEvent("a");
  EXPECT_EQ(analytics.takeEvents().size(), 1u);
  EXPECT_TRUE(analytics.takeEvents().empty());
  analytics.designEvent("b");
  auto fresh = analytics.takeEvents();
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].id, "b");
  // Taking moves a mark forward but removes nothing: events() still holds both.
  EXPECT_EQ(analytics.events().size(), 2u);
}

TEST_F(AnalyticsTest, EachEventIsOneJsonLineAppendedToTheFile) {
  analytics.initialize();
  analytics.designEvent("Skill Unlock:1:4:10:Twisted Fate:Skill_2");
  analytics.progressionEvent(ProgressionStatus::Complete, "1");
  Analytics later(log, dir / "analytics.jsonl");  // the next run appends, never truncates
  later.initialize();
  later.designEvent("Level Win:1:4:14:Ahri");

  // Both objects are still alive here, so an event has to reach the file when it is sent, not when
  // its object is destroyed.
  const auto written = lines(dir.read("analytics.jsonl"));
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(withoutTime(written[0]), R"({"type":"design","id":"Skill Unlock:1:4:10:Twisted Fate:Skill_2"})");
  EXPECT_EQ(withoutTime(written[1]), R"({"type":"progression","status":"complete","name":"1"})");
  EXPECT_EQ(withoutTime(written[2]), R"({"type":"design","id":"Level Win:1:4:14:Ahri"})");
}

// Names come from the question file and players; whatever they hold, each line stays one
// valid JSON object.
TEST_F(AnalyticsTest, TextIsEscapedSoEveryLineStaysValidJson) {
  analytics.initialize();
  struct Case {
    std::string id;
    std::string json;
  };
  // Bytes that aren't valid UTF-8 become U+FFFD (EF BF BD) one by one: FF C0 80 gives three, and
  // the cut-off E2 82 gives two. The last id needs its explicit length of 6, since a plain literal
  // would end at the zero byte.
  const std::vector<Case> cases = {
      {"say \"hi\"\\now", R"("say \"hi\"\\now")"},
      {"two\nlines\r\tand\x01\x1f\x7f", R"("two\nlines\r\tand\u0001\u001f\u007f")"},
      {"\xEC\x95\x84\xEB\xA6\xAC \xCE\x91\xCE\xBB", "\"\xEC\x95\x84\xEB\xA6\xAC \xCE\x91\xCE\xBB\""},
      {"bad\xFF\xC0\x80 byte\xE2\x82", "\"bad\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD byte\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {std::string("nul\0in", 6), R"("nul\u0000in")"},
  };
  for (const Case& c : cases) analytics.designEvent(c.id);

  const auto written = lines(dir.read("analytics.jsonl"));
  ASSERT_EQ(written.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(withoutTime(written[i]), R"({"type":"design","id":)" + cases[i].json + "}") << i;
  }
  EXPECT_EQ(analytics.events()[1].id, cases[1].id) << "the kept event is not altered";
}

TEST_F(AnalyticsTest, EventBeforeInitialisationIsKeptWithOneWarning) {
  analytics.designEvent("early");
  analytics.designEvent("early too");
  EXPECT_EQ(warnings(), 1);
  EXPECT_EQ(analytics.takeEvents().size(), 2u);
  EXPECT_EQ(lines(dir.read("analytics.jsonl")).size(), 2u);
  analytics.initialize();
  analytics.initialize();
  // Calls are counted, so a second initialisation shows up as 2.
  EXPECT_EQ(analytics.initializations(), 2);
}

TEST_F(AnalyticsTest, UnwritableFileKeepsEventsInMemoryWithOneWarning) {
  // The parent folder doesn't exist and isn't created, so opening the file fails. This object
  // writes to the fixture's log, which lets warnings() count for it too.
  Analytics blocked(log, dir / "no-such-folder/analytics.jsonl");
  blocked.setCapture(100);
  blocked.initialize();
  blocked.designEvent("a");
  blocked.designEvent("b");
  EXPECT_EQ(warnings(), 1);
  EXPECT_EQ(blocked.takeEvents().size(), 2u);
}

}  // namespace
}  // namespace unveil
