#pragma once

#include <memory>

namespace unveil {

class Picture;
class PictureDecoder;

// In the browser: an opaque picture (a JPEG, a PNG without transparency) decoded ahead by the
// browser's own decoder, off the page's thread, into RGBA32; its pixels are then copied in bands,
// a job of `jobs` each, so no frame takes the whole picture. False when the browser cannot or the
// picture has transparency (the game's own decoder takes it then). A file the browser
// refuses, or reads to another size, goes to the game's own decoder, which says why.
bool decodeInBrowser(PictureDecoder& jobs, const std::shared_ptr<const Picture>& picture);
// The game's own decoder on the page: the decode and the conversion for drawing as two jobs of
// `jobs`, so that one frame does not take both.
void decodeInTwoJobs(PictureDecoder& jobs, const std::weak_ptr<const Picture>& picture);
// The decoder goes: what the browser still decodes for it is dropped when it arrives.
void forgetBrowserDecodes(const PictureDecoder& jobs);

}  // namespace unveil
