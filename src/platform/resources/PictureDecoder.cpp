#include "platform/resources/PictureDecoder.hpp"

#include <SDL.h>

#include "platform/resources/Picture.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/resources/BrowserPictures.hpp"
#endif

namespace unveil {

PictureDecoder::PictureDecoder(unsigned workers) : workers_(workers) {
  // Started with the first job, one more with each job while there are fewer than `workers`.
  threads_.reserve(workers);
}

PictureDecoder::~PictureDecoder() {
#ifdef __EMSCRIPTEN__
  forgetBrowserDecodes(*this);
#endif
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (SDL_Thread* t : threads_) SDL_WaitThread(t, nullptr);
}

void PictureDecoder::decodeAhead(const std::shared_ptr<const Picture>& picture) {
  if (!picture || picture->ready()) return;
#ifdef __EMSCRIPTEN__
  // On the page the jobs run in slices of the frames' time: a JPEG is decoded by the browser off
  // the page's thread; otherwise the decode and the conversion for drawing are two jobs, so that
  // one frame does not take both.
  if (!decodeInBrowser(*this, picture)) decodeInTwoJobs(*this, picture);
#else
  post([weak = std::weak_ptr<const Picture>(picture)] {
    if (auto p = weak.lock()) p->decode(true);
  });
#endif
}

void PictureDecoder::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    if (threads_.size() < workers_) {
      // When SDL cannot start a thread the job stays queued, and the next post tries again.
      if (SDL_Thread* t = SDL_CreateThread(&PictureDecoder::run, "pictures", this)) threads_.push_back(t);
    }
  }
  wake_.notify_one();
}

bool PictureDecoder::runOne() {
  std::function<void()> job;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return false;
    job = std::move(queue_.front());
    queue_.pop_front();
  }
  job();
  return true;
}

int PictureDecoder::run(void* decoder) {
  static_cast<PictureDecoder*>(decoder)->work();
  return 0;
}

void PictureDecoder::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::function<void()> job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    job();
    job = nullptr;  // what it held goes off the lock
    lock.lock();
  }
}

}  // namespace unveil
