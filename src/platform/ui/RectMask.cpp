#include "platform/ui/RectMask.hpp"

#include "platform/core/ScreenObject.hpp"

namespace unveil {

std::optional<Rect> RectMask::clipRect() const { return object().worldRect(); }

}  // namespace unveil
