#include "engine/content/PackedContent.h"

#include "engine/Loop.h"
#include "engine/content/Bundle.h"
#include "engine/routines/Routine.h"
#include "engine/storage/File.h"

namespace engine {
namespace {

std::map<std::string_view, std::shared_ptr<Bundle>> mounted;
bool isKeeping = false;
std::map<std::string_view, std::shared_ptr<Bundle>> kept;  // while isKeeping, beyond shutdowns

// A kept bundle as one run mounts it: with this, it leaves the mounted sources when the run ends.
class KeptMount : public AssetSource {
 public:
  explicit KeptMount(std::shared_ptr<Bundle> bundle) : bundle(std::move(bundle)) {}
  std::shared_ptr<Asset> Find(std::string_view kind, std::string_view name) override {
    return bundle->Find(kind, name);
  }
  int ReleaseUnused() override { return bundle->ReleaseUnused(); }

 private:
  const std::shared_ptr<Bundle> bundle;
};
std::vector<std::shared_ptr<KeptMount>> keptMounts;

[[maybe_unused]] const bool forgetsAtShutdown = [] {
  Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), [] {
    mounted.clear();
    keptMounts.clear();
    // The next run builds its own assets, as from a freshly opened file.
    for (const auto& [file, bundle] : kept) bundle->ReleaseUnused();
  });
  return true;
}();

Bundle& Mount(std::string_view file) {
  std::shared_ptr<Bundle>& bundle = mounted[file];
  if (bundle) return *bundle;
  const std::filesystem::path path = PackedContent::Folder() / file;
  if (!isKeeping) {
    bundle = Bundle::Open(path);
    Assets::Mount(bundle);
    return *bundle;
  }
  std::shared_ptr<Bundle>& keptOne = kept[file];
  if (!keptOne) keptOne = Bundle::FromBytes(File::Read(path));
  bundle = keptOne;
  Assets::Mount(keptMounts.emplace_back(std::make_shared<KeptMount>(bundle)));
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

void PackedContent::KeepOpened() { isKeeping = true; }

std::vector<std::shared_ptr<Asset>> PackedContent::BuildKept() {
  std::vector<std::shared_ptr<Asset>> built;
  for (const auto& [file, bundle] : kept) std::ranges::move(bundle->FindAll({}), std::back_inserter(built));
  return built;
}

void PackedContent::FindAsync(std::string_view kind, std::string name, Owner owner,
                              Action<std::shared_ptr<Asset>> done) {
  Run(owner, FindNextFrame(std::string(kind), std::move(name), std::move(done)));
}

std::vector<std::pair<std::string, std::string>> PackedContent::NamedBy(std::string_view kind,
                                                                        std::string_view name) {
  std::vector<std::pair<std::string, std::string>> named;
  for (const auto& [file, bundle] : mounted) {
    const BundleEntry* entry = bundle->Locate(kind, name);
    if (!entry) continue;
    const auto list = entry->details.find("readAhead");
    if (list == entry->details.end()) continue;
    for (const auto& pair : *list) named.emplace_back(pair.at(0), pair.at(1));
    break;
  }
  return named;
}

}  // namespace engine
