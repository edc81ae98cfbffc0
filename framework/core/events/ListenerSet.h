#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/core/events/BXCallback.h"
#include "framework/core/events/RegisteredUpcast.h"

// The type-erased machinery behind the messenger's typed operations. A
// broadcast hands over its arguments with their static types; the listener
// list, which knows its own argument types, takes each one exactly or, for a
// pointer or class argument, as a base class or interface of the broadcast
// type, following the bases the classes registered.
namespace brevix::events_detail {

struct EventArgument {
  const std::type_info* type = nullptr;  // static type of the broadcast argument
  const void* address = nullptr;
  bool isPointer = false;
  // The class a pointer points to, or the class of a class argument.
  const std::type_info* objectClass = nullptr;
  // A pointer to a const object, which never reaches a listener that may change it.
  bool isConstObject = false;
  // The object a pointer argument points to (null for a null pointer), or the argument itself.
  const void* (*object)(const void* address) = nullptr;
};

template <class B>
EventArgument Erase(const B& argument) {
  EventArgument erased{&typeid(B), &argument, std::is_pointer_v<B>};
  if constexpr (std::is_pointer_v<B>) {
    using Pointee = std::remove_pointer_t<B>;
    if constexpr (std::is_class_v<Pointee>) {
      erased.objectClass = &typeid(std::remove_cv_t<Pointee>);
      erased.isConstObject = std::is_const_v<Pointee>;
      erased.object = [](const void* address) -> const void* { return *static_cast<const B*>(address); };
    }
  } else if constexpr (std::is_class_v<B>) {
    erased.objectClass = &typeid(B);
    erased.object = [](const void* address) { return address; };
  }
  return erased;
}

// Reads one broadcast argument as the listener's parameter type L.
template <class L>
class ArgumentReader {
 public:
  bool Read(const EventArgument& argument) {
    if (argument.isPointer != std::is_pointer_v<L>) return false;
    if (*argument.type == typeid(L)) {
      if constexpr (std::is_pointer_v<L>) {
        slot_ = *static_cast<const L*>(argument.address);
      } else {
        slot_ = static_cast<const L*>(argument.address);
      }
      return true;
    }
    if constexpr (std::is_class_v<Target>) {
      if (argument.object == nullptr) return false;
      if (argument.isConstObject && !std::is_const_v<Target>) return false;
      const platform::TypeId from(*argument.objectClass);
      const platform::TypeId to(typeid(std::remove_cv_t<Target>));
      if (!IsRegisteredBase(from, to)) return false;
      const void* object = argument.object(argument.address);
      if (object == nullptr) {
        slot_ = nullptr;
        return true;
      }
      const void* base = RegisteredUpcast(object, from, to);
      if (base == nullptr) return false;
      slot_ = static_cast<Slot>(const_cast<void*>(base));
      return true;
    }
    return false;
  }

  [[nodiscard]] const L& Get() const {
    if constexpr (std::is_pointer_v<L>) {
      return slot_;
    } else {
      return *slot_;
    }
  }

 private:
  // The class a pointer parameter points to, or the class parameter itself.
  using Target = std::conditional_t<std::is_pointer_v<L>, std::remove_pointer_t<L>, const L>;
  using Slot = std::conditional_t<std::is_pointer_v<L>, L, const L*>;
  Slot slot_{};
};

// The listeners of one event: all of one callback type. Immutable once
// built; a change makes a new set, so a broadcast walks the set it started with.
class ListenerSet {
 public:
  virtual ~ListenerSet() = default;
  [[nodiscard]] virtual std::type_index Signature() const = 0;
  [[nodiscard]] virtual std::string SignatureName() const = 0;
  [[nodiscard]] virtual std::size_t Count() const = 0;
  // Calls every listener in order; false, with nobody called, when they cannot take the arguments.
  virtual bool Dispatch(const BXEvent& event, std::span<const EventArgument> arguments) const = 0;
};

template <class... A>
class TypedListenerSet final : public ListenerSet {
 public:
  explicit TypedListenerSet(std::vector<BXCallback<A...>> callbacks) : callbacks_(std::move(callbacks)) {}

