// Plays everything in tests/scenarios through quimbrell-drive; the README there says how to write one.

#include <gtest/gtest.h>

#include "engine/base/Text.h"
#include "engine/storage/File.h"
#include "engine/storage/ScratchFolder.h"
#include "tests/drive/ContentVariant.h"

namespace {

namespace fs = std::filesystem;

const fs::path scenarioFolder = "tests/scenarios";
constexpr std::string_view optionsMark = "# options:";

bool IsScript(const fs::path& path) { return path.extension() == ".drive"; }

std::set<fs::path> Entries(const fs::path& folder) {
  std::error_code ignored;
  return {fs::directory_iterator(folder, ignored), fs::directory_iterator()};
}

std::vector<std::string> Scenarios() {
  std::vector<std::string> names;
  for (const fs::path& path : Entries(scenarioFolder)) {
    if (IsScript(path) || fs::is_directory(path)) names.push_back(path.filename());
  }
  return names;
}

std::string OptionsOf(const fs::path& script) {
  const std::string text = engine::File::Read(script);
  return text.starts_with(optionsMark) ? text.substr(optionsMark.size(), text.find('\n') - optionsMark.size())
                                       : "";
}

class Scenario : public testing::TestWithParam<std::string> {};

TEST_P(Scenario, Plays) {
  const fs::path scenario = scenarioFolder / GetParam();
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "quimbrell-drive";
  const engine::ScratchFolder profile;
  const bool isFolder = fs::is_directory(scenario);
  if (fs::is_directory(scenario / "profile"))
    fs::copy(scenario / "profile", profile.Path(), fs::copy_options::recursive);

  int played = 0;
  for (const fs::path& script : isFolder ? Entries(scenario) : std::set{scenario}) {
    if (!IsScript(script)) continue;
    const std::string command =
        fmt::format("{} --profile {} {} {} {}", drive::ShellWord(program), drive::ShellWord(profile.Path()),
                    isFolder ? "--markup " + drive::ShellWord(scenario) : "", OptionsOf(script),
                    drive::ShellWord(script));
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ++played;
  }
  EXPECT_GT(played, 0) << "a scenario needs a .drive file";
}

INSTANTIATE_TEST_SUITE_P(, Scenario, testing::ValuesIn(Scenarios()), [](const auto& info) {
  return engine::ReplaceAll(fs::path(info.param).stem(), "-", "_");
});

}  // namespace
