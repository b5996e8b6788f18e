// The terms table of the interface languages, as the engine loads it, then every lookup the
// labels make: each language chosen in turn, each term of the shipped table read.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.hpp"
#include "platform/log/Log.hpp"
#include "platform/text/Localization.hpp"

using namespace unveil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kTerms[] = {"Play", "Shop", "Back", "Level", "SaveSetAside", ""};
  Log log(LogOptions{false, ""});
  Localization localization(log, "");
  localization.loadTerms(fuzz::text(data, size), "Localization/Terms.csv");
  const std::vector<std::string> languages = localization.languages();
  for (const auto& language : languages) {
    if (!localization.setCurrentLanguage(language)) fuzz::broken("a language of the table cannot be chosen");
    for (const char* term : kTerms) {
      if (localization.hasTerm(term)) localization.term(term);
    }
  }
  localization.setCurrentLanguage("Klingon");
  return 0;
}
