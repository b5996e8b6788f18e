#pragma once

namespace unveil {

// The keys the interface reacts to. Letters and other characters arrive as text input
// (EventSystem::textInput), never as keys, so that every keyboard layout and IME works; Space
// comes both ways: as a key it presses the focused control, as text it types a blank.
// BackTab is Shift+Tab.
enum class Key { Return, BackSpace, Escape, Tab, BackTab, Left, Right, Up, Down, Space, Delete, Home, End };

// A game controller's buttons as the interface uses them (the d-pad, and the left stick pushed
// past its dead zone, as Up/Down/Left/Right).
enum class PadButton { A, B, X, Y, Up, Down, Left, Right, LeftShoulder, RightShoulder, Start };

}  // namespace unveil
