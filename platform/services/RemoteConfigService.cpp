/*
 * Plays the part of a remote configuration service from a local file. The public methods are thin:
 * requests hand a shared state to free coroutines, and the getters read that same state. Sign-in
 * and fetch check their preconditions, record the request in the outbox, wait for the simulated
 * answer and only then change the state. A fetch needs initialisation, sign-in and an environment
 * id first, and throws without them. Its success replaces the held values and writes them to the
 * cache file; a timeout or a failure falls back on that cache if nothing has been loaded yet.
 */
#include "platform/services/RemoteConfigService.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// Indent -1 keeps the text on one line. The replace handler swaps invalid UTF-8 for the
// replacement character, where the default handler would throw.
std::string DumpCompact(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Stream formatting drops trailing zeros, so 5.0 reads "5 s" and 0.25 reads "0.25 s".
std::string Seconds(double seconds) {
  std::ostringstream text;
  text << seconds << " s";
  return text.str();
}

// Two draws of the random device make up the 64-bit seed. Sixteen divides the generator's range
// evenly, so the remainder favours no digit.
std::string NewPlayerId() {
  std::random_device device;
  std::mt19937_64 generator((static_cast<std::uint64_t>(device()) << 32) ^ device());
  constexpr char kDigits[] = "0123456789abcdef";
  std::string id(32, '0');
  for (char& digit : id) digit = kDigits[generator() % 16];
  return id;
}

// True when the answer comes within the limit. The wait lasts the stand-in's
// delay, or the limit when that is shorter; an answer without delay still
// comes on the next main-loop turn, as one over a network would.
Task<bool> AwaitAnswer(double delaySeconds, double limitSeconds) {
  // A delay equal to the limit still counts as answered: with a limit of 5, a delay of 5 waits 5
  // and gives true, while a delay of 8 waits 5 and gives false. A negative limit is waited as
  // zero.
  if (delaySeconds > limitSeconds) {
    co_await WaitSeconds(std::max(limitSeconds, 0.0));
    co_return false;
  }
  if (delaySeconds > 0.0) {
    co_await WaitSeconds(delaySeconds);
  } else {
    co_await NextFrame{};
  }
  co_return true;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "the file " + file.string() + " cannot be read";
    return std::nullopt;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Nesting is tested on the raw text, so a file that is too deep is turned down before a document
  // is built from it.
  if (NestsTooDeep(text)) {
    error = "the file " + file.string() + " nests deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const Json::exception& parseError) {
    error = "the file " + file.string() + " is not JSON: " + parseError.what();
    return std::nullopt;
  }
}

// Every condition must be met, by either record: {"appVersion": "0.1.0"} matches when the app or
// the user attributes hold that exact text. Differing JSON types are unequal, so the text "1" does
// not match the number 1. Empty conditions match everyone.
bool Matches(const Json& conditions, const Json& userAttributes, const Json& appAttributes) {
  for (const auto& [name, expected] : conditions.items()) {
    const auto inApp = appAttributes.find(name);
    const auto inUser = userAttributes.find(name);
    const bool met =
        (inApp != appAttributes.end() && *inApp == expected) || (inUser != userAttributes.end() && *inUser == expected);
    if (!met) return false;
  }
  return true;
}

// What the local service answers to a fetch: the environment's entries with
// the matching rules applied, or none with `error` set.
std::optional<Json> Serve(const std::filesystem::path& file, const std::string& environmentId,
                          const Json& userAttributes, const Json& appAttributes, std::string& error) {
  std::optional<Json> configuration = ReadJsonFile(file, error);
  if (!configuration) return std::nullopt;
  // On a JSON value that is not an object, find gives end() instead of throwing, so this lookup
  // may stand before the is_object test. The rule lookups below rely on the same behaviour.
  const auto environments = configuration->find("environments");
  if (!configuration->is_object() || environments == configuration->end() || !environments->is_object()) {
    error = "the file " + file.string() + " has no \"environments\" object";
    return std::nullopt;
  }
  const auto environment = environments->find(environmentId);
  if (environment == environments->end() || !environment->is_object()) {
    error = "the configuration has no environment with the id that was set";
    return std::nullopt;
  }
  // An environment without "entries" is valid: its rules then build on an empty object.
  Json entries = Json::object();
  const auto plain = environment->find("entries");
  if (plain != environment->end()) {
    if (!plain->is_object()) {
      error = "the environment's \"entries\" is not an object";
      return std::nullopt;
    }
    entries = *plain;
  }
  const auto rules = environment->find("rules");
  if (rules == environment->end()) return entries;
  if (!rules->is_array()) {
    error = "the environment's \"rules\" is not an array";
    return std::nullopt;
  }
  for (const Json& rule : *rules) {
    const auto conditions = rule.find("conditions");
    const auto ruleEntries = rule.find("entries");
    // One malformed rule fails the whole answer, even after earlier rules were applied, so the
    // caller never gets a partly built set.
    if (!rule.is_object() || conditions == rule.end() || !conditions->is_object() || ruleEntries == rule.end() ||
        !ruleEntries->is_object()) {
      error = "a rule of the environment lacks a \"conditions\" or an \"entries\" object";
      return std::nullopt;
    }
    if (!Matches(*conditions, userAttributes, appAttributes)) continue;
    // Assignment overwrites, so the last matching rule wins: a plain value of 1 followed by
    // matching rules giving 2 and 3 ends as 3. A null is stored as a value and does not remove the
    // key.
    for (const auto& [key, value] : ruleEntries->items()) entries[key] = value;
  }
  return entries;
}

// Null stands for "no attributes" and becomes an empty object. Other non-objects throw; as Fetch
// calls this inside its coroutine, the exception travels through the task.
Json AsAttributes(Json attributes) {
  if (attributes.is_null()) return Json::object();
  if (!attributes.is_object()) throw std::invalid_argument("Attribute records of a fetch must be JSON objects");
  return attributes;
}

}  // namespace

