#pragma once

#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace unveil {

// Public operations of a component by name, so that scene controls and the automation
// driver's `call Class.Operation ARG...` reach them. A component lists its own:
//
//   bool callOperation(std::string_view op, const OperationArgs& args, std::string& error) override {
//     return operations(op, args, error, {
//         {"LoadGame", bindOperation([this] { LoadGame(); })},
//         {"SelectItem", bindOperation([this](int n) { SelectItem(n); })},
//     });
//   }
using OperationArgs = std::vector<std::string>;
using OperationFn = std::function<bool(const OperationArgs&, std::string& error)>;

namespace detail {

template <class T>
std::optional<T> parseArg(const std::string& text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return text;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
  } else if constexpr (std::is_floating_point_v<T>) {
    try {
      size_t used = 0;
      double v = std::stod(text, &used);
      if (used != text.size()) return std::nullopt;
      return static_cast<T>(v);
    } catch (...) {
      return std::nullopt;
    }
  } else {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
  }
}

template <class F, class... A>
OperationFn bindTyped(F f) {
  return [f](const OperationArgs& args, std::string& error) -> bool {
    if (args.size() != sizeof...(A)) {
      error = "takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
      return false;
    }
    std::tuple<std::optional<std::decay_t<A>>...> parsed;
    bool ok = true;
    size_t i = 0;
    std::apply(
        [&](auto&... slot) {
          ((slot = parseArg<typename std::decay_t<decltype(slot)>::value_type>(args[i]), ok = ok && slot.has_value(),
            ++i),
           ...);
        },
        parsed);
    if (!ok) {
      error = "malformed argument";
      return false;
    }
    std::apply([&](auto&... slot) { f(*slot...); }, parsed);
    return true;
  };
}

template <class F, class R, class C, class... A>
OperationFn bindFrom(F f, R (C::*)(A...) const) {
  return bindTyped<F, A...>(std::move(f));
}

}  // namespace detail

// Wraps a lambda taking int, float, double, bool or std::string arguments.
template <class F>
OperationFn bindOperation(F f) {
  return detail::bindFrom(std::move(f), &F::operator());
}

struct NamedOperation {
  std::string_view name;
  OperationFn fn;
};

// Runs the operation called `op` from the table. False with `error` set when there is none or
// its arguments do not fit.
inline bool operations(std::string_view op, const OperationArgs& args, std::string& error,
                       std::initializer_list<NamedOperation> table) {
  for (const auto& entry : table) {
    if (entry.name == op) return entry.fn(args, error);
  }
  error = "no operation " + std::string(op);
  return false;
}

}  // namespace unveil
