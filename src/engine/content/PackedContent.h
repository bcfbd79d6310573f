#pragma once

#include <filesystem>

#include "engine/content/Asset.h"
#include "engine/signals/Event.h"

namespace engine {

class Bundle;

// What the packer left beside the program. Mounts last until the loop shuts down.
class PackedContent {
 public:
  static constexpr const char* builtInFile = "built-in.bundle";
  static constexpr const char* downloadsFile = "downloads.bundle";  // all the served assets in one, for tools
  static constexpr const char* streamingFolder = "streaming";
  static constexpr const char* servedFolder = "served";

  static std::filesystem::path Folder();

  // The built-in resources, which the game mounts before its first scene. Throws when they are missing.
  static Bundle& MountBuiltIn();
  // These and all that the game would download, for tests and tools.
  static void MountEverything();
  // For a program that starts the game again and again, each time in a process forked from its own: from now
  // on each packed file is read into memory and checked once, and every later mount, here or in a forked
  // process, opens that copy rather than reading and indexing the file again.
  static void KeepOpened();
  // Builds every asset of what is kept open and mounted, so that the processes forked from here on find them
  // built. They stay built through a shutdown only while something holds them, as the answer does.
  static std::vector<std::shared_ptr<Asset>> BuildKept();
  // Shares every bundle that the game would download (see Bundle::Share), each served file and each in a
  // served package, and the packages themselves (see ZipReader::Share), and builds all their assets with them
  // mounted over what is mounted now, so that a run forked from here opens each of them already built.
  // Nothing of them stays mounted.
  static void ShareServed();

  // What the packer found that asset to name, and all that those name in turn, the named before the namers,
  // as kinds and paths: for building them ahead of its use, a few at a time. Empty when it is not packed.
  static std::vector<std::pair<std::string, std::string>> NamedBy(std::string_view kind,
                                                                  std::string_view name);

  // Whether building those assets now would read none of the packed files on this thread: what they would
  // read is asked of the loading threads first (see Bundle::ReadAhead), so that a build that waits frames for
  // this does not wait in one for the disk. Where frames are not timed, as on the stepped clock, it answers
  // true at once and asks nothing, so that a run does not depend on the reader's speed.
  static bool ReadAhead(const std::vector<std::pair<std::string, std::string>>& assets);
  // The same for that asset with all that the packer found it to name.
  static bool ReadAheadWithNamed(std::string_view kind, std::string_view name);

  // Assets::Find, answered in a later frame: the next, or where frames are timed the first in which what
  // it reads of the packed files has been read ahead.
  template <class T>
  static void FindAsync(std::string name, Owner owner, Action<std::shared_ptr<T>> done) {
    FindAsync(TypeName<T>(), std::move(name), owner, [done = std::move(done)](std::shared_ptr<Asset> asset) {
      done(std::static_pointer_cast<T>(asset));
    });
  }
  static void FindAsync(std::string_view kind, std::string name, Owner owner,
                        Action<std::shared_ptr<Asset>> done);
};

}  // namespace engine
