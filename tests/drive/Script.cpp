/*
 * Reads a script line by line and runs each as a command from one table, which the other files
 * fill through AddCommands before main. RunCommand finds the command by its first word, checks the
 * number of arguments against its usage text, starts the game if the command needs it and then
 * checks the session for faults. The first failure ends the script.
 */
#include "tests/drive/Script.h"

#include "engine/base/Text.h"
#include "engine/base/Time.h"

namespace drive {

using namespace engine;

namespace {

// Made at the first call, so it exists whichever file's static initialiser adds commands first.
// The keys are views into the usage texts, which must outlive the table.
std::map<std::string_view, Command>& Commands() {
  static std::map<std::string_view, Command> commands;
  return commands;
}

// For "await-coins N [S]" most is 2 and least is 1. Each '[' makes one word optional, so brackets
// must not hold spaces.
bool Fits(const Arguments& arguments, std::string_view usage) {
  const std::vector<std::string_view> words = Split(usage);
  const int most = int(words.size()) - 1;
  const int least = most - int(std::ranges::count(usage, '['));
  return arguments.Count() >= least && (arguments.Count() <= most || words.back().find("TEXT") != usage.npos);
}

template <class T>
T Parse(const std::string& word) {
  const std::optional<T> number = ParseNumber<T>(word);
  if (!number) throw Error("{} is not a number", word);
  return *number;
}

}  // namespace

Arguments::Arguments(std::string_view text) {
  while (!(text = Trim(text)).empty()) {
    // Taken before the quote is cut off: "Old Town" 5 gives the words Old Town and 5, but its
    // first rest keeps the quotes.
    rests.emplace_back(text);
    const bool isQuoted = text.starts_with('"');
    text.remove_prefix(isQuoted);
    // A quote left open runs to the end of the text.
    const size_t end = std::min(isQuoted ? text.find('"') : text.find_first_of(whitespace), text.size());
    words.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

double Arguments::Number(int index) const { return Parse<double>((*this)[index]); }

int Arguments::Integer(int index) const { return Parse<int>((*this)[index]); }

std::string Arguments::Rest(int index) const {
  return index < Count() ? ReplaceAll(rests[index], "\\n", "\n") : "";
}

bool AddCommands(std::initializer_list<Command> commands) {
  for (const Command& command : commands) {
    // The first word of the usage is the name, and it must be unique across all files.
    if (!Commands().emplace(Split(command.usage).front(), command).second)
      throw Error("two commands are {}", command.usage);
  }
  return true;
}

std::string DescribeCommands() {
  std::string text;
  for (const auto& [name, command] : Commands())
    text += fmt::format("  {:<28}{}\n", command.usage, command.help);
  return text;
}

void RunCommand(Session& session, std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.starts_with('#')) return;
  const std::string_view name = Split(line).front();
  const auto found = Commands().find(name);
  if (found == Commands().end()) throw Error("no such command; --help lists them");

  const Command& command = found->second;
  const Arguments arguments(line.substr(name.size()));
  if (!Fits(arguments, command.usage)) throw Error("usage: {}", command.usage);
  if (session.HasQuit()) throw Error("the game has quit");
  if (command.startsGame) session.StartGame();
  command.run(session, arguments);
  // Session::Step looks at the labels only every 30th frame, so each command ends with a full
  // check.
  session.Check();
}

void RunScript(Session& session, std::istream& script, std::string_view name) {
  int number = 0;
  std::string line;
  const double gameStart = Time::Unscaled();
  const auto realStart = std::chrono::steady_clock::now();
  try {
    while (std::getline(script, line)) {
      ++number;
      RunCommand(session, line);
    }
    // A fault that surfaces while quitting is then reported under "quit", not under the last line
    // read.
    line = "quit";
    session.Quit();
  } catch (const std::exception& error) {
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - realStart;
    throw Error("{}:{}: {}: {} (showing {}; {:.1f} s of the game's clock and {:.1f} s of real time in)", name,
                number, Trim(line), error.what(), PopupsShown(), Time::Unscaled() - gameStart, real.count());
  }
}

}  // namespace drive
