#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct SDL_Thread;

namespace unveil {

class Picture;

// A few worker threads for the pictures' slow part (finding the files, reading their headers,
// decoding), so the frame that shows them does not wait for the disk or the decoder.
class PictureDecoder {
 public:
  // With no workers, jobs run only through runOne.
  explicit PictureDecoder(unsigned workers = 2);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Decodes the picture on a worker; one that nobody holds any more by its turn is passed over.
  void decodeAhead(const std::shared_ptr<const Picture>& picture);
  // Runs `job` on a worker. Jobs still waiting when the decoder is destroyed do not run.
  void post(std::function<void()> job);
  // Runs the oldest waiting job on the calling thread: for a caller that would otherwise wait for
  // it. False when none is waiting.
  bool runOne();

 private:
  void work();
  static int run(void* decoder);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  // SDL's threads: what SDL keeps for a thread (its error text) goes with it.
  std::vector<SDL_Thread*> threads_;
  unsigned workers_;
};

}  // namespace unveil
