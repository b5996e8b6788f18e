#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/SubtreeRef.hpp"
#include "platform/ui/UiEvent.hpp"

namespace unveil {

class ScreenObject;
class Text;

// Looks of the list a drop-down opens.
struct DropdownStyle {
  float itemHeight = 90;
  int visibleItems = 6;  // more than this scroll
  int fontSize = 40;
  Color listColor{0.95f, 0.95f, 0.95f, 1};
  Color itemColor{1, 1, 1, 1};
  Color chosenItemColor{0.8f, 0.88f, 1, 1};
  Color textColor{0.1f, 0.1f, 0.1f, 1};
};

// A control showing one of its options. A click opens the list of options over everything
// else (below the control, or above it where the screen ends); choosing one sets the value
// and closes the list, and a press anywhere outside it closes it unchanged. The caption label
// (a child "Label", made when none is given) shows the chosen option.
//
// The open list is a root object "DropdownList" whose entries are "Item_0", "Item_1", ...
// (buttons, so the automation can click them), over a transparent full-screen "DropdownBlocker".
class Dropdown : public Selectable {
  UNVEIL_COMPONENT(Dropdown)

 public:
  Dropdown() = default;
  Dropdown(const Dropdown& other);

  const std::vector<std::string>& options() const { return options_; }
  void setOptions(std::vector<std::string> options);
  void addOptions(const std::vector<std::string>& options);
  void clearOptions();

  int value() const { return value_; }
  // Clamped to the options; onValueChanged runs when it changed.
  void setValue(int index);
  void setValueWithoutNotify(int index);
  UiEvent<int> onValueChanged;

  Text* captionText() const;
  void setCaptionText(Text& label);
  const DropdownStyle& style() const { return style_; }
  void setStyle(const DropdownStyle& style) { style_ = style; }

  bool isExpanded() const { return static_cast<bool>(list_); }
  void show();
  void hide();

  void onPointerClick(const PointerEvent& event) override;

 protected:
  void onCreate() override;
  void onDisable() override;
  void onDestroy() override;
  bool onKey(Key key) override;

 private:
  void assign(int index, bool notify);
  void refreshCaption();
  void choose(int index);
  Rect listRect() const;
  void buildItems(ScreenObject& content);

  std::vector<std::string> options_;
  int value_ = 0;
  DropdownStyle style_;
  SubtreeRef<Text> caption_;
  Ref<ScreenObject> madeCaption_;  // the caption made in onCreate, dropped when one is given
  Ref<ScreenObject> list_;
  Ref<ScreenObject> blocker_;
};

}  // namespace unveil
