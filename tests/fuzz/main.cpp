// quimbrell-fuzz TARGET FOLDER. In the fuzz build FOLDER is libFuzzer's corpus, and its options may follow.
// In any other build the files in FOLDER are only replayed.
#include "engine/base/Log.h"
#include "engine/storage/File.h"
#include "tests/fuzz/Targets.h"

extern "C" [[gnu::weak]] int LLVMFuzzerRunDriver(int* argc, char*** argv,
                                                 int (*feed)(const std::uint8_t*, std::size_t));

int main(int argc, char** argv) {
  if (argc < 3) {
    fmt::print("Usage: quimbrell-fuzz level|save|reply|bundle FOLDER [LIBFUZZER OPTIONS]\n");
    return argc == 2 && argv[1] == std::string_view("--help") ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  static const fuzz::Target& target = fuzz::FindTarget(argv[1]);
  const std::filesystem::path folder = argv[2];
  engine::Log::printLevel = engine::LogType::Exception;

  if (!LLVMFuzzerRunDriver) {
    for (const std::string& seed : target.seeds()) target.feed(seed);
    std::error_code noneFound;
    for (const auto& file : std::filesystem::directory_iterator(folder, noneFound))
      target.feed(engine::File::Read(file));
    std::quick_exit(EXIT_SUCCESS);
  }

  int count = 0;
  std::filesystem::create_directories(folder);
  for (const std::string& seed : target.seeds())
    engine::File::Write(folder / fmt::format("seed-{}", ++count), seed);
  --argc;
  *++argv = const_cast<char*>("quimbrell-fuzz");
  return LLVMFuzzerRunDriver(&argc, &argv, [](const std::uint8_t* bytes, std::size_t size) {
    target.feed({reinterpret_cast<const char*>(bytes), size});
    return 0;
  });
}
