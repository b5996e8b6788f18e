/*
 * Validates the localization terms table and collects a problem for each defect it finds. check()
 * works in stages: the UTF-8 test, the header, then the records, and a failure in either of the
 * first two ends the run because later messages would mean little. Record defects only skip that
 * record, so one run reports as many as possible. The problem list and the term count are reset at
 * the start of each check().
 */
#include "TermsTableRules.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/text/CsvReader.hpp"
#include "platform/text/Localization.hpp"
#include "platform/text/Utf8.hpp"

namespace unveil::content {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::vector<std::string> headerColumns() {
  std::vector<std::string> columns;
  const std::string_view header = TermsTableRules::kHeader;
  std::size_t start = 0;
  while (start <= header.size()) {
    const std::size_t end = std::min(header.find(',', start), header.size());
    columns.emplace_back(header.substr(start, end - start));
    start = end + 1;
  }
  return columns;
}

bool isBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// Line of the first byte that is not valid UTF-8.
std::size_t firstInvalidLine(std::string_view text) {
  std::size_t line = 1;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // Cutting at newlines cannot split a character, since every byte of a multi-byte UTF-8
    // sequence is above 0x7F.
    if (!utf8::isWellFormed(text.substr(start, end - start))) return line;
    start = end + 1;
    ++line;
  }
  // Lines count from 1, so 0 is free to mean that the whole text is valid.
  return 0;
}

}  // namespace

TermsTableRules::TermsTableRules(std::string displayFile) : file_(std::move(displayFile)) {}

std::vector<Problem> TermsTableRules::check(std::string_view text) {
  problems_.clear();
  terms_ = 0;
  if (const std::size_t bad = firstInvalidLine(text); bad != 0) {
    report(bad, "line is not valid UTF-8");
    return problems_;
  }
  const bool bom = text.starts_with(kBom);
  // Read by the game's own reader (which passes over a byte-order mark itself), so the rows
  // here are the rows the game loads; like the game, a malformed row is reported and the
  // reading goes on at the next line.
  CsvReader reader(text);
  if (reader.atEnd()) {
    report(0, "terms table is empty");
    return problems_;
  }
  std::string problem;
  const std::optional<CsvRow> header = reader.next(problem);
  if (!header) {
    report(1, problem);
    return problems_;
  }
  if (!checkHeader(header->fields, 1, bom)) return problems_;
  const std::vector<std::string> columns = headerColumns();
  bool malformed = false;
  std::map<std::string, std::size_t> seen;
  while (!reader.atEnd()) {
    // Taken before next() moves the reader on, so problems point at where the record starts.
    const auto line = static_cast<std::size_t>(reader.line());
    const std::optional<CsvRow> record = reader.next(problem);
    if (!record) {
      report(line, problem);
      malformed = true;
      continue;
    }
    // An empty line reads as one empty field; it is caught here so that it is not reported as a
    // wrong field count.
    if (record->fields.size() == 1 && record->fields.front().empty()) {
      report(line, "empty line");
      continue;
    }
    // Past this check, indexing the fields by column number below stays in range.
    if (record->fields.size() != columns.size()) {
      report(line,
             "has " + std::to_string(record->fields.size()) + " fields, expected " + std::to_string(columns.size()));
      continue;
    }
    const std::string& term = record->fields.front();
    if (isBlank(term)) {
      report(line, "term name is empty");
      continue;
    }
    ++terms_;
    if (const auto [at, inserted] = seen.emplace(term, line); !inserted) {
      report(line, "term " + term + " is already defined on line " + std::to_string(at->second));
    }
    for (std::size_t c = 1; c < columns.size(); ++c) {
      if (isBlank(record->fields[c])) {
        report(line, "term " + term + " has no " + columns[c] + " text");
      } else if (const std::string bad = Localization::messageProblem(record->fields[c], columns[c]); !bad.empty()) {
        report(line, "term " + term + " has a " + columns[c] + " text that is not a valid message (" + bad + ")");
      }
    }
  }
  // Said only when nothing else was reported, as other problems already explain why no term was
  // counted.
  if (!malformed && terms_ == 0 && problems_.empty()) report(0, "terms table has no terms");
  return problems_;
}

bool TermsTableRules::checkHeader(const std::vector<std::string>& fields, std::size_t line, bool bom) {
  std::string header;
  for (std::size_t i = 0; i < fields.size(); ++i) header += (i ? "," : "") + fields[i];
  if (header == kHeader && !bom) return true;
  report(line, bom ? "file starts with a byte-order mark; save as UTF-8 without one"
                   : "header is '" + header + "', expected '" + std::string(kHeader) + "'");
  // A byte-order mark alone is reported but does not stop the check; wrong columns do, because the
  // records could not be matched to languages.
  return header == kHeader;
}

void TermsTableRules::report(std::size_t line, std::string what) {
  problems_.push_back({file_, line, std::move(what)});
}

}  // namespace unveil::content
