#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace brevix {

// A format text that does not fit its arguments, or a format the helper does not know.
class FormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

template <class T>
concept HasToString = requires(const T& value) {
  { value.ToString() } -> std::convertible_to<std::string>;
};

// One argument of a composite format. Numbers keep their kind because the
// kind decides the precision used by custom formats (7 digits for float, 15
// for double, every digit for integers).
class FormatArgument {
 public:
  using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string>;

  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
      FormatArgument(T value) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_signed_v<T>) {
      value_ = static_cast<std::int64_t>(value);
    } else {
      value_ = static_cast<std::uint64_t>(value);
    }
  }
  template <class T>
  requires std::same_as<T, bool> FormatArgument(T value)
      : value_(static_cast<bool>(value)) {}                      // NOLINT(google-explicit-constructor)
  FormatArgument(float value) : value_(value) {}                 // NOLINT(google-explicit-constructor)
  FormatArgument(double value) : value_(value) {}                // NOLINT(google-explicit-constructor)
  FormatArgument(char value) : value_(std::string(1, value)) {}  // NOLINT(google-explicit-constructor)
  FormatArgument(const char* text) : value_(std::string(text != nullptr ? text : "")) {}  // NOLINT
  FormatArgument(std::string_view text) : value_(std::string(text)) {}                    // NOLINT
  FormatArgument(std::string text) : value_(std::move(text)) {}                           // NOLINT
  template <HasToString T>
  FormatArgument(const T& value) : value_(std::string(value.ToString())) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] const Value& Get() const { return value_; }

 private:
  Value value_;
};

template <class T>
concept FormatArgumentLike = std::constructible_from<FormatArgument, const T&>;

// Composite formatting with the invariant culture: "{index[,alignment][:format]}"
// items, "{{" and "}}" for literal braces. Numbers take the standard formats
// F, N, D, E and G (with an optional precision) and custom formats built from
// 0 # . , % and literals; rounding is half away from zero. Throws FormatError
// for a malformed text, an index without an argument or an unknown format.
[[nodiscard]] std::string Format(std::string_view format, std::span<const FormatArgument> arguments = {});

template <FormatArgumentLike... A>
requires(sizeof...(A) > 0) [[nodiscard]] std::string Format(std::string_view format, const A&... arguments) {
  const std::array<FormatArgument, sizeof...(A)> list{FormatArgument(arguments)...};
  return Format(format, std::span<const FormatArgument>(list));
}

// One value in one format ("F2", "#,0", "0.##k"; empty: the general form).
[[nodiscard]] std::string FormatValue(const FormatArgument& value, std::string_view format = {});

}  // namespace brevix
