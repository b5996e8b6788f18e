/*
 * Finds the game's files under an ordered list of roots and turns them into texts, pictures and
 * sounds. The loaders try the cache first, then what a held preparation has found, then the disk;
 * pictures are cached by weak pointer and sounds by strong. prepareAhead moves the look-ups and
 * sound decoding to the decoder's workers as a chain of jobs writing into a Preparation, which the
 * frame thread reads only after its future is set. The caches and the set of given warnings belong
 * to the frame thread, so worker code keeps to the roots, the limits and the preparation.
 */
#include "platform/resources/Resources.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioClip.hpp"
#include "platform/log/Log.hpp"
#include "platform/log/Printable.hpp"
#include "platform/resources/FileReader.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/PictureDecoder.hpp"
#include "platform/resources/PictureHeader.hpp"

namespace unveil {

namespace {

// The empty extension comes last, so a path that already names its extension is tried as it stands
// only after the others.
constexpr std::array<std::string_view, 6> kTextExtensions = {".txt", ".csv", ".toml", ".json", ".tsv", ""};
constexpr std::array<std::string_view, 3> kPictureExtensions = {".png", ".jpg", ".jpeg"};
constexpr std::array<std::string_view, 2> kClipExtensions = {".ogg", ".wav"};

}  // namespace

// Pictures get a weak pointer to self_, not `this`, so a late failure report can tell whether the
// object still exists. Copying is deleted, so the address it holds stays right.
Resources::Resources(std::vector<std::string> roots, Log& log, AudioDevice* audio, ResourceLimits limits)
    : roots_(std::move(roots)), log_(log), audio_(audio), limits_(limits), self_(std::make_shared<Resources*>(this)) {}

// Defined here because unique_ptr needs the full PictureDecoder type to destroy it, and the header
// only declares it. decoder_ is the last member, so it is destroyed before the roots and limits
// that its jobs read.
Resources::~Resources() = default;

bool Resources::isSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // A backslash separates folders on Windows, so it could hide a ".." from the '/' split below; a
  // NUL would end the name early once it is passed as a C string.
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The test is <= so that a trailing slash is caught: for "a/" the second round starts at 2, the
  // path's size, finds an empty segment and refuses it.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// Logs nothing and changes no member, so the job in prepareAhead can call it on a worker. The
// roots are the outer loop, so a .jpg in the first root wins over a .png in the second.
// `passedOver` may be null when the caller does not want the names that exist but are not regular
// files.
std::optional<std::string> Resources::search(std::string_view path, std::span<const std::string_view> extensions,
                                             std::vector<std::string>* passedOver) const {
  if (!isSafePath(path)) return std::nullopt;
  for (const std::string& root : roots_) {
    for (std::string_view extension : extensions) {
      std::string candidate = root;
      if (!candidate.empty() && candidate.back() != '/') candidate += '/';
      candidate.append(path).append(extension);
      const FileReader::Status status = FileReader::probeRegular(candidate);
      if (status == FileReader::Status::Read) return candidate;
      if (status == FileReader::Status::NotAFile && passedOver) passedOver->push_back(std::move(candidate));
    }
  }
  return std::nullopt;
}

// search() for the frame thread, with warnings. Names passed over are reported even when a later
// root or extension has the file, since they may explain why an overlay had no effect.
std::optional<std::string> Resources::locate(std::string_view path, std::span<const std::string_view> extensions,
                                             std::string_view kind) {
  if (!isSafePath(path)) {
    warnOnce(kind, path,
             "Resources: refused the " + std::string(kind) + " path \"" + printable(path, 200) +
                 "\" (it must be relative, without \".\" or \"..\" parts)");
    return std::nullopt;
  }
  std::vector<std::string> passedOver;
  auto file = search(path, extensions, &passedOver);
  for (const std::string& other : passedOver) {
    warnOnce("not a file", other, "Resources: " + printable(other) + " is not a file; it is passed over");
  }
  if (!file) warnOnce(kind, path, "Resources: no " + std::string(kind) + " \"" + printable(path, 200) + "\"");
  return file;
}

// Once per kind and path: the same name may be both a missing text and a missing picture.
void Resources::warnOnce(std::string_view kind, std::string_view path, std::string_view message) {
  std::string key = std::string(kind) + ":" + std::string(path);
  // insert() fails for a key already there, which is what makes the warning come once.
  // clearCache() does not empty this set, so a warning is not repeated after it.
  if (!warned_.insert(std::move(key)).second) return;
  // A resource's path and a file's name come from outside: never a control character raw.
  log_.warning(printable(message));
}

std::optional<std::string> Resources::loadText(std::string_view path) {
  std::string problem;
  return loadText(path, problem);
}

std::optional<std::string> Resources::loadText(std::string_view path, std::string& problem) {
  problem.clear();
  auto file = locate(path, kTextExtensions, "text");
  if (!file) return std::nullopt;
  FileReader::Result read = FileReader::read(*file, limits_.maxTextBytes);
  if (!read.ok()) {
    problem = read.problem;
    warnOnce("text", path, "Resources: " + printable(read.problem));
    return std::nullopt;
  }
  // Moved explicitly, since a member of a local is not moved by a plain return and the text may be
  // megabytes long.
  return std::move(read.text);
}

std::optional<std::string> Resources::readText(std::string_view path, std::string& problem) const {
  problem.clear();
  // The comma expression sets `problem` and yields nullopt as the value returned.
  if (!isSafePath(path)) return (problem = "not a path inside the resources", std::nullopt);
  // Through the file system and the standard streams alone: SDL keeps per-thread storage for
  // what a worker thread calls, and never frees it.
  for (const std::string& root : roots_) {
    std::string candidate = root;
    if (!candidate.empty() && candidate.back() != '/') candidate += '/';
    candidate.append(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(candidate, error);
    if (error || !std::filesystem::is_regular_file(status)) continue;  // missing, or a folder: passed over
    const std::uintmax_t size = std::filesystem::file_size(candidate, error);
    // When the size cannot be had, file_size returns the largest value there is, so `error` is
    // tested first to avoid calling the file too large. A file over the limit ends the search: a
    // later root's file of the same name is not used in its place.
    if (!error && size > limits_.maxTextBytes) {
      return (problem = candidate + " is larger than the " + FileReader::describeSize(limits_.maxTextBytes) +
                        " a file may have",
              std::nullopt);
    }
    std::ifstream in(candidate, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length is checked again because the file may have grown since its size was asked.
    if (error || in.bad() || text.size() > limits_.maxTextBytes)
      return (problem = "cannot read " + candidate, std::nullopt);
    return text;
  }
  // `problem` is still empty here, which tells the caller that no root has the file.
  return std::nullopt;
}

// Returns a picture whose header has been checked, without asking for its pixels. `quiet` silences
// every warning of this look-up and does not mark the path as warned about, so a later call that
// is not quiet still reports it.
std::shared_ptr<Picture> Resources::findPicture(std::string_view path, bool quiet) {
  if (auto cached = pictures_.find(path); cached != pictures_.end()) {
    // A broken one is read again: the file may have been mended since.
    if (auto picture = cached->second.lock(); picture && !picture->broken()) return picture;
  }
  // Put into the cache as well, so the path keeps giving this same picture after the preparation
  // is gone, as long as somebody holds the picture.
  if (auto picture = prepared(path)) {
    pictures_.insert_or_assign(std::string(path), picture);
    return picture;
  }
  auto warn = [&](std::string_view message) {
    if (!quiet) warnOnce("picture", path, message);
  };
  std::optional<std::string> file;
  if (quiet)
    file = findFile(path, kPictureExtensions);
  else
    file = locate(path, kPictureExtensions, "picture");
  if (!file) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb");
  if (!rw) {
    warn("Resources: cannot read " + *file + ": " + SDL_GetError());
    return nullptr;
  }
  // The decoder reserves every pixel the header claims before it reads one, and a few bytes of
  // header can claim gigabytes: the size is checked first, and the file is decoded as the format
  // it was checked as.
  const std::optional<PictureHeader> header = PictureHeader::read(rw);
  // Closed before any decoding: the picture is given the file's name, not this reader.
  SDL_RWclose(rw);
  if (!header) {
    warn("Resources: cannot decode the picture " + *file + ": it is not a PNG or JPEG");
    return nullptr;
  }
  if (header->width() > limits_.maxPictureSize || header->height() > limits_.maxPictureSize) {
    warn("Resources: refused the picture " + *file + ": " + std::to_string(header->width()) + "x" +
         std::to_string(header->height()) + " is larger than the " + std::to_string(limits_.maxPictureSize) +
         " pixels a side may have (Build.maxPictureSize)");
    return nullptr;
  }
  auto picture = makePicture(path, std::move(*file), *header);
  // Entries whose pictures are gone are dropped on each new load; otherwise the map would keep one
  // for every path ever shown.
  std::erase_if(pictures_, [](const auto& entry) { return entry.second.expired(); });
  pictures_.insert_or_assign(std::string(path), picture);
  return picture;
}

// Runs on the frame thread and in prepareAhead's job, so it only reads members. The casts to int
// lose nothing, because both callers have refused sides over maxPictureSize, itself an int.
std::shared_ptr<Picture> Resources::makePicture(std::string_view path, std::string file,
                                                const PictureHeader& header) const {
  std::weak_ptr<Resources*> self = self_;
  return Picture::fromFile(
      std::string(path), std::move(file), header.typeName(), static_cast<int>(header.width()),
      static_cast<int>(header.height()),
      [self](const std::string& picturePath, const std::string& problem) {
        // The lock fails once this object is destroyed, so a picture that outlives it fails
        // without a warning.
        if (auto resources = self.lock()) {
          (*resources)->warnOnce("picture", picturePath, "Resources: " + problem);
        }
      },
      drawingScale_);
}

// Made on first use and without a lock, so it is for the frame thread; jobs use the reference that
// prepareAhead took before posting them.
PictureDecoder& Resources::decoder() {
  if (!decoder_) decoder_ = std::make_unique<PictureDecoder>(limits_.pictureWorkers);
  return *decoder_;
}

std::shared_ptr<Picture> Resources::prepared(std::string_view path) {
  std::erase_if(preparations_, [](const auto& p) { return p.expired(); });
  for (const auto& weak : preparations_) {
    auto p = weak.lock();
    // A zero wait asks whether the future is set without blocking. Until it is, the worker may be
    // writing these maps. It is set after the chain's last step, so pictures are not given from
    // here until the sounds are done too.
    if (!p || p->lookedUp_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
    // A broken picture is passed over, so findPicture reads the file again and can warn about it.
    if (auto found = p->pictures_.find(path); found != p->pictures_.end() && !found->second->broken()) {
      return found->second;
    }
  }
  return nullptr;
}

std::shared_ptr<AudioClip> Resources::preparedClip(std::string_view path) {
  std::erase_if(preparations_, [](const auto& p) { return p.expired(); });
  for (const auto& weak : preparations_) {
    auto p = weak.lock();
    if (!p || p->lookedUp_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
    // Only clips that opened are in the map, so a failed one is tried again, and warned about, by
    // loadClip.
    if (auto found = p->clips_.find(path); found != p->clips_.end()) return found->second;
  }
  return nullptr;
}

bool Resources::Preparation::lookedUp() const {
  return lookedUp_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool Resources::Preparation::ready() const {
  // Must come first: shown_ may still be growing on a worker until the look-up is over.
  if (!lookedUp()) return false;
  return std::all_of(shown_.begin(), shown_.end(), [](const auto& p) { return p->ready(); });
}

void Resources::finish(const Preparation& preparation,
                       const std::function<void(const std::shared_ptr<Picture>&)>& decoded) {
  while (!preparation.lookedUp()) {
    // Nothing waiting: the look-up is running on a worker.
    if (!decoder().runOne()) preparation.lookedUp_.wait();
  }
  for (const auto& p : preparation.shown_) {
    p->decode(true);
    // Called whatever decode() came to, so `decoded` must allow for a broken picture.
    if (decoded) decoded(p);
  }
}

bool Resources::workFor(double seconds) {
  using SteadyClock = std::chrono::steady_clock;
  const auto until =
      SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
  // The time is checked after a job, so at least one runs even for 0 seconds. With 4 ms and jobs
  // of 3 ms, the second starts at 3 and ends at 6. True says that the time ran out, not that a job
  // is surely left.
  do {
    if (!decoder().runOne()) return false;
  } while (SteadyClock::now() < until);
  return true;
}

// Posts the chain's next step; its end posts the one after it, and the last one's end sets `done`.
void Resources::runChain(PictureDecoder& workers, const std::shared_ptr<Chain>& chain) {
  // The job holds the chain by shared pointer, which keeps the steps alive until the last one has
  // run. Only one job of a chain is posted at a time, so `next` needs no lock. The chain must have
  // at least one step.
  workers.post([&workers, chain] {
    chain->steps[chain->next++]();
    if (chain->next < chain->steps.size())
      runChain(workers, chain);
    else
      chain->done->set_value();
  });
}

std::shared_ptr<const Resources::Preparation> Resources::prepareAhead(std::vector<std::string> paths,
                                                                      std::vector<std::string> shown,
                                                                      std::vector<std::string> clips) {
  auto preparation = std::make_shared<Preparation>();
  auto done = std::make_shared<std::promise<void>>();
  preparation->lookedUp_ = done->get_future().share();
  // Held weakly here: when the caller lets go, the jobs still run to their end, and then the entry
  // expires and is swept out by the next look-up.
  preparations_.push_back(preparation);
  PictureDecoder& workers = decoder();
  // Only what is thread-safe happens there: the roots and limits are not changed after construction,
  // and the preparation is the jobs' alone until `done` is set. The work is a chain of jobs, each
  // posting the next, so they run one after the other on any worker, and a frame that runs jobs
  // for a slice of its time (the browser's) can stop between two: the look-ups, then each sound.
  // Clips not loaded yet (the cache is the frame thread's): only those go to the worker.
  std::erase_if(clips, [this](const std::string& path) { return clips_.count(path) > 0; });
  auto chain = std::make_shared<Chain>();
  chain->done = std::move(done);
  chain->steps.push_back([this, &workers, preparation, paths = std::move(paths), shown = std::move(shown)] {
    auto lookUp = [&](const std::string& path) -> std::shared_ptr<Picture> {
      // A path in both lists, or twice in one, gives one Picture. The cache in pictures_ is not
      // asked, as it is the frame thread's; findPicture tries it first, so a picture already held
      // stays the one in use.
      if (auto known = preparation->pictures_.find(path); known != preparation->pictures_.end()) return known->second;
      auto file = search(path, kPictureExtensions, nullptr);
      if (!file) return nullptr;
      SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb");
      if (!rw) return nullptr;
      const std::optional<PictureHeader> header = PictureHeader::read(rw);
      SDL_RWclose(rw);
      // The same refusals as in findPicture, but silent: the path is simply left out of the
      // preparation and reported when it is asked for.
      if (!header || header->width() > limits_.maxPictureSize || header->height() > limits_.maxPictureSize)
        return nullptr;
      auto picture = makePicture(path, std::move(*file), *header);
      preparation->pictures_.emplace(path, picture);
      return picture;
    };
    // The shown ones go first, so their decoding can begin while the other headers are still being
    // read.
    for (const std::string& path : shown) {
      auto picture = lookUp(path);
      if (picture &&
          std::find(preparation->shown_.begin(), preparation->shown_.end(), picture) == preparation->shown_.end()) {
        preparation->shown_.push_back(picture);
        workers.decodeAhead(picture);
      }
    }
    for (const std::string& path : paths) lookUp(path);
  });
  // A sound's decoder reads its own file into its own chunk; the device is only asked its format.
  for (std::string& path : clips) {
    chain->steps.push_back([this, preparation, path = std::move(path)] {
      // Skips a path listed twice, so its file is not decoded again.
      if (!audio_ || preparation->clips_.count(path)) return;
      if (auto file = search(path, kClipExtensions, nullptr)) {
        if (auto clip = AudioClip::open(*file, path, *audio_)) preparation->clips_.emplace(path, std::move(clip));
      }
    });
  }
  // Started only now, when all steps are in: from here on the chain belongs to the jobs, and
  // adding to its vector would race with them.
  runChain(workers, chain);
  return preparation;
}

std::shared_ptr<Picture> Resources::loadPicture(std::string_view path) {
  auto picture = findPicture(path, false);
  // Decoded here unless a worker has it under way or done; a broken one has been warned about.
  if (picture && !picture->surface() && picture->broken()) return nullptr;
  return picture;
}

std::shared_ptr<Picture> Resources::pictureWhenShown(std::string_view path) { return findPicture(path, false); }

std::shared_ptr<Picture> Resources::decodeAhead(std::string_view path) {
  auto picture = findPicture(path, true);
  if (picture) decoder().decodeAhead(picture);
  return picture;
}

std::shared_ptr<AudioClip> Resources::loadClip(std::string_view path) {
  if (auto cached = clips_.find(path); cached != clips_.end()) return cached->second;
  if (auto clip = preparedClip(path)) {
    // Kept by strong pointer, so the sound stays loaded after its preparation is dropped.
    clips_.emplace(std::string(path), clip);
    return clip;
  }
  auto file = locate(path, kClipExtensions, "sound");
  if (!file) return nullptr;
  if (!audio_) {
    warnOnce("sound", path, "Resources: no audio device to decode the sound " + *file);
    return nullptr;
  }
  auto clip = AudioClip::open(*file, std::string(path), *audio_);
  if (!clip) {
    warnOnce("sound", path, "Resources: cannot decode the sound " + *file + ": " + SDL_GetError());
    return nullptr;
  }
  clips_.emplace(std::string(path), clip);
  return clip;
}

// Frees the clips nobody else holds. Pictures are held weakly, so this frees none of them, but a
// path then gives a new Picture even if the old one is still in use, unless a held preparation has
// it.
void Resources::clearCache() {
  pictures_.clear();
  clips_.clear();
}

}  // namespace unveil
