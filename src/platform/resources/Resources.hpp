#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace unveil {

class AudioClip;
class AudioDevice;
class Log;
class Picture;
class PictureDecoder;
class PictureHeader;

struct ResourceLimits {
  size_t maxTextBytes = size_t{16} << 20;
  // The longest side a picture may have, in pixels; a larger one is refused before it is decoded.
  int maxPictureSize = 4096;
  // Threads that read and decode pictures ahead of their first draw; with none, that work is done
  // only when it is waited for.
  unsigned pictureWorkers = 2;
};

// The game's files by path without extension ("MyData", "ChampSkills_NEW/12", "Sound/3").
// Each root is searched in order, so an overlay folder placed first replaces shipped files
// one by one. Every read goes through SDL_RWops, which is what reaches packaged assets on
// a phone.
class Resources {
 public:
  // `roots`: the overlay folder (if any) first, then the shipped resources folder.
  // `audio` decodes clips; without it loadClip returns nothing.
  Resources(std::vector<std::string> roots, Log& log, AudioDevice* audio = nullptr, ResourceLimits limits = {});
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  void setAudioDevice(AudioDevice& audio) { audio_ = &audio; }
  // Window pixels a design unit, as the renderer draws: pictures decoded ahead for drawing are
  // made at the size they are shown at (see PictureScaler).
  void setDrawingScale(float scale) { drawingScale_->store(scale); }
  const std::vector<std::string>& roots() const { return roots_; }

  // Whole file as text (.txt, .csv, .toml, .json, .tsv, or the path as given); not cached,
  // the callers read a text once. A text longer than the limit is refused whole.
  std::optional<std::string> loadText(std::string_view path);
  // The same, saying in `problem` why a text that is there cannot be read (too large, unreadable,
  // not a file); `problem` stays empty when there is no such text.
  std::optional<std::string> loadText(std::string_view path, std::string& problem);
  // A text file named with its extension ("scenes/common/Widgets.toml"), for a worker thread:
  // nothing logged, nothing of the resources' own state touched.
  std::optional<std::string> readText(std::string_view path, std::string& problem) const;
  // .png, .jpg or .jpeg, decoded now; PNG and JPEG only (whatever the extension), and no side over
  // the limit. While anyone still holds a picture, the same path gives that same picture; once
  // nobody does, its memory is freed (a run through every level would otherwise keep every
  // level's picture). Null, with one warning, for a picture that cannot be shown.
  std::shared_ptr<Picture> loadPicture(std::string_view path);
  // The same picture, checked as far as its header (format and size) and decoded only when its
  // pixels are first needed: what a scene holds for objects that may never be shown. A file
  // whose body then fails to decode is warned about at that moment, once.
  std::shared_ptr<Picture> pictureWhenShown(std::string_view path);
  // The picture, decoded from now on by a worker thread; the caller holds it until it is shown.
  // Quiet: whatever is wrong with it is warned about when the picture is really asked for.
  std::shared_ptr<Picture> decodeAhead(std::string_view path);

  // Pictures a scene is about to hold, looked up on a worker thread (file and header), those it
  // shows decoded there too, and its sounds decoded there. While the caller holds it, what it
  // found is what the loaders give for those paths, with no file read on the frame thread.
  // Quiet: what it could not find or decode is tried again, and warned about, when it is really
  // asked for.
  class Preparation {
   public:
    // Every picture looked up, and each one to be shown decoded or found broken.
    bool ready() const;
    // Every picture looked up: shown() can be read (each may still be decoding).
    bool lookedUp() const;
    // The pictures to be shown, once looked up.
    const std::vector<std::shared_ptr<Picture>>& shown() const { return shown_; }

   private:
    friend class Resources;
    std::shared_future<void> lookedUp_;
    // Written by the worker before lookedUp_ is set, read only after.
    std::map<std::string, std::shared_ptr<Picture>, std::less<>> pictures_;
    std::vector<std::shared_ptr<Picture>> shown_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
  };
  std::shared_ptr<const Preparation> prepareAhead(std::vector<std::string> paths, std::vector<std::string> shown,
                                                  std::vector<std::string> clips = {});
  // Until the preparation is ready, doing its waiting work on this thread; `decoded` hears of
  // each picture to be shown as soon as it is decoded (so its texture can take its pixels before
  // the next one's are decoded).
  void finish(const Preparation& preparation,
              const std::function<void(const std::shared_ptr<Picture>&)>& decoded = nullptr);
  // Runs waiting look-up and decoding jobs on this thread until `seconds` have passed (each job
  // is finished once begun): a build without worker threads, the browser's, spreads them over its
  // frames this way. False when none is left waiting.
  bool workFor(double seconds);
  // .ogg or .wav, decoded and kept for the whole run (until clearCache()).
  std::shared_ptr<AudioClip> loadClip(std::string_view path);
  void clearCache();

  // The first existing file "<root>/<path><extension>", roots in order, then extensions in
  // order. Nothing for a path that is absolute, empty, or has "." or ".." segments. Only regular
  // files count: a folder (or a device) of that name is passed over, as if missing.
  std::optional<std::string> findFile(std::string_view path, std::initializer_list<std::string_view> extensions) const {
    return findFile(path, std::span<const std::string_view>(extensions.begin(), extensions.size()));
  }
  std::optional<std::string> findFile(std::string_view path, std::span<const std::string_view> extensions) const {
    return search(path, extensions, nullptr);
  }

  // Path checks shared by the finders: relative, '/'-separated, no empty, "." or ".." segment.
  static bool isSafePath(std::string_view path);

 private:
  // A preparation's work as jobs run one after the other (see prepareAhead).
  struct Chain {
    std::vector<std::function<void()>> steps;
    size_t next = 0;
    std::shared_ptr<std::promise<void>> done;
  };
  static void runChain(PictureDecoder& workers, const std::shared_ptr<Chain>& chain);
  std::optional<std::string> search(std::string_view path, std::span<const std::string_view> extensions,
                                    std::vector<std::string>* passedOver) const;
  std::optional<std::string> locate(std::string_view path, std::span<const std::string_view> extensions,
                                    std::string_view kind);
  void warnOnce(std::string_view kind, std::string_view path, std::string_view message);
  std::shared_ptr<Picture> findPicture(std::string_view path, bool quiet);
  // A picture found earlier by a finished preparation that is still held.
  std::shared_ptr<Picture> prepared(std::string_view path);
  std::shared_ptr<AudioClip> preparedClip(std::string_view path);
  std::shared_ptr<Picture> makePicture(std::string_view path, std::string file, const PictureHeader& header) const;
  PictureDecoder& decoder();

  std::vector<std::string> roots_;
  Log& log_;
  AudioDevice* audio_;
  ResourceLimits limits_;
  std::map<std::string, std::weak_ptr<Picture>, std::less<>> pictures_;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
  std::set<std::string, std::less<>> warned_;
  // What a picture's late decode failure reports through; it outlives nothing it points at.
  std::shared_ptr<Resources*> self_;
  std::shared_ptr<std::atomic<float>> drawingScale_ = std::make_shared<std::atomic<float>>(1.0f);
  std::vector<std::weak_ptr<const Preparation>> preparations_;
  std::unique_ptr<PictureDecoder> decoder_;  // made when the first picture is decoded ahead
};

}  // namespace unveil
