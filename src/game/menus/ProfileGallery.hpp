#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Image;
class LocalizedText;
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

// The profile's collections, one window over the profile that shows one of three:
// - the champions: every champion the player has named, picture and name in the interface
//   language, in the order named, then a locked cell for each one still to name;
// - the skins: the icons owned; the items: the banners owned, in the order bought.
// The cells are copies of `CellTemplate` (its children "Picture", an Image, "Name", a label,
// and "Lock", shown on a locked cell), laid out by the ShopItemGrid on `Grid`, whose height is
// set to its rows so the scroll view around it scrolls them all.
// A named champion with a legend line in the interface language shows its cell's "ShowLegend"
// child, a control that opens `LegendWindow` with the picture, the name and the legend; a press on
// the window closes it. A champion without one has no such control, so no empty window opens.
class ProfileGallery : public Component {
  UNVEIL_COMPONENT(ProfileGallery)

 public:
  Ref<ScreenObject> GalleryWindow;
  Ref<LocalizedText> Title;
  Ref<ScreenObject> Grid;
  Ref<ScreenObject> CellTemplate;
  Ref<ScreenObject> LegendWindow;
  Ref<Image> LegendPicture;
  Ref<Text> LegendName;
  Ref<Text> LegendText;

  void ShowChampions();
  void ShowSkins();
  void ShowItems();
  void CloseGallery();
  // The legend of the named champion with image id `imageId`; nothing opens for one the player has
  // not named or that has no legend in the interface language.
  void ShowLegend(int imageId);
  void CloseLegend();

  // Whether the skins and the items have anything to show.
  bool hasSkins() const;
  bool hasItems() const;

 private:
  void open(const std::string& titleTerm);
  ScreenObject* addCell(const std::string& name, const std::string& picture, const std::string& caption, bool locked);
  void offerLegend(ScreenObject& cell, int imageId);
  void fitGrid(int cells);
};

}  // namespace unveil::game