std::string_view ToString(ConfigOrigin origin) {
  switch (origin) {
    case ConfigOrigin::Default: return "Default";
    case ConfigOrigin::Cached: return "Cached";
    case ConfigOrigin::Remote: return "Remote";
  }
  return "Default";
}

std::string_view ToString(FetchStatus status) {
  switch (status) {
    case FetchStatus::Fetched: return "Fetched";
    case FetchStatus::Skipped: return "Skipped";
    case FetchStatus::TimedOut: return "TimedOut";
    case FetchStatus::Failed: return "Failed";
  }
  return "Failed";
}

namespace detail {

struct RemoteConfigState {
  RemoteConfigSettings settings;
  std::shared_ptr<Outbox> outbox;
  bool initialized = false;
  std::string environmentName;
  bool signedIn = false;
  std::string playerId;
  std::string environmentId;
  // Stays a JSON object: it is replaced only by entries already checked to be one, so the key
  // lookups need no type test.
  Json values = Json::object();
  ConfigOrigin origin = ConfigOrigin::Default;

  [[nodiscard]] bool IsOnline() const { return settings.isOnline(); }
  // After a failed fetch: the last session's values, unless this session already has values.
  void UseCache();
  void WriteCache() const;
};

}  // namespace detail

void detail::RemoteConfigState::UseCache() {
  // Values already cached or fetched win over the file. After one successful fetch, a later
  // timeout leaves both the values and the Remote origin as they are.
  if (origin != ConfigOrigin::Default) return;
  std::error_code code;
  // A missing cache is normal on a first run and passes silently; one that exists but has the
  // wrong form is worth the warning below.
  if (settings.cacheFile.empty() || !std::filesystem::exists(settings.cacheFile, code)) return;
  std::string error;
  std::optional<Json> cache = ReadJsonFile(settings.cacheFile, error);
  if (!cache || !cache->is_object() || !cache->contains("entries") || !(*cache)["entries"].is_object()) {
    Log::Warning("Remote configuration cache " + settings.cacheFile.string() + " cannot be read; using defaults");
    return;
  }
  // Entries saved under another environment name must not leak into this one, so the defaults stay
  // in force.
  if (cache->value("environment", std::string()) != environmentName) return;
  values = (*cache)["entries"];
  origin = ConfigOrigin::Cached;
}

