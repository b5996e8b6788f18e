/*
 * Turns scene values into resource paths, colours, clips and pictures, and checks numbers against
 * a range. The three path-based codecs go through decodePath, so they refuse the same texts with
 * the same messages. A failed decode sets `error`, returns false and leaves `out` as it was.
 */
#include "platform/scene/ValueCodec.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/Resources.hpp"

namespace unveil {

namespace {

// The size test comes first, so s[0] exists: "#12AB9F" has 7 characters and passes, "#FFF" has 4
// and fails.
bool isHexColour(const std::string& s) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i) {
    // isxdigit is undefined for negative values, which a plain char can hold.
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

bool decodePath(const SceneValue& v, std::string& out, std::string& error) {
  if (!v.isString()) return (error = "expects a resource path in quotes, got " + std::string(v.kindName()), false);
  // An empty text skips the path check: it stands for no resource.
  if (!v.asString().empty() && !Resources::isSafePath(v.asString())) {
    return (error = "'" + v.asString() + "' is not a resource path (relative, '/'-separated, no '..')", false);
  }
  out = v.asString();
  return true;
}

}  // namespace

bool ValueCodec<ResourcePath>::decode(const SceneValue& v, ResourcePath& out, const DecodeContext&,
                                      std::string& error) {
  return decodePath(v, out.path, error);
}

bool ValueCodec<Color>::decode(const SceneValue& v, Color& out, const DecodeContext&, std::string& error) {
  if (!v.isString() || !isHexColour(v.asString()))
    return (error = "expects a colour \"#RRGGBB\" or \"#RRGGBBAA\"", false);
  out = Color::hex(v.asString());
  return true;
}

bool ValueCodec<std::shared_ptr<AudioClip>>::decode(const SceneValue& v, std::shared_ptr<AudioClip>& out,
                                                    const DecodeContext& c, std::string& error) {
  std::string path;
  if (!decodePath(v, path, error)) return false;
  // With null resources the result is still true, since the path itself was good.
  out = (path.empty() || !c.resources) ? nullptr : c.resources->loadClip(path);
  return true;
}

bool ValueCodec<std::shared_ptr<Picture>>::decode(const SceneValue& v, std::shared_ptr<Picture>& out,
                                                  const DecodeContext& c, std::string& error) {
  std::string path;
  if (!decodePath(v, path, error)) return false;
  // A scene holds many pictures it shows only later, if ever: they are decoded when first drawn.
  out = (path.empty() || !c.resources) ? nullptr : c.resources->pictureWhenShown(path);
  return true;
}

// Both ends are allowed, and lists are searched to any depth: [1, [2, 9]] against 0 .. 5 fails at
// 9. Other kinds of value pass.
bool numbersWithin(const SceneValue& v, double lo, double hi) {
  if (v.isNumber()) return v.asNumber() >= lo && v.asNumber() <= hi;
  if (v.isList()) {
    for (const auto& item : v.asList()) {
      if (!numbersWithin(item, lo, hi)) return false;
    }
  }
  return true;
}

}  // namespace unveil
