#pragma once

#include <cstddef>
#include <vector>

#include "Problem.hpp"
#include "ResourceFolder.hpp"

namespace unveil::content {

// Every picture file in the resource folder (.png, .jpg, .jpeg at any depth), checked as the game
// loads one: a PNG or JPEG header, no side over the size limit, the whole file sound (not cut
// short, no chunk or segment past its end, every PNG chunk matching its CRC), and a decode of
// exactly the header's size. What the game would show as the image's plain colour is a problem.
class PictureFileRules {
 public:
  explicit PictureFileRules(const ResourceFolder& folder);

  std::vector<Problem> check();
  std::size_t checkedCount() const { return checked_; }

 private:
  const ResourceFolder& folder_;
  std::size_t checked_ = 0;
};

}  // namespace unveil::content
