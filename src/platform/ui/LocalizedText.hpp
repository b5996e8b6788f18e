#pragma once

#include <string>

#include "platform/core/Component.hpp"

namespace unveil {

// Binds the label (a Text or RichText) on the same object to a localization term: the label
// shows the term in the current language, and again whenever the language changes while the
// label is enabled. With no term set the label is left alone.
class LocalizedText : public Component {
  UNVEIL_COMPONENT(LocalizedText)

 public:
  LocalizedText() = default;
  explicit LocalizedText(std::string term) : term_(std::move(term)) {}
  LocalizedText(const LocalizedText& other) : Component(other), term_(other.term_) {}

  const std::string& term() const { return term_; }
  void setTerm(std::string term);
  // Writes the term's text into the label now.
  void refresh();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  std::string term_;
  int subscription_ = 0;
  bool warned_ = false;
};

}  // namespace unveil
