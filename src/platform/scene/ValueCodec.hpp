#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/SceneValue.hpp"

namespace unveil {

class AudioClip;
class Picture;
class Resources;

// What decoding may reach. Checking a scene (the content checker, the start-up check) decodes
// with no resources: a clip or picture field is then only checked to be a path.
struct DecodeContext {
  Resources* resources = nullptr;
};

// The names an enum is written with in scene files, in the order of its values:
//   template <> struct EnumNames<TextAnchor> { static constexpr std::string_view names[] = {...}; };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::names;
};

// A resource path written in a scene file, kept as written (a field that holds the path and
// loads the resource itself, such as an image's picture).
struct ResourcePath {
  std::string path;
};

// How one C++ type is written in a scene file. `decode` fills `out` or says what is wrong.
template <class T>
struct ValueCodec;

template <class T>
concept Decodable = requires(const SceneValue& v, T& out, const DecodeContext& c, std::string& e) {
  { ValueCodec<T>::decode(v, out, c, e) } -> std::same_as<bool>;
  { ValueCodec<T>::typeName() } -> std::convertible_to<std::string>;
};

template <>
struct ValueCodec<bool> {
  static std::string typeName() { return "bool"; }
  static bool decode(const SceneValue& v, bool& out, const DecodeContext&, std::string& error) {
    if (!v.isBool()) return (error = "expects true or false, got " + std::string(v.kindName()), false);
    out = v.asBool();
    return true;
  }
};

template <std::integral T>
requires(!std::same_as<T, bool>) struct ValueCodec<T> {
  static std::string typeName() { return "int"; }
  static bool decode(const SceneValue& v, T& out, const DecodeContext&, std::string& error) {
    if (!v.isInt()) return (error = "expects an integer, got " + std::string(v.kindName()), false);
    const std::int64_t n = v.asInt();
    if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        n > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
      error = "value " + std::to_string(n) + " does not fit an integer of this field";
      return false;
    }
    out = static_cast<T>(n);
    return true;
  }
};

template <std::floating_point T>
struct ValueCodec<T> {
  static std::string typeName() { return "float"; }
  static bool decode(const SceneValue& v, T& out, const DecodeContext&, std::string& error) {
    if (!v.isNumber()) return (error = "expects a number, got " + std::string(v.kindName()), false);
    const double d = v.asNumber();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
      return (error = "expects a finite number", false);
    }
    out = static_cast<T>(d);
    return true;
  }
};

template <>
struct ValueCodec<std::string> {
  // A label's text is laid out glyph by glyph, at tens of bytes each: a text of megabytes would
  // cost hundreds of megabytes on screen. Shipped scene texts are under 100 bytes.
  static constexpr size_t kMaxBytes = size_t{64} << 10;
  static std::string typeName() { return "text"; }
  static bool decode(const SceneValue& v, std::string& out, const DecodeContext&, std::string& error) {
    if (!v.isString()) return (error = "expects a text in quotes, got " + std::string(v.kindName()), false);
    if (v.asString().size() > kMaxBytes) {
      return (error = "a text of " + std::to_string(v.asString().size()) + " bytes is longer than the " +
                      std::to_string(kMaxBytes) + " a text may have",
              false);
    }
    out = v.asString();
    return true;
  }
};

template <>
struct ValueCodec<ResourcePath> {
  static std::string typeName() { return "resource path"; }
  static bool decode(const SceneValue& v, ResourcePath& out, const DecodeContext&, std::string& error);
};

template <>
struct ValueCodec<Vec2> {
  static std::string typeName() { return "[x, y]"; }
  static bool decode(const SceneValue& v, Vec2& out, const DecodeContext& c, std::string& error) {
    if (!v.isList() || v.asList().size() != 2) return (error = "expects [x, y]", false);
    return ValueCodec<float>::decode(v.asList()[0], out.x, c, error) &&
           ValueCodec<float>::decode(v.asList()[1], out.y, c, error);
  }
};

// "#RRGGBB" or "#RRGGBBAA".
template <>
struct ValueCodec<Color> {
  static std::string typeName() { return "colour \"#RRGGBB[AA]\""; }
  static bool decode(const SceneValue& v, Color& out, const DecodeContext&, std::string& error);
};

