#pragma once

#include <string>

#include "platform/core/Component.hpp"

namespace unveil::game {

// Keeps the label on its object showing a localization term in the current interface
// language, also after the language changes while the label is up.
class LocalizedCaption : public Component {
  UNVEIL_COMPONENT(LocalizedCaption)

 public:
  LocalizedCaption() = default;
  explicit LocalizedCaption(std::string termKey) : term(std::move(termKey)) {}
  // A copy listens for itself.
  LocalizedCaption(const LocalizedCaption& other) : Component(other), term(other.term) {}

  std::string term;

  void Refresh();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  int subscription_ = 0;
};

}  // namespace unveil::game
