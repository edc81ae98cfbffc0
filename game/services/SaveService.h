#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/core/injection/IBXInjectable.h"
#include "platform/core/Object.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

// A value kept under a preference key: bool, int, float and text are stored
// as themselves, any other type as the compact JSON text of its record.
template <class T>
concept SavedValue = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, float> ||
    std::same_as<T, std::string> ||(std::is_class_v<T>&& std::is_copy_constructible_v<T>);

// The one gate to the preference store. Every write is committed and flushed
// before it returns. A key that holds what cannot be read back (another type,
// a text that is not the record's JSON) reads as the default, or field by
// field as the default for the fields that cannot be read; the store and the
// record reader report each case in the log.
class SaveService final : public platform::Object, public brevix::IBXService {
 public:
  explicit SaveService(std::shared_ptr<platform::PreferenceStore> store);

  template <SavedValue T>
  [[nodiscard]] T Load(std::string_view key, const T& defaultValue) const {
    if constexpr (std::same_as<T, bool>) {
      return _store->GetBool(key, defaultValue);
    } else if constexpr (std::same_as<T, int>) {
      return _store->GetInt(key, defaultValue);
    } else if constexpr (std::same_as<T, float>) {
      return _store->GetFloat(key, defaultValue);
    } else if constexpr (std::same_as<T, std::string>) {
      return _store->GetString(key, defaultValue);
    } else {
      const std::string text = _store->GetString(key, platform::ToJsonText(defaultValue));
      return platform::FromJsonText(text, defaultValue, RecordSource(key));
    }
  }

  template <SavedValue T>
  void Save(std::string_view key, const T& value) {
    if constexpr (std::same_as<T, bool>) {
      _store->SetBool(key, value);
    } else if constexpr (std::same_as<T, int>) {
      _store->SetInt(key, value);
    } else if constexpr (std::same_as<T, float>) {
      _store->SetFloat(key, value);
    } else if constexpr (std::same_as<T, std::string>) {
      _store->SetString(key, value);
    } else {
      _store->SetString(key, platform::ToJsonText(value));
    }
    _store->Flush();
  }

  [[nodiscard]] bool Has(std::string_view key) const;
  void Clear(std::string_view key);

  // Runs `writes` (calls of Save and Clear) as one transaction: the keys they
  // write are committed together, or, when one write fails or `writes`
  // throws, none of them is. Returns whether they were committed.
  template <std::invocable Writes>
  bool WriteTogether(Writes&& writes) {
    platform::PreferenceStore::Transaction transaction(*_store);
    std::forward<Writes>(writes)();
    return transaction.Commit();
  }

 private:
  [[nodiscard]] static std::string RecordSource(std::string_view key);

  std::shared_ptr<platform::PreferenceStore> _store;

  static const platform::Registered registration_;
};

}  // namespace game
