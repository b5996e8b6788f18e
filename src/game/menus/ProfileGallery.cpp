/*
 * Builds the profile's gallery lists by cloning a template cell into a grid, and shows a
 * champion's legend in a window of its own. Each list follows the same path: open clears the
 * previous cells and sets the title, addCell makes one cell per entry, and fitGrid sizes the grid
 * for the count. The lists are rebuilt from the store and the data files on every call, so nothing
 * has to be kept in step between them. Legends are offered only on cells of champions already
 * named, and ShowLegend checks that again before showing one.
 */
#include "game/menus/ProfileGallery.hpp"

#include <algorithm>
#include <optional>
#include <set>

#include "game/data/ChampionName.hpp"
#include "game/data/DataReader.hpp"
#include "game/data/LegendTable.hpp"
#include "game/data/OwnedItems.hpp"
#include "game/data/PPrefsConstants.hpp"
#include "game/data/PlayerStats.hpp"
#include "game/menus/ShopItemGrid.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Button.hpp"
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
    // Entries 3, 7, 3 and 0 give 3 and 7: repeats, entries without a number and numbers below 1
    // are dropped.
    if (number && *number > 0 && std::find(numbers.begin(), numbers.end(), *number) == numbers.end())
      numbers.push_back(*number);
  }
  return numbers;
}

}  // namespace

// Uses the same filter as ShowSkins, so a stored list holding no usable number does not offer an
// empty gallery. hasItems and ShowItems pair up in the same way.
bool ProfileGallery::hasSkins() const {
  return !ownedOnce(engine().store().getString(PPrefsConstants::unlockedIcons)).empty();
}

bool ProfileGallery::hasItems() const {
  return !ownedOnce(engine().store().getString(PPrefsConstants::profileBanners)).empty();
}