  [[nodiscard]] std::type_index Signature() const override { return typeid(BXCallback<A...>); }
  [[nodiscard]] std::string SignatureName() const override { return BXCallback<A...>::SignatureName(); }
  [[nodiscard]] std::size_t Count() const override { return callbacks_.size(); }
  [[nodiscard]] const std::vector<BXCallback<A...>>& Callbacks() const { return callbacks_; }

  bool Dispatch(const BXEvent& event, std::span<const EventArgument> arguments) const override {
    if (arguments.size() != sizeof...(A)) return false;
    return DispatchWith(event, arguments, std::index_sequence_for<A...>{});
  }

 private:
  template <std::size_t... I>
  bool DispatchWith(const BXEvent& event, [[maybe_unused]] std::span<const EventArgument> arguments,
                    std::index_sequence<I...>) const {
    std::tuple<ArgumentReader<A>...> readers;
    if (!(std::get<I>(readers).Read(arguments[I]) && ...)) return false;
    for (const BXCallback<A...>& callback : callbacks_) callback(event, std::get<I>(readers).Get()...);
    return true;
  }

  std::vector<BXCallback<A...>> callbacks_;
};

// One listener to add or remove, with its callback type.
class ListenerChange {
 public:
  virtual ~ListenerChange() = default;
  [[nodiscard]] virtual std::type_index Signature() const = 0;
  [[nodiscard]] virtual std::string SignatureName() const = 0;
  // `current` (of this change's type, or null) with the listener appended.
  [[nodiscard]] virtual std::shared_ptr<const ListenerSet> Added(const ListenerSet* current) const = 0;
  // `current` (of this change's type) without the listener's last occurrence:
  // `current` itself when the listener is not in it, null when none is left.
  [[nodiscard]] virtual std::shared_ptr<const ListenerSet> Removed(
      const std::shared_ptr<const ListenerSet>& current) const = 0;
  [[nodiscard]] virtual std::unique_ptr<ListenerChange> Clone() const = 0;
};

template <class... A>
class TypedListenerChange final : public ListenerChange {
 public:
  explicit TypedListenerChange(BXCallback<A...> callback) : callback_(std::move(callback)) {}

  [[nodiscard]] std::type_index Signature() const override { return typeid(BXCallback<A...>); }
  [[nodiscard]] std::string SignatureName() const override { return BXCallback<A...>::SignatureName(); }

  [[nodiscard]] std::shared_ptr<const ListenerSet> Added(const ListenerSet* current) const override {
    std::vector<BXCallback<A...>> callbacks;
    if (current != nullptr) callbacks = static_cast<const TypedListenerSet<A...>&>(*current).Callbacks();
    callbacks.push_back(callback_);
    return std::make_shared<const TypedListenerSet<A...>>(std::move(callbacks));
  }

  [[nodiscard]] std::shared_ptr<const ListenerSet> Removed(
      const std::shared_ptr<const ListenerSet>& current) const override {
    std::vector<BXCallback<A...>> callbacks = static_cast<const TypedListenerSet<A...>&>(*current).Callbacks();
    auto last = std::find(callbacks.rbegin(), callbacks.rend(), callback_);
    if (last == callbacks.rend()) return current;
    callbacks.erase(std::next(last).base());
    if (callbacks.empty()) return nullptr;
    return std::make_shared<const TypedListenerSet<A...>>(std::move(callbacks));
  }

  [[nodiscard]] std::unique_ptr<ListenerChange> Clone() const override {
    return std::make_unique<TypedListenerChange>(callback_);
  }

 private:
  BXCallback<A...> callback_;
};

}  // namespace brevix::events_detail
