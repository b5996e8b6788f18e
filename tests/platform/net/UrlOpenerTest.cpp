#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/log/Log.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/resources/TempDir.hpp"

namespace unveil {
namespace {

using namespace std::chrono_literals;

// An opener program that writes how many arguments it got, then each one on its own line
// after a marker, so a split or rewritten address shows.
class UrlOpenerTest : public ::testing::Test {
 protected:
  std::string writeScript() {
    std::string file =
        dir.write("opener.sh", "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '<%s>\\n' \"$a\"; done; } >> '" +
                                   (dir / "calls.txt") + "'\n");
    ::chmod(file.c_str(), 0755);
    return file;
  }

  // Waits for every opener to exit and be reaped.
  bool reapAll(UrlOpener& which) {
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (which.running() > 0 && std::chrono::steady_clock::now() < giveUp) {
      which.poll();
      std::this_thread::sleep_for(1ms);
    }
    return which.running() == 0;
  }
  std::string calls() { return dir.read("calls.txt"); }
  int warnings() {
    int count = 0;
    for (const auto& line : log.allCaptured()) count += line.level == LogLevel::Warning;
    return count;
  }

  testing::TempDir dir;
  std::string script = writeScript();
  Log log{LogOptions{.console = false, .filePath = {}, .capture = 10000}};
  UrlOpener opener{log, {"http", "https", "FB", "twitch"}, script};
};

TEST_F(UrlOpenerTest, AddressArrivesAsOneUntouchedArgument) {
  const std::string url = "https://example.com/a page?q=\"x\" 'y';rm -rf $(id) `id` & | > *";
  ASSERT_TRUE(opener.open(url));
  ASSERT_TRUE(reapAll(opener));
  EXPECT_EQ(calls(), "1\n<" + url + ">\n");
  EXPECT_EQ(opener.takeOpened(), std::vector<std::string>{url});
}

TEST_F(UrlOpenerTest, AllowedSchemesMatchWhateverTheirCase) {
  for (const char* url : {"HTTPS://example.com/", "fb://page/123", "Twitch://stream/someone", "http://x"}) {
    EXPECT_TRUE(opener.open(url)) << url;
    ASSERT_TRUE(reapAll(opener));  // one at a time, so the record keeps their order
  }
  EXPECT_EQ(warnings(), 0);
  EXPECT_EQ(calls(), "1\n<HTTPS://example.com/>\n1\n<fb://page/123>\n1\n<Twitch://stream/someone>\n1\n<http://x>\n");
}

TEST_F(UrlOpenerTest, OtherAddressesAreRefusedWithAWarningAndNothingRuns) {
  const std::vector<std::string> refused = {"file:///etc/passwd",
                                            "javascript:alert(1)",
                                            "ftp://example.com/",
                                            "example.com/no-scheme",
                                            "--help",
                                            "-https://x",
                                            ":https://x",
                                            "",
                                            "https2://x",
                                            "https://x\nsecond line",
                                            "http://x\r"};
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(opener.open(url));
  }
  EXPECT_EQ(warnings(), static_cast<int>(refused.size()));
  EXPECT_EQ(opener.running(), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir / "calls.txt"));
}

// An address with line breaks in it cannot forge a line of the log: they are written as escapes.
TEST_F(UrlOpenerTest, ARefusedAddressIsLoggedOnOneLine) {
  EXPECT_FALSE(opener.open("https://x\n[error] forged\r\x01"));
  ASSERT_EQ(warnings(), 1);
  const std::string text = log.allCaptured().back().text;
  EXPECT_EQ(text.find_first_of("\n\r\x01"), std::string::npos) << text;
  EXPECT_NE(text.find("https://x\\n[error] forged\\r\\x01"), std::string::npos) << text;
}

TEST_F(UrlOpenerTest, MissingOpenerProgramIsAWarningNotACrash) {
  UrlOpener missing(log, {"https"}, dir / "no-such-opener");
  EXPECT_FALSE(missing.open("https://example.com/"));
  EXPECT_EQ(warnings(), 1);
  EXPECT_EQ(missing.running(), 0u);
}

// A headless run has no opener: the addresses that pass are recorded and logged, nothing runs,
// and a refused one is still refused.
TEST_F(UrlOpenerTest, WithoutAProgramAddressesAreOnlyRecorded) {
  UrlOpener recorder(log, {"https"}, "");
  EXPECT_TRUE(recorder.open("https://example.org/a"));
  EXPECT_FALSE(recorder.open("file:///etc/passwd"));
  EXPECT_TRUE(recorder.open("https://example.org/b"));
  EXPECT_EQ(recorder.running(), 0u);
  EXPECT_EQ(recorder.takeOpened(), (std::vector<std::string>{"https://example.org/a", "https://example.org/b"}));
  EXPECT_TRUE(recorder.takeOpened().empty()) << "each address is taken once";
  EXPECT_TRUE(log.contains("UrlOpener: https://example.org/b (recorded, not opened: no opener in this run)"));
  EXPECT_FALSE(std::filesystem::exists(dir / "calls.txt"));
}

// An opener that has exited stays a zombie until it is waited for; the next open reaps it.
TEST_F(UrlOpenerTest, FinishedOpenerIsReapedByTheNextOpen) {
  ASSERT_TRUE(opener.open("https://example.com/1"));
  siginfo_t exited{};
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (exited.si_pid == 0 && std::chrono::steady_clock::now() < giveUp) {
    // WNOWAIT looks without reaping, so the child stays a zombie for the opener to collect.
    ASSERT_EQ(::waitid(P_ALL, 0, &exited, WEXITED | WNOHANG | WNOWAIT), 0);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_NE(exited.si_pid, 0);
  EXPECT_EQ(opener.running(), 1u);

  ASSERT_TRUE(opener.open("https://example.com/2"));
  siginfo_t again{};
  EXPECT_EQ(::waitid(P_PID, static_cast<id_t>(exited.si_pid), &again, WEXITED | WNOHANG | WNOWAIT), -1);
  EXPECT_EQ(errno, ECHILD) << "the first opener was reaped";
  ASSERT_TRUE(reapAll(opener));
}

TEST(UrlScheme, IsReadAsTheStandardSaysAndLowerCased) {
  struct Case {
    const char* url;
    const char* scheme;
  };
  for (const Case& c : {Case{"HTTPS://x", "https"}, Case{"fb://page", "fb"}, Case{"git+ssh://h", "git+ssh"},
                        Case{"mailto:a@b", "mailto"}, Case{"1http://x", ""}, Case{"://x", ""}, Case{"no scheme", ""},
                        Case{"ht tp://x", ""}, Case{"", ""}}) {
    EXPECT_EQ(UrlOpener::schemeOf(c.url), c.scheme) << c.url;
  }
}

}  // namespace
}  // namespace unveil
