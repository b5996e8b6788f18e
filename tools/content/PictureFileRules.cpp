/*
 * Finds the picture files under the resource folder and puts each through the steps of loading:
 * open, read the header, compare the sides with the limit, decode. The first step that fails gives
 * the file its one problem and ends its turn, so the full decode comes last, for pictures whose
 * header already passed.
 */
#include "PictureFileRules.hpp"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/resources/Picture.hpp"
#include "platform/resources/PictureFile.hpp"
#include "platform/resources/PictureHeader.hpp"
#include "platform/resources/Resources.hpp"

namespace unveil::content {

namespace fs = std::filesystem;

PictureFileRules::PictureFileRules(const ResourceFolder& folder) : folder_(folder) {}

std::vector<Problem> PictureFileRules::check() {
  std::vector<Problem> problems;
  checked_ = 0;
  std::vector<fs::path> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder_.root(), error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::string extension = it->path().extension().string();
    // The extensions the game's loader tries, as it spells them.
    if (it->is_regular_file(error) && (extension == ".png" || extension == ".jpg" || extension == ".jpeg")) {
      files.push_back(it->path());
    }
  }
  // Directory order is unspecified; sorting keeps the report in the same order between runs.
  std::sort(files.begin(), files.end());
  const int maxSide = ResourceLimits{}.maxPictureSize;
  for (const fs::path& file : files) {
    ++checked_;
    const std::string display = folder_.displayOf(file);
    auto problem = [&](std::string what) {
      problems.push_back({display, 0, "the game cannot show this picture: " + std::move(what)});
    };
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
      problem(std::string("it cannot be read: ") + SDL_GetError());
      continue;
    }
    const std::optional<PictureHeader> header = PictureHeader::read(rw);
    // Closed before any verdict, so no path leaks it; the decode below is given the path instead.
    SDL_RWclose(rw);
    if (!header) {
      problem("it is not a PNG or JPEG (or its header is cut short)");
      continue;
    }
    // A side of exactly maxSide passes. The casts to int below rely on this test having bounded
    // both sides.
    if (header->width() > maxSide || header->height() > maxSide) {
      problem(std::to_string(header->width()) + "x" + std::to_string(header->height()) + " is larger than the " +
              std::to_string(maxSide) + " pixels a side may have");
      continue;
    }
    // The game's own decode: the whole file checked, then decoded and held to the header's size.
    auto picture = Picture::fromFile(display, file.string(), header->typeName(), static_cast<int>(header->width()),
                                     static_cast<int>(header->height()), nullptr);
    if (picture->surface()) continue;
    std::string why = picture->problem();
    // The reason may carry the full path, as in "/res/a.png: cut short"; only "cut short" is kept,
    // because the problem already names the file.
    const std::string named = file.string() + ": ";
    if (const auto at = why.find(named); at != std::string::npos) why = why.substr(at + named.size());
    problem(std::move(why));
  }
  return problems;
}

}  // namespace unveil::content
