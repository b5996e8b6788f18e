#include "platform/resources/PictureDecoder.hpp"

#include "platform/resources/Picture.hpp"

namespace unveil {

PictureDecoder::PictureDecoder(unsigned workers) {
  // Started on the first picture: a run that never decodes ahead (headless, nothing drawn) starts none.
  threads_.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) threads_.emplace_back();
}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) {
    if (t.joinable()) t.join();
  }
}

void PictureDecoder::decodeAhead(const std::shared_ptr<const Picture>& picture) {
  if (!picture || picture->ready()) return;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(picture);
    // One more worker for each picture asked for, up to the few there are.
    for (std::thread& t : threads_) {
      if (!t.joinable()) {
        t = std::thread([this] { work(); });
        break;
      }
    }
  }
  wake_.notify_one();
}

void PictureDecoder::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::shared_ptr<const Picture> picture = queue_.front().lock();
    queue_.pop_front();
    if (!picture) continue;
    lock.unlock();
    picture->decode();
    picture.reset();
    lock.lock();
  }
}

}  // namespace unveil
