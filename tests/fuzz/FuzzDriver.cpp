// The main() of a fuzz target when it is not built with libFuzzer (g++ builds):
//
//   fuzz_<target> FILE|DIR...                 runs each file (each file of each folder) once
//   fuzz_<target> -max_total_time=S DIR...    and then, for S seconds, inputs made by
//                                             mutating those files at random
//
// The mutations are blind (no coverage guides them): flipped, inserted, removed
// and repeated bytes, spliced inputs and JSON-ish tokens. An input that makes the
// target crash is written to crash-input in the working folder for replaying.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Present in sanitizer builds only: called when a sanitizer ends the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

using Input = std::string;

// The input being run, for the handlers below; they only call what is safe in a signal handler.
const Input* current = nullptr;

// Also handed to the sanitizer as its death callback. With no input running, for example while the
// corpus is still being read, it returns without touching crash-input.
void SaveCurrentInput() {
  if (current == nullptr) return;
  const int file = ::open("crash-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) return;
  const char* data = current->data();
  std::size_t left = current->size();
  // write may take fewer bytes than it was given, so the loop moves on by the count returned and
  // stops on an error or on zero.
  while (left > 0) {
    const ssize_t written = ::write(file, data, left);
    if (written <= 0) break;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  ::close(file);
  // sizeof counts the closing null, hence the minus one below. The `!` uses the result of write,
  // which keeps warnings about an ignored result quiet.
  static constexpr char kSaid[] = "the input that crashed is in crash-input\n";
  (void)!::write(STDERR_FILENO, kSaid, sizeof kSaid - 1);
}

// The default action is put back before the signal is raised again; otherwise the signal would
// come straight back here. The process then ends by the original signal, which is what its parent
// sees.
extern "C" void OnFatalSignal(int signal) {
  SaveCurrentInput();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Folders are read one level deep and only their regular files count. A place that is not a folder
// is taken as a file, and one that cannot be opened ends the driver with exit code 2.
std::vector<Input> ReadInputs(const std::vector<std::filesystem::path>& places) {
  std::vector<std::filesystem::path> files;
  for (const auto& place : places) {
    if (std::filesystem::is_directory(place)) {
      for (const auto& entry : std::filesystem::directory_iterator(place)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    } else {
      files.push_back(place);
    }
  }
  // Folder iteration has no fixed order. Sorting gives the corpus stable indexes, so a seed picks
  // the same inputs again.
  std::sort(files.begin(), files.end());
  std::vector<Input> inputs;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", file.c_str());
      std::exit(2);
    }
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

// An exception that escapes the target skips the reset, so `current` still points at the input
// when std::terminate raises SIGABRT and the handler saves it.
void Run(const Input& input) {
  current = &input;
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  current = nullptr;
}

// Keeps a reference to the corpus, which must outlive it. The random engine is its only changing
// state, so the same corpus and seed repeat the same sequence of inputs.
class Mutator {
 public:
  Mutator(const std::vector<Input>& corpus, std::uint64_t seed) : corpus_(corpus), random_(seed) {}

  // Stacks one to eight mutations on a copy of a corpus entry. With no corpus it starts from an
  // empty string, which the byte and token insertions can grow.
  Input Next() {
    Input input = corpus_.empty() ? Input() : corpus_[Pick(corpus_.size())];
    const std::size_t steps = 1 + Pick(8);
    for (std::size_t i = 0; i < steps; ++i) Mutate(input);
    // 1 << 20 is 1,048,576 bytes. The cut comes after the mutations, so a string may be longer
    // while they run.
    constexpr std::size_t kMaxSize = 1 << 20;
    if (input.size() > kMaxSize) input.resize(kMaxSize);
    return input;
  }

 private:
  // Gives an index from 0 to count - 1. Zero is handled apart because count - 1 would wrap round
  // to the largest size_t.
  std::size_t Pick(std::size_t count) {
    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }

  void Mutate(Input& input) {
    static constexpr std::string_view kTokens[] = {"{",
                                                   "}",
                                                   "[",
                                                   "]",
                                                   "\"",
                                                   ":",
                                                   ",",
                                                   "null",
                                                   "true",
                                                   "false",
                                                   "0",
                                                   "-1",
                                                   "1e309",
                                                   "2147483648",
                                                   "-2147483649",
                                                   "\"\"",
                                                   "{}",
                                                   "[]",
                                                   "\\u0000",
                                                   "\"class\"",
                                                   "\"objects\"",
                                                   "\"children\"",
                                                   "\"template\"",
                                                   "\"fields\"",
                                                   "\"environments\"",
                                                   "\"entries\"",
                                                   "\"rules\"",
                                                   "\"ref\"",
                                                   "\"id\"",
                                                   "../",
                                                   "/",
                                                   "\xff",
                                                   "NaN",
                                                   "\"version\": 1"};
    // The + 1 makes the end a valid place: 3 bytes give 0 to 3, and 3 appends. An empty input
    // gives 0.
    const std::size_t at = Pick(input.size() + 1);
    switch (Pick(7)) {
      case 0:
        // Flips a single bit: if the inner Pick gives 3, the mask is 8 and '0' (0x30) becomes '8'
        // (0x38).
        if (!input.empty()) input[Pick(input.size())] ^= static_cast<char>(1 << Pick(8));
        break;
      case 1: input.insert(at, 1, static_cast<char>(Pick(256))); break;
      case 2:
        // erase stops at the end of the string, so a count that runs past it is harmless.
        if (!input.empty()) input.erase(Pick(input.size()), 1 + Pick(16));
        break;
      case 3: input.insert(at, kTokens[Pick(std::size(kTokens))]); break;
      case 4:
        if (!input.empty()) {
          const std::size_t from = Pick(input.size());
          // A copy of 1 to 64 bytes, so the insertions below do not alter what is being repeated.
          // `at` stays in range because the input only grows.
          const Input piece = input.substr(from, 1 + Pick(64));
          for (std::size_t n = 1 + Pick(4); n > 0; --n) input.insert(at, piece);
        }
        break;
      case 5:
        if (!corpus_.empty()) {
          const Input& other = corpus_[Pick(corpus_.size())];
          const std::size_t from = Pick(other.size() + 1);
          // Keeps the first `at` bytes and adds a slice of the other input. With 10 bytes there
          // and `from` at 4, the length is 0 to 6, so the slice may be empty.
          input = input.substr(0, at) + other.substr(from, Pick(other.size() - from + 1));
        }
        break;
      default:
        if (!input.empty()) {
          const std::size_t from = Pick(input.size());
          // Overwrites one byte with another from the same input, so the length stays. Both picks
          // may fall on the same place and change nothing.
          input[from] = input[Pick(input.size())];
        }
        break;
    }
  }

  const std::vector<Input>& corpus_;
  std::mt19937_64 random_;
};

}  // namespace

int main(int argc, char** argv) {
  // Stays zero without -max_total_time, and strtod also gives zero for text that is no number;
  // either way the driver stops after the replay.
  double seconds = 0.0;
  std::uint64_t seed = 1;
  std::vector<std::filesystem::path> places;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("-max_total_time=")) {
      // 16 is the length of "-max_total_time=", as 6 is that of "-seed=" below.
      seconds = std::strtod(argv[i] + 16, nullptr);
    } else if (argument.starts_with("-seed=")) {
      seed = std::strtoull(argv[i] + 6, nullptr, 10);
    } else if (argument.starts_with("-")) {
      // libFuzzer flags this driver does not know are let through.
    } else {
      places.emplace_back(argument);
    }
  }
  // The weak symbol has a null address when no sanitizer runtime is linked, so it must be tested
  // before the call.
  if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(SaveCurrentInput);
  for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnFatalSignal);
  const std::vector<Input> corpus = ReadInputs(places);
  for (const Input& input : corpus) Run(input);
  std::printf("replayed %zu inputs\n", corpus.size());
  if (seconds <= 0.0) return 0;

  Mutator mutator(corpus, seed);
  // The deadline is looked at between runs, so a slow input can carry the loop past it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::uint64_t executions = 0;
  while (std::chrono::steady_clock::now() < end) {
    // The temporary from Next lives until the end of this statement, so `current` points at a live
    // string for the whole run.
    Run(mutator.Next());
    ++executions;
  }
  // Reached only when no run ended the process, which is why it can say there was no crash.
  std::printf("executions: %llu in %.0f s, no crash\n", static_cast<unsigned long long>(executions), seconds);
  return 0;
}
