/*
 * Checks a plain-text list of resource names against a ResourceFolder. check() walks the list line
 * by line, strips comments and blanks, and hands what is left to checkEntry(), which adds to the
 * problem list that check() returns. The folder is held by reference, so it must outlive this
 * object.
 */
#include "RequiredResourceRules.hpp"

#include <algorithm>

namespace unveil::content {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

RequiredResourceRules::RequiredResourceRules(const ResourceFolder& resources, std::string displayFile)
    : resources_(resources), file_(std::move(displayFile)) {}

std::vector<Problem> RequiredResourceRules::check(std::string_view list) {
  problems_.clear();
  count_ = 0;
  std::size_t line = 1;
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t end = std::min(list.find('\n', start), list.size());
    std::string_view entry = list.substr(start, end - start);
    // The comment is cut before the blanks, so "Sound/Win  # jingle" leaves "Sound/Win" and a line
    // holding only a comment leaves nothing.
    entry = trimmed(entry.substr(0, std::min(entry.find('#'), entry.size())));
    if (!entry.empty()) checkEntry(entry, line);
    start = end + 1;
    ++line;
  }
  if (count_ == 0 && problems_.empty()) {
    problems_.push_back({file_, 0, "lists no resources"});
  }
  return problems_;
}

void RequiredResourceRules::checkEntry(std::string_view entry, std::size_t line) {
  // Counted before the name is judged, so a list with only bad names is not taken for an empty
  // one.
  ++count_;
  const std::string name(entry);
  if (!ResourceFolder::isSafeName(entry)) {
    problems_.push_back({file_, line,
                         "'" + name +
                             "' is not a path inside the resources "
                             "folder (relative, '/'-separated, no '..')"});
    return;
  }
  if (!resources_.find(entry)) {
    problems_.push_back(
        {file_, line, "required resource " + name + " is missing (no " + resources_.display(name) + ".* file)"});
  }
}

}  // namespace unveil::content
