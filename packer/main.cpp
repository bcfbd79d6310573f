/*
 * Reads the command line, then either packs the content sources into bundles or, given --sheet,
 * draws a PNG of some art, and reports a failure on stderr and as exit code 1.
 */
#include <CLI/CLI.hpp>

#include "engine/base/Text.h"
#include "engine/content/PackedContent.h"
#include "packer/Cache.h"
#include "packer/Packer.h"

int main(int argc, char** argv) {
  // Taken before parsing, as both the option's default and the base of the default source folder;
  // a later --output moves the bundles but not the sources.
  std::filesystem::path output = engine::PackedContent::Folder();
  // The output lies in build/PRESET/content of the checkout.
  packer::Packer packer{(output / "../../../content").lexically_normal(), packer::Cache::DefaultFolder()};
  std::vector<std::string> sheet;

  CLI::App options("Packs Quimbrell's content into bundles. docs/CONTENT.md describes the sources.");
  options.add_option("--content", packer.sources, "The sources")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
  options.add_option("--output", output, "Where the bundles go")->capture_default_str();
  options.add_option("--cache", packer.cache, "Where drawn art, sounds and fonts are kept")
      ->capture_default_str();
  options
      .add_option("--sheet", sheet,
                  "Instead of packing, draw the sprites of an art folder or file into a PNG")
      ->expected(2)
      ->option_text("ART PNG");
  CLI11_PARSE(options, argc, argv);

  try {
    sheet.empty() ? packer.Pack(output) : packer.DrawSheet(sheet[0], sheet[1]);
    return 0;
  } catch (const std::exception& error) {
    // A message of several lines gets the prefix on each of them.
    for (std::string_view line : engine::Split(error.what(), "\n")) fmt::print(stderr, "error: {}\n", line);
    return 1;
  }
}
