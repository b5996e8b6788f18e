#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace unveil {

// What the game writes at run time into the label on the same object, for the content check
// that lays every text out in its label: the terms the game shows there (their numbered
// placeholders filled with `values`, each the widest a player meets; the largest balance when
// none are given), and sample texts for what is filled in besides ("$name" stands for the
// longest player name, "$number" for the largest balance). The running game never reads it.
class TextSamples : public Component {
  UNVEIL_COMPONENT(TextSamples)

 public:
  TextSamples() = default;
  TextSamples(const TextSamples&) = default;

  const std::vector<std::string>& terms() const { return terms_; }
  const std::vector<std::string>& texts() const { return texts_; }
  const std::vector<std::string>& values() const { return values_; }

 private:
  std::vector<std::string> terms_;
  std::vector<std::string> texts_;
  std::vector<std::string> values_;
};

}  // namespace unveil