void detail::RemoteConfigState::WriteCache() const {
  if (settings.cacheFile.empty()) return;
  Json cache = Json::object();
  cache["environment"] = environmentName;
  cache["entries"] = values;
  std::error_code code;
  // The error code is not looked at here: if the folder cannot be made, opening the partial file
  // fails and is reported there.
  if (settings.cacheFile.has_parent_path()) std::filesystem::create_directories(settings.cacheFile.parent_path(), code);
  // Written beside and renamed over, so a crash leaves the old cache or the new one, never half of one.
  std::filesystem::path partial = settings.cacheFile;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << DumpCompact(cache);
    // Flushing brings a write error to light before the rename could put an incomplete file in
    // place of the good cache. The enclosing block also closes the file before it is renamed.
    out.flush();
    if (!out) {
      Log::Warning("Remote configuration cache " + settings.cacheFile.string() + " could not be written");
      return;
    }
  }
  std::filesystem::rename(partial, settings.cacheFile, code);
  if (code) Log::Warning("Remote configuration cache " + settings.cacheFile.string() + " could not be written");
}

namespace {

Task<> Initialize(std::shared_ptr<detail::RemoteConfigState> state, std::string environmentName);
Task<> SignIn(std::shared_ptr<detail::RemoteConfigState> state, double limitSeconds);
Task<FetchResult> Fetch(std::shared_ptr<detail::RemoteConfigState> state, Json userAttributes, Json appAttributes,
                        double limitSeconds);

}  // namespace

RemoteConfigService::RemoteConfigService(RemoteConfigSettings settings, std::shared_ptr<Outbox> outbox)
    : state_(std::make_shared<detail::RemoteConfigState>()) {
  // Tested before the settings are moved away. An empty function would otherwise throw only later,
  // at the first connectivity question.
  if (!settings.isOnline) throw std::invalid_argument("The remote configuration needs a connectivity check");
  state_->settings = std::move(settings);
  state_->outbox = std::move(outbox);
}

RemoteConfigService::~RemoteConfigService() = default;

bool RemoteConfigService::IsOnline() const { return state_->IsOnline(); }

Task<> RemoteConfigService::InitializeAsync(std::string environmentName) {
  // The coroutine gets its own shared_ptr to the state. A member coroutine would hold only the
  // service pointer, which dangles once the service is destroyed during a wait.
  return Initialize(state_, std::move(environmentName));
}

bool RemoteConfigService::IsInitialized() const { return state_->initialized; }

const std::string& RemoteConfigService::EnvironmentName() const { return state_->environmentName; }

Task<> RemoteConfigService::SignInAnonymouslyAsync() {
  return SignIn(state_, state_->settings.requestTimeLimitSeconds);
}

Task<> RemoteConfigService::SignInAnonymouslyAsync(double timeLimitSeconds) { return SignIn(state_, timeLimitSeconds); }

bool RemoteConfigService::IsSignedIn() const { return state_->signedIn; }

const std::string& RemoteConfigService::PlayerId() const { return state_->playerId; }

// Only stores the id. Values already held stay readable until a later fetch replaces them.
void RemoteConfigService::SetEnvironmentId(std::string environmentId) {
  state_->environmentId = std::move(environmentId);
}

Task<FetchResult> RemoteConfigService::FetchConfigsAsync(Json userAttributes, Json appAttributes) {
  return Fetch(state_, std::move(userAttributes), std::move(appAttributes), state_->settings.requestTimeLimitSeconds);
}

Task<FetchResult> RemoteConfigService::FetchConfigsAsync(Json userAttributes, Json appAttributes,
                                                         double timeLimitSeconds) {
  return Fetch(state_, std::move(userAttributes), std::move(appAttributes), timeLimitSeconds);
}

// Text values keep their JSON quotes, so a stored hi comes back as "hi" with the quotes included.
// The default is returned as given, without being parsed. A stored null counts as found and gives
// null, not the default.
std::string RemoteConfigService::GetJson(std::string_view key, std::string_view defaultValue) const {
  const auto found = state_->values.find(key);
  if (found == state_->values.end()) return std::string(defaultValue);
  return DumpCompact(*found);
}