template <NamedEnum E>
struct ValueCodec<E> {
  static std::string typeName() {
    std::string names;
    for (std::string_view n : EnumNames<E>::names) names += (names.empty() ? "" : "|") + std::string(n);
    return names;
  }
  static bool decode(const SceneValue& v, E& out, const DecodeContext&, std::string& error) {
    if (v.isString()) {
      int index = 0;
      for (std::string_view n : EnumNames<E>::names) {
        if (n == v.asString()) {
          out = static_cast<E>(index);
          return true;
        }
        ++index;
      }
    }
    error = "expects one of " + typeName();
    return false;
  }
};

// A clip or a picture: written as its resource path ("" for none); loaded when the scene is.
template <>
struct ValueCodec<std::shared_ptr<AudioClip>> {
  static std::string typeName() { return "audio clip path"; }
  static bool decode(const SceneValue& v, std::shared_ptr<AudioClip>& out, const DecodeContext& c, std::string& error);
};

template <>
struct ValueCodec<std::shared_ptr<Picture>> {
  static std::string typeName() { return "picture path"; }
  static bool decode(const SceneValue& v, std::shared_ptr<Picture>& out, const DecodeContext& c, std::string& error);
};

template <Decodable T>
struct ValueCodec<std::vector<T>> {
  static std::string typeName() { return "[" + ValueCodec<T>::typeName() + ", …]"; }
  static bool decode(const SceneValue& v, std::vector<T>& out, const DecodeContext& c, std::string& error) {
    if (!v.isList()) return (error = "expects a list [ … ], got " + std::string(v.kindName()), false);
    std::vector<T> items(v.asList().size());
    for (size_t i = 0; i < items.size(); ++i) {
      if (!ValueCodec<T>::decode(v.asList()[i], items[i], c, error)) {
        error = "item " + std::to_string(i + 1) + ": " + error;
        return false;
      }
    }
    out = std::move(items);
    return true;
  }
};

// Whether every number in `v` (a number or a list of them) lies in [lo, hi].
bool numbersWithin(const SceneValue& v, double lo, double hi);

// A record written as a table: each key it holds goes into the member of that name; a key that
// names no member is refused, a member not written keeps its value.
//
//   template <> struct ValueCodec<ShopItem> {
//     static bool decode(const SceneValue& v, ShopItem& out, const DecodeContext& c, std::string& e) {
//       return RecordDecoder(v, c, e).member("icon", out.icon).member("playerPrefs", out.playerPrefs).done();
//     }
//   };
class RecordDecoder {
 public:
  RecordDecoder(const SceneValue& v, const DecodeContext& context, std::string& error)
      : value_(v), context_(context), error_(error) {
    if (!v.isTable()) fail("expects a table { key = value, … }, got " + std::string(v.kindName()));
  }

  template <Decodable M>
  RecordDecoder& member(std::string_view key, M& out) {
    known_.push_back(key);
    if (!ok_) return *this;
    if (const SceneValue* item = value_.find(key)) {
      std::string problem;
      if (!ValueCodec<M>::decode(*item, out, context_, problem)) fail(std::string(key) + ": " + problem);
    }
    return *this;
  }
  // A member whose numbers must lie in [lo, hi].
  template <Decodable M>
  RecordDecoder& member(std::string_view key, M& out, double lo, double hi) {
    member(key, out);
    const SceneValue* item = value_.find(key);
    if (ok_ && item && !numbersWithin(*item, lo, hi)) {
      fail(std::string(key) + ": out of range " + SceneValue{lo, 0}.toText() + " .. " + SceneValue{hi, 0}.toText());
    }
    return *this;
  }

  // True when every key was a member and decoded.
  bool done() {
    if (!ok_) return false;
    for (const auto& [key, item] : value_.asTable()) {
      if (std::find(known_.begin(), known_.end(), key) == known_.end()) fail("unknown key " + key);
    }
    return ok_;
  }

 private:
  void fail(std::string problem) {
    if (!ok_) return;
    ok_ = false;
    error_ = std::move(problem);
  }

  const SceneValue& value_;
  const DecodeContext& context_;
  std::string& error_;
  std::vector<std::string_view> known_;
  bool ok_ = true;
};

}  // namespace unveil
