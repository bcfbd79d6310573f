/*
 * Reads the command line into one Options, then opens a Session on it and runs the script's
 * commands from a file or from standard input. A std::exception thrown after parsing is printed to
 * standard error and becomes a failing exit code.
 */
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "tests/drive/Script.h"

int main(int argc, char** argv) {
  drive::Options options;
  std::string script;
  // The two numbers of --size are parsed into this pair and copied back once parsing is over. It
  // starts from the defaults in options, so they survive when --size is left out.
  std::pair size(options.width, options.height);

  CLI::App app("Plays the game from a script, without a window unless asked, on the stepped clock.",
               "quimbrell-drive");
  app.add_option("SCRIPT", script, "One command a line; - reads standard input")->required();
  app.add_option("--profile", options.profile, "The folder of the saves; a throw-away one by default");
  app.add_option("--seed", options.seed, "Of every random draw");
  app.add_flag("--dev", options.isDevelopment,
               "The Development platform, which opens the developer menu to all");
  app.add_flag("--window", options.drawsInWindow,
               "Draws every frame in a real window, as often as the game's frame rate asks but still on the "
               "stepped clock, for "
               "timing frames with drawing");
  app.add_flag("--looks", options.printsLooks,
               "The where-commands also print the colour drawn there, for a script that plays a real window");
  app.add_option("--size", size, "Of the screen, as 1280x720")->delimiter('x')->allow_extra_args(false);
  app.add_option("--backend", options.backend, "Its URL; a local one is started by default");
  app.add_option("--starter", options.starter, R"(What a new player starts with, as {"Common":{"l":12}})");
  app.add_option("--markup", options.markup,
                 "A folder of XML definitions that go in front of the packed content")
      ->check(CLI::ExistingDirectory);
  app.add_option("--content", options.content,
                 "A folder of levels and catalogues to play in place of the game's")
      ->check(CLI::ExistingDirectory);
  app.add_option("--meeting", options.meeting,
                 "A folder that players who run at the same time share, for tell and await-word");
  app.footer("Commands (NAME is an object's name, or Ancestor/Name):\n" + drive::DescribeCommands());
  // On a parse error, and also on --help, this macro returns from main with CLI11's own exit code,
  // so nothing below it runs.
  CLI11_PARSE(app, argc, argv);
  std::tie(options.width, options.height) = size;

  try {
    std::ifstream file;
    if (script != "-") file.open(script);
    // For "-" the stream was never opened, and a stream that was not asked to open anything still
    // tests as good. Only a failed open sets the fail bit, and it is caught before a session is
    // started.
    if (!file) throw engine::Error("cannot read {}", script);
    drive::Session session(options);
    drive::RunScript(session, script == "-" ? std::cin : file, script);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
