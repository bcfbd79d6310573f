#include "engine/content/PackedContent.h"

#include "engine/Loop.h"
#include "engine/content/Bundle.h"
#include "engine/routines/Routine.h"

namespace engine {
namespace {

std::map<std::string_view, std::shared_ptr<Bundle>> mounted;

[[maybe_unused]] const bool forgetsAtShutdown = [] {
  Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), [] { mounted.clear(); });
  return true;
}();

Bundle& Mount(std::string_view file) {
  std::shared_ptr<Bundle>& bundle = mounted[file];
  if (!bundle) {
    bundle = Bundle::Open(PackedContent::Folder() / file);
    Assets::Mount(bundle);
  }
  return *bundle;
}

Routine FindNextFrame(std::string kind, std::string name, Action<std::shared_ptr<Asset>> done) {
  co_await NextFrame();
  done(Assets::Find(kind, name));
}

}  // namespace

std::filesystem::path PackedContent::Folder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
}

Bundle& PackedContent::MountBuiltIn() { return Mount(builtInFile); }

void PackedContent::MountEverything() {
  Mount(builtInFile);
  Mount(downloadsFile);
}

void PackedContent::FindAsync(std::string_view kind, std::string name, Owner owner,
                              Action<std::shared_ptr<Asset>> done) {
  Run(owner, FindNextFrame(std::string(kind), std::move(name), std::move(done)));
}

}  // namespace engine
