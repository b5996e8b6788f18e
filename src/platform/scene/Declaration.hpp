#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Operations.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/core/SingleInstance.hpp"
#include "platform/scene/ValueCodec.hpp"

namespace unveil {

class World;

// What a component class shows to scene files, `--set`, the driver's `call`, button bindings and
// the content checker: its scene fields, its references to other objects and components, the
// calls it makes when something happens (a button's press), and its operations by name. Each
// class writes it once, in its static `declare`, next to the class:
//
//   void GameController::declare(Declaration<GameController>& d) {
//     d.field(UNVEIL_MEMBER(FirstLoginIP)).range(0, 1000000);
//     d.ref(UNVEIL_MEMBER(MenuCanvas));
//     d.op(UNVEIL_MEMBER(LoadGame));
//   }
//
// A field's default is the member's own initial value: it is written nowhere else.
struct FieldDeclaration {
  std::string name;
  std::string type;
  std::optional<std::pair<double, double>> range;
  // Checks a value without a component (content checker, start-up check).
  std::function<bool(const SceneValue&, std::string& error)> check;
  std::function<bool(Component&, const SceneValue&, const DecodeContext&, std::string& error)> apply;
};

struct ReferenceDeclaration {
  std::string name;
  // The class of component the reference points at; empty for a screen object.
  std::string targetClass;
  bool list = false;
  // The component of `targetClass` on `object` (or the object itself), or null.
  std::function<Trackable*(ScreenObject& object)> pick;
  // `targets` are the picked ones, in the order written.
  std::function<void(Component&, const std::vector<Trackable*>& targets)> assign;
};

// A list of calls written in the scene (a button's `onClick`); the loader hands the component
// one action per call, already bound to its target and arguments.
struct CallsDeclaration {
  std::string name;
  std::function<void(Component&, std::vector<std::function<void()>>)> assign;
};

struct OperationDeclaration {
  std::string name;
  std::vector<std::string> argTypes;
  // Checks the arguments' count and form (without a component).
  std::function<bool(const OperationArgs&, std::string& error)> check;
  std::function<bool(Component&, const OperationArgs&, std::string& error)> call;
};

struct ClassDeclaration {
  std::string name;
  std::function<Component&(ScreenObject&)> addTo;
  // Whether a component is of this class (or one derived from it).
  std::function<bool(const Component&)> isInstance;
  // A component of this class not placed on any object, to ask isInstance of others.
  std::function<std::unique_ptr<Component>()> probe;
  std::vector<FieldDeclaration> fields;
  std::vector<ReferenceDeclaration> references;
  std::vector<CallsDeclaration> calls;
  std::vector<OperationDeclaration> operations;
  InstanceRule instanceRule = InstanceRule::None;
  // For a FoundOrCreated class: its one instance, found or made (null once it is quitting).
  std::function<Component*(World&)> singleInstance;

  const FieldDeclaration* field(std::string_view n) const { return findNamed(fields, n); }
  const ReferenceDeclaration* reference(std::string_view n) const { return findNamed(references, n); }
  const CallsDeclaration* callList(std::string_view n) const { return findNamed(calls, n); }
  const OperationDeclaration* operation(std::string_view n) const { return findNamed(operations, n); }
  // Whether `n` names any member a scene file may set.
  bool declares(std::string_view n) const { return field(n) || reference(n) || callList(n); }

