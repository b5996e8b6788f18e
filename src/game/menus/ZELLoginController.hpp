#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class InputField;
}  // namespace unveil

namespace unveil::game {

class NotificationController;
class RSWindowsManager;

// The registration screen's rules: a name of 3 characters or more (as the player sees them,
// after trimming: a letter with its accents or a family emoji is one, an invisible character
// none, and a name with nothing visible is no name), then an icon, then the main menu. A player the store already knows
// passes straight through. Shares its object with RSWindowsManager and the notification bar.
class ZELLoginController : public Component {
  UNVEIL_COMPONENT(ZELLoginController)

 public:
  static constexpr std::string_view kNextScene = "MainMenu";
  static constexpr size_t kMinNameCharacters = 3;

  Ref<InputField> usernameField;
  Ref<RSWindowsManager> windowManager;
  Ref<NotificationController> notificationController;

  // Runs when the scene opens.
  void CheckLogin();
  // The name window's confirm control: the typed name, trimmed.
  void Login();
  void Login(const std::string& username);
  // The icon window's confirm control.
  void IconSelected();

  // `text` without white space (any Unicode blank) or invisible characters at either end.
  static std::string trimmed(std::string_view text);
  // A name this screen takes: something visible, and kMinNameCharacters characters or more.
  static bool isName(std::string_view name);

 protected:
  void onStart() override;

 private:
  void ContinueLoading();
  void Reset();
};

}  // namespace unveil::game
