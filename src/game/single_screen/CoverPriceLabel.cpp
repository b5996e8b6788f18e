/*
 * Reads the unlock price afresh on each enable and writes it as plain digits; nothing here follows
 * a price that changes in between.
 */
#include "game/single_screen/CoverPriceLabel.hpp"

#include <string>

#include "game/single_screen/GameController.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

void CoverPriceLabel::onEnable() {
  Text* label = object().get<Text>();
  // With no Text or no controller, the existing caption stays.
  if (label && gameController) label->setText(std::to_string(gameController->SkillUnlockPrice));
}

void CoverPriceLabel::declare(Declaration<CoverPriceLabel>& d) { d.ref(UNVEIL_MEMBER(gameController)); }

UNVEIL_REGISTER_COMPONENT(CoverPriceLabel)

}  // namespace unveil::game
