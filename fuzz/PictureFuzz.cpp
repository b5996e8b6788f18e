// A picture file as the game reads one: its header (format and size), the check of the whole file,
// and, for a file whose header the size limit lets through, the decode a level's picture gets.
// Promised: the game's decode ends (libFuzzer's -timeout catches one that does not), gives a
// picture of exactly the header's size or none, and none for a file the check refuses; a PNG the
// check calls whole is never read past its end by the decoder itself, which would then see the
// bytes of its previous read again; and a JPEG the decoder reads past its end (libjpeg may ask
// for more of a damaged scan before it gives up on it) is not shown.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "FuzzSupport.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/PictureFile.hpp"
#include "platform/resources/PictureHeader.hpp"

using namespace unveil;

namespace {

// Far under the game's 4096 a side, so a run spends its time in the readers, not in filling
// pixels; nothing in the readers depends on the limit.
constexpr long long kMaxSide = 512;

// The bytes as a file the decoder reads itself, noting a read that finds fewer bytes than it asks
// for (libpng asks for exactly what it needs) or nothing at all (libjpeg's last read).
struct Counted {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool shortRead = false;
  bool emptyRead = false;
};

SDL_RWops* counted(Counted& c) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) fuzz::broken("cannot make a reader");
  rw->hidden.unknown.data1 = &c;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<Counted*>(self->hidden.unknown.data1)->size);
  };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    auto* c = static_cast<Counted*>(self->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(c->at)
                                                : static_cast<Sint64>(c->size);
    const Sint64 to = base + offset;
    if (to < 0 || to > static_cast<Sint64>(c->size)) return -1;
    c->at = static_cast<size_t>(to);
    return to;
  };
  rw->read = [](SDL_RWops* self, void* into, size_t size, size_t count) -> size_t {
    auto* c = static_cast<Counted*>(self->hidden.unknown.data1);
    if (size == 0 || count == 0) return 0;
    const size_t wanted = size * count;
    const size_t got = std::min(wanted, c->size - c->at);
    std::memcpy(into, c->data + c->at, got);
    c->at += got;
    if (got < wanted) c->shortRead = true;
    if (got == 0) c->emptyRead = true;
    return got / size;
  };
  rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // SDL makes no reader of no bytes.
  if (size == 0) return 0;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  const std::optional<PictureHeader> header = PictureHeader::read(rw);
  SDL_RWclose(rw);
  rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  const std::string damage = PictureFile::damage(rw);
  SDL_RWclose(rw);
  if (!header || header->width() > kMaxSide || header->height() > kMaxSide) return 0;
  const int width = static_cast<int>(header->width());
  const int height = static_cast<int>(header->height());

  // The game's own decode, from a file.
  const std::string file = fuzz::scratchDir() + "/picture";
  fuzz::writeFile(file, fuzz::text(data, size));
  int reports = 0;
  auto picture = Picture::fromFile("Fuzz", file, header->typeName(), width, height,
                                   [&](const std::string&, const std::string&) { ++reports; });
  SDL_Surface* shown = picture->surface();
  if (shown && (shown->w != width || shown->h != height)) fuzz::broken("a picture of another size than its header's");
  if (shown && !damage.empty()) fuzz::broken("a picture decoded from a file the check refuses: " + damage);
  if (!shown && reports != 1) fuzz::broken("a picture refused without exactly one report");
  if (!shown && picture->problem().empty()) fuzz::broken("a picture refused without a word");

  // The decoder alone, on a file the check calls whole.
  if (damage.empty()) {
    Counted c{data, size};
    const bool png = header->format() == PictureHeader::Format::Png;
    SDL_RWops* reader = counted(c);
    SDL_Surface* decoded = png ? IMG_LoadPNG_RW(reader) : IMG_LoadJPG_RW(reader);
    SDL_RWclose(reader);
    if (png && c.shortRead) fuzz::broken("the decoder read past the end of a PNG the check calls whole");
    if (!png && c.emptyRead && shown) fuzz::broken("a JPEG shown though the decoder read past its end");
    if (decoded && (decoded->w != width || decoded->h != height)) fuzz::broken("the decoder disagrees with the header");
    SDL_FreeSurface(decoded);
  }
  return 0;
}
