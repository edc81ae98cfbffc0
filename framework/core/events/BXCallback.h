#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "framework/core/events/BXEvent.h"
#include "framework/core/text/TypeNames.h"

namespace brevix {

// A messenger listener: called with the event key and up to four arguments.
// BXCallback<> takes none. Copies of a callback are the same listener, which
// is how RemoveListener finds it again.
template <class... A>
class BXCallback {
  static_assert(sizeof...(A) <= 4, "a listener takes at most four arguments");
  static_assert((std::is_same_v<A, std::remove_cvref_t<A>> && ...),
                "name the argument types without const or references (listeners receive const references)");

 public:
  using Function = std::function<void(const BXEvent&, const A&...)>;

  BXCallback() = default;
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, BXCallback> && std::is_invocable_v<F&, const BXEvent&, const A&...>)
      BXCallback(F&& function)  // NOLINT(google-explicit-constructor)
      : function_(std::make_shared<const Function>(std::forward<F>(function))) {}

  void operator()(const BXEvent& event, const A&... arguments) const { (*function_)(event, arguments...); }
  explicit operator bool() const { return function_ != nullptr; }
  friend bool operator==(const BXCallback& a, const BXCallback& b) { return a.function_ == b.function_; }

  // "BXCallback", "BXCallback<int>", "BXCallback<BXTag, int>".
  [[nodiscard]] static std::string SignatureName() {
    if constexpr (sizeof...(A) == 0) {
      return "BXCallback";
    } else {
      std::string name = "BXCallback<";
      bool first = true;
      ((name += (first ? "" : ", ") + TypeName<A>(), first = false), ...);
      return name + ">";
    }
  }

 private:
  std::shared_ptr<const Function> function_;
};

}  // namespace brevix
