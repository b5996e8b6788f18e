#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace unveil {

// What a caller (a test, the automation driver) asked to see of a stream of records: the newest
// `limit` of them, and how many older ones were let go before anyone read them. With no limit
// set nothing is kept, so a game played for hours holds no record of what it logged or played.
template <typename T>
class CaptureBuffer {
 public:
  explicit CaptureBuffer(size_t limit = 0) : limit_(limit) {}

  // 0 stops capturing and forgets what was kept.
  void setLimit(size_t limit) {
    limit_ = limit;
    while (items_.size() > limit_) dropFront();
    if (limit_ == 0) {
      taken_ = 0;
      dropped_ = 0;
    }
  }
  size_t limit() const { return limit_; }

  void push(T item) {
    if (limit_ == 0) return;
    if (items_.size() == limit_) dropFront();
    items_.push_back(std::move(item));
  }

  // The records since the last take; `dropped`, when given, is told how many records of that
  // stretch were let go unread.
  std::vector<T> take(size_t* dropped = nullptr) {
    std::vector<T> out(items_.begin() + static_cast<std::ptrdiff_t>(taken_), items_.end());
    taken_ = items_.size();
    if (dropped) *dropped = dropped_;
    dropped_ = 0;
    return out;
  }
  // Every record still kept, taken or not.
  std::vector<T> all() const { return std::vector<T>(items_.begin(), items_.end()); }
  const std::deque<T>& items() const { return items_; }

 private:
  void dropFront() {
    items_.pop_front();
    if (taken_ > 0)
      --taken_;
    else
      ++dropped_;
  }

  size_t limit_;
  std::deque<T> items_;
  size_t taken_ = 0;    // items_[0, taken_) were taken already
  size_t dropped_ = 0;  // let go before they were taken
};

}  // namespace unveil
