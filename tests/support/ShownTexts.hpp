#pragma once

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/text/Languages.hpp"
#include "platform/text/Localization.hpp"
#include "platform/text/Utf8.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::testing {

// What a player reads on the screen, held against the terms table: every shown label's text must
// be a text of the interface language (its placeholders filled with anything), a number, a
// language code or one of the names the caller allows. A finding is a shown text that is the
// English text of a term the language writes otherwise, or that no term of the table writes.
class ShownTexts {
 public:
  explicit ShownTexts(const Localization& words, std::set<std::string> names = {}) : names_(std::move(names)) {
    const std::string& language = words.currentLanguage();
    for (const std::string& key : words.termKeys()) {
      const std::string own = words.textIn(key, language);
      const std::string english = words.textIn(key, words.languages().front());
      if (!own.empty()) own_.push_back(matcher(own));
      if (!english.empty() && english != own) english_.push_back({key, matcher(english)});
    }
    for (const LanguageInfo& info : knownLanguages()) names_.insert(std::string(info.code));
  }

  struct Finding {
    std::string path;
    std::string text;
    std::string what;  // "English text of TERM" or "no term"
  };

  std::vector<Finding> findIn(World& world) const {
    std::vector<Finding> out;
    for (ScreenObject* root : world.roots()) walk(*root, out);
    return out;
  }

  static std::string describe(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += "  " + f.path + ": \"" + f.text + "\": " + f.what + "\n";
    return out;
  }

 private:
  // The term's text as a pattern: each argument ({0}, or a whole {0, plural, ...}) stands for
  // any text.
  static std::regex matcher(const std::string& text) {
    std::string pattern;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '{') {
        int depth = 0;
        size_t j = i;
        for (; j < text.size(); ++j) {
          if (text[j] == '{') ++depth;
          if (text[j] == '}' && --depth == 0) break;
        }
        pattern += "[\\s\\S]+";
        i = j;
        continue;
      }
      if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
      pattern += c;
    }
    return std::regex(pattern);
  }

  // Letters of any script; arrows, shapes, symbols and emoji are not words.
  static bool hasLetters(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
      const char32_t c = utf8::decode(text, i);
      const bool ascii = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      const bool symbol = c < 0xC0 || (c >= 0x2000 && c < 0x2C00) || (c >= 0x3000 && c < 0x3040) ||
                          (c >= 0xFF00 && c < 0xFF10) || c >= 0x1F000;
      if (ascii || !symbol) return true;
    }
    return false;
  }

  void check(const ScreenObject& object, const std::string& shown, std::vector<Finding>& out) const {
    std::string text = shown;
    text.erase(0, text.find_first_not_of(" \n\t"));
    text.erase(text.find_last_not_of(" \n\t") + 1);
    // A letter alone is a tile's or a skill's, "3X" or "x3" a count; a word with a slash or a
    // file's ending and no space is a folder or a file's name.
    static const std::regex kCount("[0-9]+[xX]|[xX][0-9]+|[^ ]|[A-Z]");
    static const std::regex kPath("[^ ]*/[^ ]*|[^ /]+\\.[a-z-]+");
    if (!hasLetters(text) || names_.count(text) || std::regex_match(text, kCount) || std::regex_match(text, kPath))
      return;
    // A text of several lines (terms and names one a line) is checked line by line.
    if (text.find('\n') != std::string::npos) {
      for (size_t from = 0; from <= text.size();) {
        const size_t to = std::min(text.find('\n', from), text.size());
        check(object, text.substr(from, to - from), out);
        from = to + 1;
      }
      return;
    }
    for (const std::regex& own : own_)
      if (std::regex_match(text, own)) return;
    for (const auto& [key, english] : english_) {
      if (std::regex_match(text, english)) {
        out.push_back({object.path(), text, "English text of " + key});
        return;
      }
    }
    out.push_back({object.path(), text, "no term"});
  }

  void walk(ScreenObject& object, std::vector<Finding>& out) const {
    if (!object.activeInHierarchy()) return;
    if (const auto* rich = object.get<RichText>())
      check(object, rich->visibleText(), out);
    else if (const auto* label = object.get<Text>())
      check(object, label->text(), out);
    for (ScreenObject* child : object.children()) walk(*child, out);
  }

  std::set<std::string> names_;
  std::vector<std::regex> own_;
  std::vector<std::pair<std::string, std::regex>> english_;
};

}  // namespace unveil::testing