// Two passes fill one grid: first the champions already named, in the order PlayerStats gives
// them, then the rest, locked, in file order. The set of shown ids carries over from the first
// pass to the second, so a champion does not appear both open and locked.
void ProfileGallery::ShowChampions() {
  open("GALLERY_CHAMPIONS_TEXT");
  const std::vector<std::vector<std::string>> lines =
      DataReader::GetLines(engine().resources(), DataReader::kQuestionFile);
  const std::string& language = engine().localization().currentLanguage();
  // Read once for every cell: which named champions have a legend line in this language.
  std::set<int> withLegend;
  if (const auto text = engine().resources().loadText(std::string(LegendTable::kLegendFile))) {
    const LegendTable::Parsed legends = LegendTable::Parse(*text);
    const auto column = std::find(legends.languages.begin(), legends.languages.end(), language);
    for (const LegendTable::Row& row : legends.rows) {
      // The column's position in the language list is also its index into a row's texts. The end
      // test has to come first: for a language the file lacks, that index would lie past the
      // languages, and no legend is offered at all.
      if (column != legends.languages.end() &&
          !row.texts[static_cast<size_t>(column - legends.languages.begin())].empty())
        withLegend.insert(row.imageId);
    }
  }
  std::set<int> shown;
  int cells = 0;
  for (int id : PlayerStats::named(engine().store())) {
    for (const std::vector<std::string>& fields : lines) {
      // The first complete line with this id makes the cell and ends the search, so several lines
      // for one champion still give one cell. An id without a complete line gets none.
      if (DataReader::ImageIdOrZero(fields) != id || fields.size() < DataReader::kFieldCount) continue;
      ScreenObject* cell =
          addCell("Champion_" + std::to_string(id), std::string(DataReader::kSkillsPicturePrefix) + std::to_string(id),
                  ChampionName::in(fields, language), false);
      if (cell && withLegend.contains(id)) offerLegend(*cell, id);
      shown.insert(id);
      ++cells;
      break;
    }
  }
  // The ones still to name keep their secret: no picture, no name.
  for (const std::vector<std::string>& fields : lines) {
    const int id = DataReader::ImageIdOrZero(fields);
    // The insert has to stay last, because it claims the id as well as testing it. If a short line
    // for id 5 claimed it first, a complete line for 5 further down would be skipped and the
    // champion would be missing.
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
  CloseLegend();
  if (GalleryWindow) GalleryWindow->setActive(false);
}

void ProfileGallery::offerLegend(ScreenObject& cell, int imageId) {
  ScreenObject* control = cell.findPath("ShowLegend");
  Button* button = control ? control->get<Button>() : nullptr;
  if (!button) return;
  // Clears whatever listeners the cloned button may hold, so one press opens one legend.
  button->removeAllListeners();
  // The button may outlive the gallery, so the listener holds a Ref and tests it before the call;
  // the id is copied into it.
  button->addListener([self = Ref<ProfileGallery>(this), imageId] {
    if (self) self->ShowLegend(imageId);
  });
  control->setActive(true);
}

void ProfileGallery::ShowLegend(int imageId) {
  // Closing first means that every early return below leaves the window shut instead of showing
  // the previous champion's legend.
  CloseLegend();
  if (!LegendWindow || !LegendText) return;
  const std::vector<int> named = PlayerStats::named(engine().store());
  // This method is also declared as an operation and can be called with an id that did not come
  // from a cell, so a champion not yet named is turned away here too.
  if (std::find(named.begin(), named.end(), imageId) == named.end()) return;
  const std::string& language = engine().localization().currentLanguage();
  const std::optional<std::string> legend =
      LegendTable::Of(engine().resources(), engine().log(), LegendTable::kLegendFile, imageId, language);
  if (!legend) return;
  std::string name;
  for (const std::vector<std::string>& fields : DataReader::GetLines(engine().resources(), DataReader::kQuestionFile)) {
    if (DataReader::ImageIdOrZero(fields) == imageId) name = ChampionName::in(fields, language);
  }
  // Both come from files an overlay folder may replace: shown as written, never as markup.
  LegendText->setPlainText(*legend);
  if (LegendName) LegendName->setPlainText(name);
  if (LegendPicture)
    LegendPicture->setPicturePath(std::string(DataReader::kSkillsPicturePrefix) + std::to_string(imageId));
  LegendWindow->setActive(true);
}

void ProfileGallery::CloseLegend() {
  if (LegendWindow) LegendWindow->setActive(false);
}

void ProfileGallery::open(const std::string& titleTerm) {
  CloseLegend();
  if (Title) Title->setTerm(titleTerm);
  if (Grid) {
    // Every child of the grid goes, so CellTemplate has to sit outside it, or the next list would
    // have nothing to clone.
    for (ScreenObject* cell : Grid->children()) cell->destroy();
  }
  if (GalleryWindow) GalleryWindow->setActive(true);
}

// Returns null when the grid or the template is unset, so callers test the result before using the
// cell. The parts are found by their names in the template, and a template without one of them
// simply goes without it.
ScreenObject* ProfileGallery::addCell(const std::string& name, const std::string& picture, const std::string& caption,
                                      bool locked) {
  if (!Grid || !CellTemplate) return nullptr;
  ScreenObject& cell = CellTemplate->clone(Grid.get());
  cell.setName(name);
  if (ScreenObject* art = cell.findPath("Picture")) {
    art->setActive(!locked);
    // A locked cell is not given a picture at all, beyond having its picture object hidden.
    if (Image* image = art->get<Image>(); image && !locked) image->setPicturePath(picture);
  }
  if (ScreenObject* label = cell.findPath("Name")) {
    label->setActive(!caption.empty());
    if (Text* text = label->get<Text>()) text->setPlainText(caption);
  }
  if (ScreenObject* lock = cell.findPath("Lock")) lock->setActive(locked);
  // Offered again by the champions' list for those with a legend.
  if (ScreenObject* legend = cell.findPath("ShowLegend")) legend->setActive(false);
  cell.setActive(true);
  return &cell;
}

void ProfileGallery::fitGrid(int cells) {
  if (!Grid) return;
  const ShopItemGrid* grid = Grid->get<ShopItemGrid>();
  if (!grid) return;
  // A column count of 0 or less is taken as 1, which keeps the division below valid.
  const int perRow = std::max(1, grid->columns);
  // Rounds up to whole rows: with 3 per row, 7 cells give (7 + 2) / 3 = 3 rows, 6 give 2, and 0
  // give 0.
  const int rows = (cells + perRow - 1) / perRow;
  // Spacing lies only between rows: 3 rows of height 100 with spacing 10 make 300 + 20 = 320. No
  // rows is handled apart, as the formula would then give -10.
  Grid->transform().size.y =
      rows == 0 ? 0 : static_cast<float>(rows) * grid->cellSize.y + static_cast<float>(rows - 1) * grid->spacing.y;
  Grid->transform().position.y = 0;  // back to the top
}

void ProfileGallery::declare(Declaration<ProfileGallery>& d) {
  d.ref(UNVEIL_MEMBER(GalleryWindow));
  d.ref(UNVEIL_MEMBER(Title));
  d.ref(UNVEIL_MEMBER(Grid));
  d.ref(UNVEIL_MEMBER(CellTemplate));
  d.ref(UNVEIL_MEMBER(LegendWindow));
  d.ref(UNVEIL_MEMBER(LegendPicture));
  d.ref(UNVEIL_MEMBER(LegendName));
  d.ref(UNVEIL_MEMBER(LegendText));
  d.op(UNVEIL_MEMBER(ShowChampions));
  d.op(UNVEIL_MEMBER(ShowSkins));
  d.op(UNVEIL_MEMBER(ShowItems));
  d.op(UNVEIL_MEMBER(CloseGallery));
  d.op(UNVEIL_MEMBER(ShowLegend));
  d.op(UNVEIL_MEMBER(CloseLegend));
}

UNVEIL_REGISTER_COMPONENT(ProfileGallery)

}  // namespace unveil::game