 private:
  template <class V>
  static const typename V::value_type* findNamed(const V& items, std::string_view n) {
    for (const auto& item : items) {
      if (item.name == n) return &item;
    }
    return nullptr;
  }
};

namespace detail {

ScreenObject* findObjectForCall(Component& self, const std::string& path);

template <class T>
std::string argTypeName() {
  if constexpr (std::is_same_v<T, std::string>)
    return "text";
  else if constexpr (std::is_same_v<T, bool>)
    return "bool";
  else if constexpr (std::is_floating_point_v<T>)
    return "float";
  else if constexpr (std::is_same_v<T, ScreenObject*>)
    return "object path";
  else
    return "int";
}

template <class... A>
std::string describeArgs() {
  std::string out;
  ((out += (out.empty() ? "" : ", ") + argTypeName<std::decay_t<A>>()), ...);
  return out.empty() ? "none" : out;
}

// Operation arguments come as words; an object argument is a path, found when the call runs.
template <class T>
std::optional<T> parseCallArg(Component* self, const std::string& text) {
  if constexpr (std::is_same_v<T, ScreenObject*>) {
    if (!self) return text.empty() ? std::nullopt : std::optional<ScreenObject*>(nullptr);
    ScreenObject* found = findObjectForCall(*self, text);
    return found ? std::optional<ScreenObject*>(found) : std::nullopt;
  } else {
    return parseArg<T>(text);
  }
}

template <class C, class Fn, class... A>
OperationDeclaration makeOperation(std::string name, Fn fn) {
  OperationDeclaration op;
  op.name = std::move(name);
  op.argTypes = {argTypeName<std::decay_t<A>>()...};
  auto parseAll = [](Component* self, const OperationArgs& args, std::string& error,
                     std::tuple<std::optional<std::decay_t<A>>...>& parsed) {
    if (args.size() != sizeof...(A)) {
      error = "takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
      return false;
    }
    bool ok = true;
    size_t i = 0;
    std::apply(
        [&](auto&... slot) {
          ((ok = ok &&
                 (slot = parseCallArg<typename std::decay_t<decltype(slot)>::value_type>(self, args[i])).has_value(),
            ++i),
           ...);
        },
        parsed);
    if (!ok) error = "argument does not fit (" + describeArgs<A...>() + ")";
    return ok;
  };
  op.check = [parseAll](const OperationArgs& args, std::string& error) {
    std::tuple<std::optional<std::decay_t<A>>...> parsed;
    return parseAll(nullptr, args, error, parsed);
  };
  op.call = [parseAll, fn](Component& c, const OperationArgs& args, std::string& error) {
    std::tuple<std::optional<std::decay_t<A>>...> parsed;
    if (!parseAll(&c, args, error, parsed)) return false;
    C& self = static_cast<C&>(c);
    std::apply(
        [&](auto&... slot) {
          using Result = decltype(fn(self, *slot...));
          if constexpr (std::is_same_v<Result, Routine>) {
            self.startRoutine(fn(self, *slot...));
          } else if constexpr (std::is_same_v<Result, std::string>) {
            error = fn(self, *slot...);  // a text names what went wrong
          } else {
            fn(self, *slot...);
          }
        },
        parsed);
    return error.empty();
  };
  return op;
}

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class M>
std::string classNameOf() {
  // A screen object, or a base class such as Component (any component), names no class.
  if constexpr (!std::is_same_v<M, ScreenObject> && requires { M::kTypeName; })
    return M::kTypeName;
  else
    return "";
}

template <class M>
Trackable* pickTarget(ScreenObject& o) {
  if constexpr (std::is_same_v<M, ScreenObject>)
    return &o;
  else
    return o.get<M>();
}

}  // namespace detail

template <class T>
class Declaration {
 public:
  explicit Declaration(ClassDeclaration& out) : out_(out) {}

  class FieldHandle {
   public:
    explicit FieldHandle(FieldDeclaration& f) : f_(f) {}
    // Numbers outside [lo, hi] are refused (each item of a list of numbers too).
    FieldHandle& range(double lo, double hi) {
      f_.range = {lo, hi};
      wrapRange();
      return *this;
    }

   private:
    void wrapRange() {
      auto lo = f_.range->first, hi = f_.range->second;
      auto inRange = [lo, hi](const SceneValue& v, std::string& error) {
        if (numbersWithin(v, lo, hi)) return true;
        error = "out of range " + SceneValue{lo, 0}.toText() + " .. " + SceneValue{hi, 0}.toText();
        return false;
      };
      f_.check = [check = f_.check, inRange](const SceneValue& v, std::string& e) {
        return check(v, e) && inRange(v, e);
      };
      f_.apply = [apply = f_.apply, inRange](Component& c, const SceneValue& v, const DecodeContext& ctx,
                                             std::string& e) { return inRange(v, e) && apply(c, v, ctx, e); };
    }
    FieldDeclaration& f_;
  };

  // A scene field stored in a member.
  template <class M>
  FieldHandle field(std::string name, M T::*member) {
    static_assert(Decodable<M>, "no ValueCodec for this field's type");
    return add(std::move(name), [member](T& self, M value) { self.*member = std::move(value); });
  }

  // A scene field set through a setter (`setFontSize(int)`).
  template <class V, class R, class B>
  requires std::is_base_of_v<B, T> FieldHandle property(std::string name, R (B::*set)(V)) {
    using M = std::decay_t<V>;
    static_assert(Decodable<M>, "no ValueCodec for this property's type");
    return add(std::move(name), [set](T& self, M value) { (self.*set)(std::move(value)); });
  }
  // A scene field set by a function of the class (`[](Image& i, ResourcePath p) { … }`).
  template <class M, class Fn>
  FieldHandle setter(std::string name, Fn fn) {
    static_assert(Decodable<M>, "no ValueCodec for this field's type");
    return add(std::move(name), [fn](T& self, M value) { fn(self, std::move(value)); });
  }

