// quimbrell-fuzz TARGET FOLDER|FILE. In the fuzz build FOLDER is libFuzzer's corpus, which the seeds join,
// and its options may follow; a FILE is only run, as libFuzzer runs an input that it is given to minimise. In
// any other build the seeds and the files in FOLDER, or the FILE, are only replayed.
#include "engine/base/Log.h"
#include "engine/storage/File.h"
#include "tests/fuzz/Targets.h"

extern "C" [[gnu::weak]] int LLVMFuzzerRunDriver(int* argc, char*** argv,
                                                 int (*feed)(const std::uint8_t*, std::size_t));
// Under the sanitizers; the leak check that they make at exit would not run after quick_exit.
extern "C" [[gnu::weak]] int __lsan_do_recoverable_leak_check();

int main(int argc, char** argv) {
  if (argc < 3) {
    fmt::print(
        "Usage: quimbrell-fuzz "
        "level|save|reply|bundle|editor-level|editor-reply|story|mailbox|route|club|journal "
        "FOLDER|FILE "
        "[LIBFUZZER "
        "OPTIONS]\n");
    return argc == 2 && argv[1] == std::string_view("--help") ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  static const fuzz::Target& target = fuzz::FindTarget(argv[1]);
  const std::filesystem::path input = argv[2];
  const bool isFile = std::filesystem::is_regular_file(input);
  engine::Log::printLevel = engine::LogType::Exception;

  if (!LLVMFuzzerRunDriver) {
    // A finding ends the run as its exit would, so that the game's folders go with it.
    try {
      if (isFile) {
        target.feed(engine::File::Read(input));
      } else {
        for (const std::string& seed : target.seeds()) target.feed(seed);
        std::error_code noneFound;
        for (const auto& file : std::filesystem::directory_iterator(input, noneFound))
          target.feed(engine::File::Read(file));
      }
    } catch (const std::exception& finding) {
      fmt::print(stderr, "{}\n", finding.what());
      std::quick_exit(EXIT_FAILURE);
    }
    const bool hasLeaked = __lsan_do_recoverable_leak_check && __lsan_do_recoverable_leak_check();
    std::quick_exit(hasLeaked ? EXIT_FAILURE : EXIT_SUCCESS);
  }

  if (!isFile) {
    int count = 0;
    std::filesystem::create_directories(input);
    for (const std::string& seed : target.seeds())
      engine::File::Write(input / fmt::format("seed-{}", ++count), seed);
  }
  --argc;
  *++argv = const_cast<char*>("quimbrell-fuzz");
  return LLVMFuzzerRunDriver(&argc, &argv, [](const std::uint8_t* bytes, std::size_t size) {
    target.feed({reinterpret_cast<const char*>(bytes), size});
    return 0;
  });
}
