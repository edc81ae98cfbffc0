#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/TypeRegistry.h"

namespace platform {

// Token left by a registration; its only job is to make the registration a
// static initialiser that runs when the module loads.
struct Registered {};

namespace detail {
// A result that is a task to let run on: written as a concept so that a void
// result is simply not one (a requires-expression over a void parameter is
// refused by some compilers).
template <class R>
concept ForgettableResult = requires(R& result) {
  result.Forget();
};
}  // namespace detail

// Describes one class to the registry. Written once, beside the class, as the
// initialiser of a private static member so that private fields can be named:
//
//   const platform::Registered Foo::registration_ =
//       platform::Reflect<Foo>("Foo").Base<Behaviour>().Field("speed", &Foo::speed_).Register();
template <class C>
class Reflect {
 public:
  explicit Reflect(std::string name) {
    info_.name = std::move(name);
    info_.id = TypeOf<C>();
    info_.isAbstract = std::is_abstract_v<C>;
    if constexpr (std::is_base_of_v<Object, C>) {
      info_.fromObject = [](Object& object) -> void* { return dynamic_cast<C*>(&object); };
      if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
        info_.create = [] { return std::unique_ptr<Object>(std::make_unique<C>()); };
      }
    } else if constexpr (!std::is_abstract_v<C>) {
      if constexpr (std::is_default_constructible_v<C>) {
        info_.makeRecord = [] { return std::shared_ptr<void>(std::make_shared<C>()); };
      }
      if constexpr (std::is_copy_constructible_v<C>) {
        info_.copyRecord = [](const void* record) {
          return std::shared_ptr<void>(std::make_shared<C>(*static_cast<const C*>(record)));
        };
      }
    }
  }

  template <class B>
  Reflect& Base() {
    static_assert(std::is_base_of_v<B, C>, "not a base of the class");
    info_.bases.push_back({TypeOf<B>(), [](void* self) -> void* { return static_cast<B*>(static_cast<C*>(self)); }});
    return *this;
  }

  // An authored field: read from files, copied by clones.
  template <class F>
  Reflect& Field(std::string name, F C::*member) {
    return AddField(std::move(name), member, MemberUse::Authored);
  }

  // A field the container fills: a non-owning pointer to the bound object.
  template <class T>
  Reflect& Inject(std::string name, T* C::*member) {
    return AddField(std::move(name), member, MemberUse::Injected);
  }

  template <class T>
  Reflect& InjectProperty(std::string name, void (C::*setter)(T*)) {
    PropertyInfo property;
    property.name = std::move(name);
    property.type = TypeOf<std::remove_cv_t<T>>();
    property.set = [setter](void* self, Object* value) {
      (static_cast<C*>(self)->*setter)(detail::FromObject<std::remove_cv_t<T>>(value));
    };
    info_.properties.push_back(std::move(property));
    return *this;
  }

  template <class R, class... A>
  Reflect& InjectMethod(std::string name, R (C::*method)(A*...)) {
    MethodInfo info;
    info.name = std::move(name);
    info.parameters = {TypeOf<std::remove_cv_t<A>>()...};
    info.invoke = [method](void* self, std::span<Object* const> arguments) {
      Call(static_cast<C*>(self), method, arguments, std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(info));
    return *this;
  }

  Registered Register() {
    TypeRegistry::Instance().Add(std::move(info_));
    return {};
  }

 private:
  template <class F>
  Reflect& AddField(std::string name, F C::*member, MemberUse use) {
    FieldInfo field;
    field.name = std::move(name);
    field.shape = &ShapeOf<F>();
    field.use = use;
    field.address = [member](void* self) -> void* { return &(static_cast<C*>(self)->*member); };
    info_.fields.push_back(std::move(field));
    return *this;
  }

  template <class R, class... A, std::size_t... I>
  static void Call(C* self, R (C::*method)(A*...), std::span<Object* const> arguments, std::index_sequence<I...>) {
    if constexpr (detail::ForgettableResult<R>) {
      // An asynchronous method (a Task): an error before its first wait reaches the caller,
      // later ones go to the main loop's report.
      (self->*method)(detail::FromObject<std::remove_cv_t<A>>(I < arguments.size() ? arguments[I] : nullptr)...)
          .Forget();
    } else {
      (self->*method)(detail::FromObject<std::remove_cv_t<A>>(I < arguments.size() ? arguments[I] : nullptr)...);
    }
  }

  ClassInfo info_;
};

}  // namespace platform
