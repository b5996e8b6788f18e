#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/ClipProvider.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/SubtreeRef.hpp"
#include "platform/ui/UiEvent.hpp"

namespace unveil {

class Text;

// What a field accepts. Standard: any text on one line.
enum class ContentType { Standard };

// A one-line text field. Pressing it selects it (the window then shows the keyboard and
// starts the IME); typed text goes in at the caret; BackSpace and Delete remove one code
// point; Return submits and ends the edit, as does Escape or pressing anything else. The text
// is always well-formed UTF-8 on one line.
//
// An IME's composition in progress is shown at the caret (greyed and underlined) but is not
// part of text() until the IME commits it. Return pressed while composing submits once the
// IME has committed (unless the IME goes on composing: then it used that Return itself).
// Ending the edit, losing the window's focus or replacing the text while composing keeps what
// the player sees and asks the IME to forget its own copy.
//
// It draws through a label on a child (made, named "Text", when none is given), shows a
// placeholder label while empty, and cuts its drawing to its own rectangle. Its object needs
// a graphic that takes touches (usually a background Image, which is also the tinted one).
class InputField : public Selectable, public ClipProvider {
  UNVEIL_COMPONENT(InputField)

 public:
  InputField() = default;  // paced on change (Selectable): asks for the caret's blinks
  InputField(const InputField& other);

  const std::string& text() const { return text_; }
  // Replaces the text (newlines removed, ill-formed bytes as U+FFFD, cut to the character
  // limit) and puts the caret at the end; onValueChanged runs when the text changed.
  void setText(std::string_view text);
  void setTextWithoutNotify(std::string_view text);
  const std::string& composition() const { return composition_; }

  // In characters as the player sees them (grapheme clusters: a letter with its accents or a
  // family emoji is one, never cut in two); 0: no limit. Also cuts the present text.
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int characters);
  ContentType contentType() const { return contentType_; }
  void setContentType(ContentType type) { contentType_ = type; }

  // Caret in code points from the start of the text.
  size_t caretPosition() const;
  void setCaretPosition(size_t codePoints);

  Text* textComponent() const;
  void setTextComponent(Text& label);
  Text* placeholder() const;
  void setPlaceholder(Text& label);
  // Sets the placeholder's text, making a greyed "Placeholder" label first when there is none.
  void setPlaceholderText(std::string text);

  // The IME's candidate window opens under the field and this object together (the controls
  // right under the field, so it covers neither); the field alone while it is unset or gone.
  void setInputMethodArea(ScreenObject& area) { inputMethodArea_ = Ref<ScreenObject>(&area); }

  bool isFocused() const { return isSelected(); }
  void activate() { select(); }
  void deactivate();

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onSubmit;   // Return
  UiEvent<const std::string&> onEndEdit;  // Return, Escape, or the field lost the selection

  std::optional<Rect> clipRect() const override;

 protected:
  void onCreate() override;
  void lateUpdate() override;

  bool wantsTextInput() const override { return interactableInHierarchy(); }
  void onSelect() override;
  void onDeselect() override;
  bool onKey(Key key) override;
  void onTextInput(std::string_view utf8) override;
  void onTextEditing(std::string_view composition, int cursor) override;
  void onWindowFocusLost() override;
  std::optional<Rect> textInputArea() const override;

 private:
  void assign(std::string_view text, bool notify);
  void finishComposition();
  void dropComposition();
  void submit();
  void insert(std::string_view typed);
  void erase(size_t from, size_t to);
  void changed(bool notify);
  void refreshDisplay();
  void placeCaret();
  ScreenObject* ensureMarker(SubtreeRef<ScreenObject>& ref, const char* name);
  double now() const;

  std::string text_;
  size_t caret_ = 0;  // bytes, at a code point boundary
  std::string composition_;
  int compositionCursor_ = 0;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  SubtreeRef<Text> label_;
  Ref<ScreenObject> madeLabel_;  // the label made in onCreate, dropped when one is given
  SubtreeRef<Text> placeholder_;
  SubtreeRef<ScreenObject> caretMark_;
  SubtreeRef<ScreenObject> underline_;
  bool caretStale_ = true;
  double blinkStart_ = 0;
  bool submitPending_ = false;  // Return came while composing; the IME's commit is awaited
  bool committedSinceReturn_ = false;
  double submitDeadline_ = 0;  // real time: the IME cleared without committing by then
  Ref<ScreenObject> inputMethodArea_;
};

}  // namespace unveil
