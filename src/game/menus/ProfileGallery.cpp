#include "game/menus/ProfileGallery.hpp"

#include <algorithm>
#include <set>

#include "game/data/ChampionName.hpp"
#include "game/data/DataReader.hpp"
#include "game/data/OwnedItems.hpp"
#include "game/data/PPrefsConstants.hpp"
#include "game/data/PlayerStats.hpp"
#include "game/menus/ShopItemGrid.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

namespace {

// The owned numbers of a stored list, each once, in the order first bought.
std::vector<int> ownedOnce(std::string_view stored) {
  std::vector<int> numbers;
  for (const std::string& entry : OwnedItems::entries(stored)) {
    const auto number = OwnedItems::numberOf(entry);
    if (number && *number > 0 && std::find(numbers.begin(), numbers.end(), *number) == numbers.end())
      numbers.push_back(*number);
  }
  return numbers;
}

}  // namespace

bool ProfileGallery::hasSkins() const {
  return !ownedOnce(engine().store().getString(PPrefsConstants::unlockedIcons)).empty();
}

bool ProfileGallery::hasItems() const {
  return !ownedOnce(engine().store().getString(PPrefsConstants::profileBanners)).empty();
}

void ProfileGallery::ShowChampions() {
  open("GALLERY_CHAMPIONS_TEXT");
  const std::vector<std::vector<std::string>> lines =
      DataReader::GetLines(engine().resources(), DataReader::kQuestionFile);
  const std::string& language = engine().localization().currentLanguage();
  std::set<int> shown;
  int cells = 0;
  for (int id : PlayerStats::named(engine().store())) {
    for (const std::vector<std::string>& fields : lines) {
      if (DataReader::ImageIdOrZero(fields) != id || fields.size() < DataReader::kFieldCount) continue;
      addCell("Champion_" + std::to_string(id), std::string(DataReader::kSkillsPicturePrefix) + std::to_string(id),
              ChampionName::in(fields, language), false);
      shown.insert(id);
      ++cells;
      break;
    }
  }
  // The ones still to name keep their secret: no picture, no name.
  for (const std::vector<std::string>& fields : lines) {
    const int id = DataReader::ImageIdOrZero(fields);
    if (id <= 0 || fields.size() < DataReader::kFieldCount || !shown.insert(id).second) continue;
    addCell("Champion_" + std::to_string(id), "", "", true);
    ++cells;
  }
  fitGrid(cells);
}

void ProfileGallery::ShowSkins() {
  open("GALLERY_SKINS_TEXT");
  const std::vector<int> icons = ownedOnce(engine().store().getString(PPrefsConstants::unlockedIcons));
  for (int icon : icons) addCell("Icon_" + std::to_string(icon), "Icons/" + std::to_string(icon), "", false);
  fitGrid(static_cast<int>(icons.size()));
}

void ProfileGallery::ShowItems() {
  open("GALLERY_ITEMS_TEXT");
  const std::vector<int> banners = ownedOnce(engine().store().getString(PPrefsConstants::profileBanners));
  for (int banner : banners)
    addCell("Banner_" + std::to_string(banner), "Profile/" + std::to_string(banner), "", false);
  fitGrid(static_cast<int>(banners.size()));
}

void ProfileGallery::CloseGallery() {
  if (GalleryWindow) GalleryWindow->setActive(false);
}

void ProfileGallery::open(const std::string& titleTerm) {
  if (Title) Title->setTerm(titleTerm);
  if (Grid) {
    for (ScreenObject* cell : Grid->children()) cell->destroy();
  }
  if (GalleryWindow) GalleryWindow->setActive(true);
}

ScreenObject* ProfileGallery::addCell(const std::string& name, const std::string& picture, const std::string& caption,
                                      bool locked) {
  if (!Grid || !CellTemplate) return nullptr;
  ScreenObject& cell = CellTemplate->clone(Grid.get());
  cell.setName(name);
  if (ScreenObject* art = cell.findPath("Picture")) {
    art->setActive(!locked);
    if (Image* image = art->get<Image>(); image && !locked) image->setPicturePath(picture);
  }
  if (ScreenObject* label = cell.findPath("Name")) {
    label->setActive(!caption.empty());
    if (Text* text = label->get<Text>()) text->setPlainText(caption);
  }
  if (ScreenObject* lock = cell.findPath("Lock")) lock->setActive(locked);
  cell.setActive(true);
  return &cell;
}

void ProfileGallery::fitGrid(int cells) {
  if (!Grid) return;
  const ShopItemGrid* grid = Grid->get<ShopItemGrid>();
  if (!grid) return;
  const int perRow = std::max(1, grid->columns);
  const int rows = (cells + perRow - 1) / perRow;
  Grid->transform().size.y =
      rows == 0 ? 0 : static_cast<float>(rows) * grid->cellSize.y + static_cast<float>(rows - 1) * grid->spacing.y;
  Grid->transform().position.y = 0;  // back to the top
}

void ProfileGallery::declare(Declaration<ProfileGallery>& d) {
  d.ref(UNVEIL_MEMBER(GalleryWindow));
  d.ref(UNVEIL_MEMBER(Title));
  d.ref(UNVEIL_MEMBER(Grid));
  d.ref(UNVEIL_MEMBER(CellTemplate));
  d.op(UNVEIL_MEMBER(ShowChampions));
  d.op(UNVEIL_MEMBER(ShowSkins));
  d.op(UNVEIL_MEMBER(ShowItems));
  d.op(UNVEIL_MEMBER(CloseGallery));
}

UNVEIL_REGISTER_COMPONENT(ProfileGallery)

}  // namespace unveil::game