bool RemoteConfigService::HasKey(std::string_view key) const { return state_->values.contains(key); }

ConfigOrigin RemoteConfigService::Origin() const { return state_->origin; }

namespace {

Task<> Initialize(std::shared_ptr<detail::RemoteConfigState> state, std::string environmentName) {
  if (environmentName.empty()) throw std::invalid_argument("The services need an environment name");
  state->environmentName = std::move(environmentName);
  state->initialized = true;
  Json line = Outbox::Line("Services", "Initialize");
  line["environment"] = state->environmentName;
  state->outbox->Append(line);
  // Nothing is awaited, but this makes the function a coroutine, so the throw for an empty name
  // arrives through the task.
  co_return;
}

Task<> SignIn(std::shared_ptr<detail::RemoteConfigState> state, double limitSeconds) {
  if (!state->initialized) throw std::logic_error("Signed in before the services were initialised");
  // A repeated sign-in keeps the player id, succeeds even offline and leaves no outbox line.
  if (state->signedIn) co_return;
  if (!state->IsOnline()) throw ServiceError("Sign-in failed: the device is offline");
  // Recorded before the wait, so a request that times out still shows in the outbox.
  state->outbox->Append(Outbox::Line("Authentication", "SignInAnonymously"));
  const bool answered = co_await AwaitAnswer(state->settings.responseDelaySeconds, limitSeconds);
  if (!answered) {
    throw ServiceError("Sign-in failed: no answer within " + Seconds(limitSeconds));
  }
  // Set only once the answer has come: a failed sign-in leaves the state untouched and can be
  // tried again.
  state->playerId = NewPlayerId();
  state->signedIn = true;
}

Task<FetchResult> Fetch(std::shared_ptr<detail::RemoteConfigState> state, Json userAttributes, Json appAttributes,
                        double limitSeconds) {
  // Calls in the wrong order are programming errors and throw; being offline or having no file is
  // an ordinary condition and gives a Skipped result instead.
  if (!state->initialized) throw std::logic_error("Remote configuration fetched before the services were initialised");
  if (!state->signedIn) throw std::logic_error("Remote configuration fetched before sign-in");
  if (state->environmentId.empty()) throw std::logic_error("Remote configuration fetched without an environment id");
  userAttributes = AsAttributes(std::move(userAttributes));
  appAttributes = AsAttributes(std::move(appAttributes));
  if (!state->IsOnline()) co_return FetchResult{FetchStatus::Skipped, "the device is offline"};
  if (!state->settings.configFile) co_return FetchResult{FetchStatus::Skipped, "no remote configuration is served"};

  Json line = Outbox::Line("RemoteConfig", "FetchConfigs");
  line["environment"] = state->environmentName;
  // True by the check above. The line tells only that an id was set, since the id itself must stay
  // out of the outbox.
  line["environmentIdSet"] = true;
  line["userAttributes"] = userAttributes;
  line["appAttributes"] = appAttributes;
  state->outbox->Append(line);

  const bool answered = co_await AwaitAnswer(state->settings.responseDelaySeconds, limitSeconds);
  if (!answered) {
    state->UseCache();
    co_return FetchResult{FetchStatus::TimedOut, "no answer within " + Seconds(limitSeconds)};
  }
  std::string error;
  std::optional<Json> entries =
      Serve(*state->settings.configFile, state->environmentId, userAttributes, appAttributes, error);
  if (!entries) {
    // A file that cannot be served is the configuration's author's mistake: said as an error, not a shrug.
    Log::Error("Remote configuration " + state->settings.configFile->string() + " cannot be served: " + error);
    state->UseCache();
    co_return FetchResult{FetchStatus::Failed, error};
  }
  // The whole set is replaced, not merged, so keys absent from the new answer disappear. A cache
  // that cannot be written is only logged, and the fetch still counts as Fetched.
  state->values = std::move(*entries);
  state->origin = ConfigOrigin::Remote;
  state->WriteCache();
  co_return FetchResult{FetchStatus::Fetched, {}};
}

}  // namespace

}  // namespace platform
