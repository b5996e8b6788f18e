#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class LocalizedText;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

// The profile's collections, one window over the profile that shows one of three:
// - the champions: every champion the player has named, picture and name in the interface
//   language, in the order named, then a locked cell for each one still to name;
// - the skins: the icons owned; the items: the banners owned, in the order bought.
// The cells are copies of `CellTemplate` (its children "Picture", an Image, "Name", a label,
// and "Lock", shown on a locked cell), laid out by the ShopItemGrid on `Grid`, whose height is
// set to its rows so the scroll view around it scrolls them all.
class ProfileGallery : public Component {
  UNVEIL_COMPONENT(ProfileGallery)

 public:
  Ref<ScreenObject> GalleryWindow;
  Ref<LocalizedText> Title;
  Ref<ScreenObject> Grid;
  Ref<ScreenObject> CellTemplate;

  void ShowChampions();
  void ShowSkins();
  void ShowItems();
  void CloseGallery();

  // Whether the skins and the items have anything to show.
  bool hasSkins() const;
  bool hasItems() const;

 private:
  void open(const std::string& titleTerm);
  ScreenObject* addCell(const std::string& name, const std::string& picture, const std::string& caption, bool locked);
  void fitGrid(int cells);
};

}  // namespace unveil::game
