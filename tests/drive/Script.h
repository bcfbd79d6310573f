#pragma once

#include <istream>
#include <string>
#include <vector>

#include "tests/drive/Session.h"

namespace drive {

// The words after a command's name. Double quotes keep a name with spaces together.
class Arguments {
 public:
  explicit Arguments(std::string_view text);

  int Count() const { return static_cast<int>(words.size()); }
  const std::string& operator[](int index) const { return words.at(index); }
  double Number(int index) const;
  double Number(int index, double fallback) const { return index < Count() ? Number(index) : fallback; }
  int Integer(int index) const;
  // The line from that word on, as written but for \n, which is a line break.
  std::string Rest(int index) const;

 private:
  std::vector<std::string> words;
  std::vector<std::string> rests;
};

struct Command {
  // "await NAME [S]". The words in brackets may be left out, and a last word TEXT takes the rest of the line.
  std::string_view usage;
  std::string_view help;
  void (*run)(Session& session, const Arguments& arguments);  // throws to fail
  bool startsGame = true;
};

// A file of this folder adds its commands with: const bool added = AddCommands({{"boot", "…", Boot}});
bool AddCommands(std::initializer_list<Command> commands);
std::string DescribeCommands();

// Between players who run at the same time (Meeting.cpp): waits for a word and gives its text; leaves one.
std::string AwaitWordText(Session& session, const std::string& word, double patience);
void TellWord(Session& session, const std::string& word, const std::string& text);

// The café's areas and items (World.cpp), as the world command prints them: "areas":[…],"items":[…].
std::string CafeAreasAndItemsJson();

// The popups on screen (Game.cpp), in the order of the hierarchy and a closing one marked, as "ClanPopup,
// ConfirmationPopup (closing)", or "no popup".
std::string PopupsShown();

// Runs one line. Empty ones, and those that begin with #, do nothing.
void RunCommand(Session& session, std::string_view line);
// Runs every line and quits. Throws "name:line: command: reason" at the first that fails, with what the game
// showed then and how far its clock and the real one had gone since the script began.
void RunScript(Session& session, std::istream& script, std::string_view name);

}  // namespace drive
