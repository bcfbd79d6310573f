// The fuzz targets' replays, as ./check runs them, seen from outside.
#include <gmock/gmock.h>

#include <cstdio>

#include "engine/base/Text.h"
#include "engine/storage/ScratchFolder.h"
#include "tests/drive/ContentVariant.h"

namespace {

namespace fs = std::filesystem;

const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "quimbrell-fuzz";

// What a command printed on its output, and how it ended.
std::pair<std::string, int> RunCommand(const std::string& command) {
  std::string said;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {"", -1};
  char part[4096];
  for (std::size_t size; (size = std::fread(part, 1, sizeof part, pipe)) > 0;) said.append(part, size);
  return {said, pclose(pipe)};
}

// The targets, as the usage names them.
std::vector<std::string> Targets() {
  const std::string usage = RunCommand(drive::ShellWord(program) + " --help").first;
  const std::vector<std::string_view> words = engine::Split(usage);
  if (words.size() < 3) return {};
  std::vector<std::string> targets;
  for (const auto& name : engine::Split(words[2], "|")) targets.emplace_back(name);
  return targets;
}

// The game's session, its profile and a backend's folder are left standing for the fuzzer, which ends the
// process as it stands; their folders must still go with it.
TEST(FuzzReplay, LeavesNothingInTheTemporaryArea) {
  const std::vector<std::string> targets = Targets();
  ASSERT_THAT(targets, testing::Contains("route"));
  for (const std::string& target : targets) {
    const engine::ScratchFolder temporary, corpus;
    const auto [said, status] =
        RunCommand(fmt::format("TMPDIR={} {} {} {} 2>&1", drive::ShellWord(temporary.Path()),
                               drive::ShellWord(program), target, drive::ShellWord(corpus.Path())));
    EXPECT_EQ(status, 0) << target << ": " << said;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(temporary.Path()))
      left.push_back(entry.path().filename());
    EXPECT_THAT(left, testing::IsEmpty()) << target;
  }
}

}  // namespace
