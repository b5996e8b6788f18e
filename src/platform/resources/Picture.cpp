#include "platform/resources/Picture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/resources/PictureFile.hpp"
#include "platform/resources/PictureScaler.hpp"

namespace unveil {

namespace {

// A palette picture stays as it was decoded, a byte a pixel: the shipped art is all palette
// pictures, and held as RGBA32 it took four times the memory for nothing the renderer needs.
SDL_Surface* toKeptFormat(SDL_Surface* surface) {
  if (!surface) return nullptr;
  if (surface->format->format == SDL_PIXELFORMAT_RGBA32 || surface->format->format == SDL_PIXELFORMAT_INDEX8) {
    return surface;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return converted;
}

}  // namespace

std::shared_ptr<Picture> Picture::fromSurface(std::string path, SDL_Surface* surface) {
  surface = toKeptFormat(surface);
  if (!surface) return nullptr;
  return std::shared_ptr<Picture>(new Picture(std::move(path), surface));
}

std::shared_ptr<Picture> Picture::fromFile(std::string path, std::string file, std::string type, int width, int height,
                                           Report report, std::shared_ptr<const std::atomic<float>> drawingScale) {
  return std::shared_ptr<Picture>(new Picture(std::move(path), std::move(file), std::move(type), width, height,
                                              std::move(report), std::move(drawingScale)));
}

Picture::Picture(std::string path, SDL_Surface* surface)
    : path_(std::move(path)), width_(surface->w), height_(surface->h), state_(State::Decoded), surface_(surface) {}

Picture::Picture(std::string path, std::string file, std::string type, int width, int height, Report report,
                 std::shared_ptr<const std::atomic<float>> drawingScale)
    : path_(std::move(path)),
      file_(std::move(file)),
      type_(std::move(type)),
      width_(width),
      height_(height),
      report_(std::move(report)),
      drawingScale_(std::move(drawingScale)),
      state_(State::Waiting),
      surface_(nullptr) {}

Picture::~Picture() {
  // A worker that is still decoding holds its own reference: nobody waits here.
  SDL_FreeSurface(surface_);
  SDL_FreeSurface(drawing_);
}

bool Picture::opaquePixels(const SDL_Surface* s) {
  if (!s || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  // Offsets in size_t: a large picture's y * pitch does not fit an int.
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
    for (size_t x = 0; x < static_cast<size_t>(s->w); ++x) {
      if (row[x * 4 + 3] != 255) return false;
    }
  }
  return true;
}

void Picture::settle(std::unique_lock<std::mutex>& lock, bool forDrawing) const {
  if (state_ == State::Decoding) {
    settled_.wait(lock, [this] { return state_ != State::Decoding; });
    return;
  }
  if (state_ != State::Waiting) return;
  state_ = State::Decoding;
  lock.unlock();
  // Off the lock: another thread asking meanwhile waits on the state, not on the decoder.
  std::string problem;
  SDL_Surface* decoded = nullptr;
  if (SDL_RWops* rw = SDL_RWFromFile(file_.c_str(), "rb")) {
    // The decoder is given only a whole file, and reads it through a reader that cannot make it
    // read the same bytes for ever (see PictureFile).
    if (std::string damage = PictureFile::damage(rw); !damage.empty()) {
      problem = "cannot decode the picture " + file_ + ": " + damage;
      SDL_RWclose(rw);
    } else if (SDL_RWseek(rw, 0, RW_SEEK_SET) < 0) {
      problem = "cannot read " + file_ + " again: " + SDL_GetError();
      SDL_RWclose(rw);
    } else {
      // The format's own decoder: SDL_image's typed load would first try a dozen others on it.
      SDL_RWops* reader = PictureFile::forDecoder(rw);
      decoded = toKeptFormat(type_ == "JPG" ? IMG_LoadJPG_RW(reader) : IMG_LoadPNG_RW(reader));
      if (!decoded) problem = "cannot decode the picture " + file_ + ": " + IMG_GetError();
      if (reader) SDL_RWclose(reader);
    }
  } else {
    problem = "cannot read " + file_ + ": " + SDL_GetError();
  }
  // The header was checked against the size limit; a body that decodes to another size is not
  // the file that was checked.
  if (decoded && (decoded->w != width_ || decoded->h != height_)) {
    problem = "cannot decode the picture " + file_ + ": it decodes to " + std::to_string(decoded->w) + "x" +
              std::to_string(decoded->h) + ", not the " + std::to_string(width_) + "x" + std::to_string(height_) +
              " of its header";
    SDL_FreeSurface(decoded);
    decoded = nullptr;
  }
  SDL_Surface* drawing = nullptr;
  if (forDrawing && decoded) {
    // Made straight at the size it is drawn at: a full-size copy in 32 bits would be the largest
    // thing the game ever holds, if only for a moment.
    const float scale = drawingScale_ ? drawingScale_->load() : 1.0f;
    const PictureScaler::Size size = PictureScaler::drawnSize(decoded->w, decoded->h, scale);
    drawing = PictureScaler::drawingForm(decoded, size.w, size.h);
  }
  const bool opaque = opaquePixels(drawing);
  lock.lock();
  drawing_ = drawing;
  drawingOpaque_ = opaque;
  surface_ = decoded;
  problem_ = std::move(problem);
  state_ = decoded ? State::Decoded : State::Broken;
  settled_.notify_all();
}

SDL_Surface* Picture::surface() const {
  std::unique_lock lock(mutex_);
  settle(lock);
  if (state_ == State::Broken && !reported_) {
    reported_ = true;
    const std::string problem = problem_;
    lock.unlock();
    if (report_) report_(path_, problem);
    return nullptr;
  }
  return surface_;
}

void Picture::decode(bool forDrawing) const {
  std::unique_lock lock(mutex_);
  settle(lock, forDrawing);
}

bool Picture::provide(SDL_Surface* rgba) const {
  std::lock_guard lock(mutex_);
  if (state_ != State::Waiting || !rgba || rgba->w != width_ || rgba->h != height_ ||
      rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_FreeSurface(rgba);
    return false;
  }
  surface_ = rgba;
  state_ = State::Decoded;
  settled_.notify_all();
  return true;
}

void Picture::makeDrawingForm() const {
  std::lock_guard lock(mutex_);
  if (state_ != State::Decoded || drawing_ || drawingAsked_) return;
  drawing_ = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
  drawingOpaque_ = opaquePixels(drawing_);
}

SDL_Surface* Picture::takeDrawingForm(bool& opaque) const {
  std::lock_guard lock(mutex_);
  drawingAsked_ = true;
  SDL_Surface* drawing = drawing_;
  drawing_ = nullptr;
  opaque = drawingOpaque_;
  return drawing;
}

bool Picture::ready() const {
  std::lock_guard lock(mutex_);
  return state_ != State::Waiting && state_ != State::Decoding;
}

bool Picture::broken() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Broken;
}

std::string Picture::problem() const {
  std::lock_guard lock(mutex_);
  return problem_;
}

void Picture::releasePixels() const {
  std::unique_lock lock(mutex_);
  settle(lock);
  if (state_ != State::Decoded) return;
  SDL_FreeSurface(surface_);
  SDL_FreeSurface(drawing_);
  surface_ = nullptr;
  drawing_ = nullptr;
  state_ = State::Released;
}

void Picture::decodeAgainWhenAsked() const {
  std::lock_guard lock(mutex_);
  if (state_ == State::Released && !file_.empty()) {
    state_ = State::Waiting;
    drawingAsked_ = false;
  }
}

}  // namespace unveil
