#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

struct SDL_Surface;

namespace unveil {

// A picture of the game: its size, known from the file's header, and its pixels, decoded when
// first needed (or ahead of that on a worker thread, see PictureDecoder). Decoded, an 8-bit
// palette picture stays as it was decoded, anything else is held in RGBA32. The renderer makes
// its textures from it.
class Picture {
 public:
  // Already decoded: takes ownership of `surface` (converting it to RGBA32 unless it is RGBA32
  // or 8-bit palette). Returns null when `surface` is null or cannot be converted.
  static std::shared_ptr<Picture> fromSurface(std::string path, SDL_Surface* surface);
  // Not decoded yet: `file` is decoded as `type` ("PNG", "JPG") when its pixels are first asked
  // for, once the whole file is found sound (a file cut short or damaged is refused before the
  // decoder reads it, see PictureFile). `report` hears, once and on the thread that asked for the
  // pixels, why they cannot be had.
  using Report = std::function<void(const std::string& path, const std::string& problem)>;
  // `drawingScale`, when given, is the window's scale as it stands when a decode for drawing is
  // done: the form a texture is made from is made at the size the picture is drawn at.
  static std::shared_ptr<Picture> fromFile(std::string path, std::string file, std::string type, int width, int height,
                                           Report report,
                                           std::shared_ptr<const std::atomic<float>> drawingScale = nullptr);

  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // The resource path it was loaded from ("ChampSkills_NEW/12").
  const std::string& path() const { return path_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The file it is decoded from and its type ("PNG", "JPG"); empty for a picture made from a surface.
  const std::string& file() const { return file_; }
  const std::string& type() const { return type_; }
  // The decoded pixels, decoded now on this thread if nobody did yet, or waited for when a worker
  // is at it. Null when the file cannot be decoded (see broken) or the pixels were let go.
  SDL_Surface* surface() const;
  // Decodes now unless that was done or is under way; for a worker thread, so nothing is reported.
  // `forDrawing`: a decode done here also makes the form a texture is made from (see takeDrawingForm),
  // so the frame that first draws the picture does not convert it.
  void decode(bool forDrawing = false) const;
  // Pixels decoded elsewhere (the browser's own decoder), in RGBA32 at the picture's size: taken,
  // with ownership, unless the picture was decoded meanwhile; false (and freed) otherwise.
  bool provide(SDL_Surface* rgba) const;
  // Makes the form a texture is made from out of pixels already decoded, unless a renderer took
  // the pixels meanwhile: the second half of decode(true), for a caller that runs the two apart
  // (the browser's frames, each with a slice of time).
  void makeDrawingForm() const;
  // The pixels in 32-bit ARGB, as a renderer's texture takes them, when a decode for drawing made
  // them (at the size the drawing scale gave then: the caller checks it); the caller owns the surface. Null otherwise.
  // `opaque`: every pixel's alpha is 255.
  SDL_Surface* takeDrawingForm(bool& opaque) const;
  // Whether every pixel of a 32-bit surface with alpha in its fourth byte is opaque.
  static bool opaquePixels(const SDL_Surface* surface);
  // Whether surface() would answer at once: decoded, broken or let go.
  bool ready() const;
  // The file could not be decoded; problem() says why.
  bool broken() const;
  std::string problem() const;
  // Lets the decoded pixels go, keeping the size: for a renderer whose texture holds them from
  // then on, so nothing keeps every picture twice. The pixels are a copy of the file's content
  // made for the texture, not the picture's identity, hence const.
  void releasePixels() const;
  // After the pixels were let go and the texture made from them went too: the next ask decodes
  // the file again (ahead on a worker, or when drawn). A picture made from a surface has no file
  // to decode again and stays let go.
  void decodeAgainWhenAsked() const;

 private:
  enum class State { Waiting, Decoding, Decoded, Broken, Released };
  Picture(std::string path, SDL_Surface* surface);
  Picture(std::string path, std::string file, std::string type, int width, int height, Report report,
          std::shared_ptr<const std::atomic<float>> drawingScale);
  // Under the lock: decodes or waits until the state is settled.
  void settle(std::unique_lock<std::mutex>& lock, bool forDrawing = false) const;

  std::string path_;
  std::string file_;
  std::string type_;
  int width_;
  int height_;
  Report report_;
  std::shared_ptr<const std::atomic<float>> drawingScale_;
  mutable std::mutex mutex_;
  mutable std::condition_variable settled_;
  mutable State state_;
  mutable SDL_Surface* surface_;
  mutable SDL_Surface* drawing_ = nullptr;
  mutable bool drawingOpaque_ = false;
  // A renderer has asked for the drawing form: one made after that would be held for nothing.
  mutable bool drawingAsked_ = false;
  mutable std::string problem_;
  mutable bool reported_ = false;
};

}  // namespace unveil