  // A reference by object path to an object, or to the component of R on it.
  template <class R>
  void ref(std::string name, Ref<R> T::*member) {
    ReferenceDeclaration r = reference<R>(std::move(name));
    r.assign = [member](Component& c, const std::vector<Trackable*>& targets) {
      static_cast<T&>(c).*member = targets.empty() ? Ref<R>() : Ref<R>(static_cast<R*>(targets.front()));
    };
    out_.references.push_back(std::move(r));
  }
  template <class R>
  void ref(std::string name, std::vector<Ref<R>> T::*member) {
    ReferenceDeclaration r = reference<R>(std::move(name));
    r.list = true;
    r.assign = [member](Component& c, const std::vector<Trackable*>& targets) {
      auto& list = static_cast<T&>(c).*member;
      list.clear();
      for (Trackable* t : targets) list.emplace_back(static_cast<R*>(t));
    };
    out_.references.push_back(std::move(r));
  }

  // A reference handed to a function of the class (`[](InputField& f, Text* t) { … }`).
  template <class R, class Fn>
  void refSetter(std::string name, Fn fn) {
    ReferenceDeclaration r = reference<R>(std::move(name));
    r.assign = [fn](Component& c, const std::vector<Trackable*>& targets) {
      fn(static_cast<T&>(c), targets.empty() ? nullptr : static_cast<R*>(targets.front()));
    };
    out_.references.push_back(std::move(r));
  }

  // A list of calls the component makes (a button's presses), each handed to `add` as an action
  // (`[](Button& b, std::function<void()> a) { b.addListener(std::move(a)); }`).
  template <class Fn>
  void calls(std::string name, Fn add) {
    out_.calls.push_back({std::move(name), [add](Component& c, std::vector<std::function<void()>> actions) {
                            for (auto& a : actions) add(static_cast<T&>(c), std::move(a));
                          }});
  }

  // An operation: a member function, or a function taking the component first. Arguments may
  // be int, float, bool, text or an object (ScreenObject*, written as its path); an operation
  // that returns a routine starts it on the component, one that returns a text reports it as
  // what went wrong (empty: it ran).
  template <class R, class... A>
  void op(std::string name, R (T::*fn)(A...)) {
    out_.operations.push_back(
        detail::makeOperation<T, decltype(memberCaller(fn)), A...>(std::move(name), memberCaller(fn)));
  }
  template <class Fn>
  void op(std::string name, Fn fn) {
    addLambda(std::move(name), std::move(fn), &Fn::operator());
  }

 private:
  template <class R, class... A>
  static auto memberCaller(R (T::*fn)(A...)) {
    return [fn](T& self, A... args) -> R { return (self.*fn)(std::forward<A>(args)...); };
  }
  template <class Fn, class R, class L, class Self, class... A>
  void addLambda(std::string name, Fn fn, R (L::*)(Self, A...) const) {
    out_.operations.push_back(detail::makeOperation<T, Fn, A...>(std::move(name), std::move(fn)));
  }

  template <class M, class Store>
  FieldHandle add(std::string name, Store store) {
    FieldDeclaration f;
    f.name = std::move(name);
    f.type = ValueCodec<M>::typeName();
    f.check = [](const SceneValue& v, std::string& error) {
      M probe{};
      return ValueCodec<M>::decode(v, probe, DecodeContext{}, error);
    };
    f.apply = [store](Component& c, const SceneValue& v, const DecodeContext& ctx, std::string& error) {
      M value{};
      if (!ValueCodec<M>::decode(v, value, ctx, error)) return false;
      store(static_cast<T&>(c), std::move(value));
      return true;
    };
    out_.fields.push_back(std::move(f));
    return FieldHandle(out_.fields.back());
  }
  template <class Fn>
  FieldHandle add(std::string name, Fn store) {
    return addDeduced(std::move(name), std::move(store), &Fn::operator());
  }
  template <class Fn, class R, class L, class Self, class M>
  FieldHandle addDeduced(std::string name, Fn store, R (L::*)(Self, M) const) {
    return add<std::decay_t<M>, Fn>(std::move(name), std::move(store));
  }

  template <class R>
  ReferenceDeclaration reference(std::string name) {
    ReferenceDeclaration r;
    r.name = std::move(name);
    r.targetClass = detail::classNameOf<R>();
    r.pick = [](ScreenObject& o) { return detail::pickTarget<R>(o); };
    return r;
  }

  ClassDeclaration& out_;
};

// `UNVEIL_MEMBER(FirstLoginIP)` is `"FirstLoginIP", &Self::FirstLoginIP`: the name a scene file
// uses is the member's own.
#define UNVEIL_MEMBER(member) #member, &Self::member

}  // namespace unveil
