#pragma once

namespace unveil {

// The keys the interface reacts to. Letters and other characters arrive as text input
// (EventSystem::textInput), never as keys, so that every keyboard layout and IME works.
enum class Key { Return, BackSpace, Escape, Tab, Left, Right, Delete, Home, End };

}  // namespace unveil
