#pragma once

#include <string>

#include "platform/core/Component.hpp"

namespace unveil::game {

// Shows the game's version in the label on its object: the term's text in the current interface
// language with "{0}" standing for the version ("Version {0}"), again whenever the language
// changes, so no scene writes the number by hand. With no term the label shows the bare version.
class VersionLabel : public Component {
  UNVEIL_COMPONENT(VersionLabel)

 public:
  std::string term = "VERSION_TEXT";

  static std::string version();
  void refresh();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  int subscription_ = 0;
};

}  // namespace unveil::game
