#pragma once

#include <string>

struct SDL_RWops;

namespace unveil {

// What a picture file must be before a decoder is given it, and how the decoder reads it.
//
// The PNG decoder behind SDL_image does not hear that its file ended: a read past the end leaves
// its buffer as it was, so a file cut short inside an ancillary chunk (a half-copied picture) has
// it read the same chunk header again and again, warning of a bad CRC each time, for ever. A file
// is therefore walked whole first, and the decoder reads it through a reader that, past the end,
// gives zeros (which no PNG or JPEG decoder takes for more data) as well as a short count.
class PictureFile {
 public:
  // What is wrong with the file from the current position of `rw` (its first byte) to its end, in
  // a few words naming the place ("its tRNS chunk at byte 813 claims 256 bytes, but the file ends
  // at byte 900 (it is cut short or damaged)"); empty when it is whole. A PNG must be a chain of
  // chunks each within the file and matching its CRC, IHDR first, image data, then IEND (bytes
  // after IEND are not read); a JPEG a chain of segments each within the file, its image data,
  // then its end marker. Reads the whole file and leaves `rw` anywhere.
  static std::string damage(SDL_RWops* rw);
  // `rw`, which the returned reader owns (closing it closes `rw`), as a decoder should read it: a
  // read that reaches the end gives what there was, zeros for the rest and the count of whole
  // items read. Null (with `rw` closed) when SDL cannot make the reader.
  static SDL_RWops* forDecoder(SDL_RWops* rw);
};

}  // namespace unveil
