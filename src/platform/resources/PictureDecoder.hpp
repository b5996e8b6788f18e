#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace unveil {

class Picture;

// Worker threads that decode pictures ahead of their first draw, so the frame that shows them
// does not wait for the decoder. A picture nobody holds any more by its turn is passed over.
class PictureDecoder {
 public:
  explicit PictureDecoder(unsigned workers = 2);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  void decodeAhead(const std::shared_ptr<const Picture>& picture);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<const Picture>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace unveil
