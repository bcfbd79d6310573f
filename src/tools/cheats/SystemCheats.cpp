/*
 * Builds the cheats that act on the running program and the device: time scale, restart, test
 * failure, loading state, disk filling, frame rate, memory, system facts and sprite atlases. A
 * cheat's Prepare registers labelled inputs, buttons and info texts through CheatArgumentHelper,
 * and ApplyCheat reads the inputs back by the same label, so a label changed in one place must
 * change in the other. Button callbacks do their work directly, without passing through
 * ApplyCheat. The classes sit in an unnamed namespace, and AddSystemCheats hands them out as owned
 * BaseCheat pointers.
 */
#include <malloc.h>

#include <fstream>

#include "app/QuitHelper.h"
#include "assets/AssetBundleManager.h"
#include "core/managers/BaseService.h"
#include "core/native/JoxSystemInfoHelper.h"
#include "core/popups/ConfirmationPopup.h"
#include "core/popups/PopupManager.h"
#include "data/store/DiskUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/content/Asset.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/content/Template.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Profile.h"
#include "tools/cheats/BaseCheat.h"
#include "tools/cheats/CheatHelpers.h"
#include "tools/cheats/FpsMonitor.h"
#include "world/atlases/SpriteAtlasLoader.h"

namespace quimbrell {
namespace {

using H = CheatArgumentHelper;

// A popup of one line with an Ok button that does nothing more.
void ShowNotice(PopupManager& popups, std::string title, std::string message) {
  ConfirmationPopupData data;
  data.Title = std::move(title);
  data.Message = std::move(message);
  data.AcceptText = "Ok";
  data.AcceptCallback = [] {};
  popups.Show<ConfirmationPopup>(std::move(data));
}

class CheatTimeScale : public Cheat<CheatTimeScale> {
 public:
  void Prepare() override {
    // The first entry spells out std::pair to give the braced list its element type, to which the
    // bare pairs after it convert. The callback copies its scale, because the list is gone once
    // the loop ends.
    for (const auto& [label, scale] :
         {std::pair{"x1/2", 0.5f}, {"x1", 1.f}, {"x2", 2.f}, {"x4", 4.f}, {"x8", 8.f}})
      H::SetButtonArgument(*this, label, [scale] { engine::Time::SetScale(scale); });
  }
  void ApplyCheat() override {}
};

class CheatRestart : public Cheat<CheatRestart> {
 public:
  void Prepare() override {}
  void ApplyCheat() override { QuitHelper::RestartGame("CheatRestart"); }
};

// Its failure is not caught by the menu, so that it reaches the handler of unhandled failures.
class CheatCrash : public Cheat<CheatCrash> {
 public:
  void Prepare() override {
    // The throw sits in the callback, so Prepare itself does not fail and the error arises when
    // the button is pressed.
    H::SetButtonArgument(*this, "InGame Exception", [] { throw engine::Error("Test Exception"); });
  }
  void ApplyCheat() override {}
};

// Shows which managers of the loaded scenes are not ready, as a stalled loading needs to know.
class CheatLoading : public Cheat<CheatLoading> {
 public:
  void Prepare() override {
    H::SetButtonArgument(*this, "List Waiting Managers", [this] {
      std::string waiting;
      for (const engine::Ref<BaseService>& service : engine::Scenes::FindAll<BaseService>(true)) {
        if (service->IsReady()) continue;
        // The line break goes before a name and only when one is already there, so the text never
        // starts or ends with an empty line.
        waiting += (waiting.empty() ? "" : "\n") + std::string(service->ComponentType()->name);
      }
      // The popup opens even when all managers are ready, and its message is then empty.
      ShowNotice(*popups, "Managers", waiting);
    });
  }
  void ApplyCheat() override {}

 private:
  engine::Inject<PopupManager> popups;
};

// Fills the disk in files of 1 GiB, so that the game's handling of a full disk can be tried.
class CheatDiskFill : public Cheat<CheatDiskFill> {
 public:
  // One byte under 1 GiB, and the writing loop goes on while the position is at or below it. With
  // blocks of 1024 KB, the position after 1023 blocks still allows another, and the 1024th brings
  // the file to 1073741824 bytes and ends it. A block size that does not divide 1 GiB lets a file
  // run past it by less than one block.
  static constexpr std::int64_t FileLimit = 1073741823;

  void Prepare() override {
    H::SetIntArgument(*this, "Block Size KB", 1024);
    H::SetButtonArgument(*this, "Clear Disk Fill", [] {
      // With an error code passed in, a folder that cannot be opened gives an empty loop instead
      // of an exception, and a file that cannot be removed is passed over. The name prefix must
      // match the one ApplyCheat writes.
      std::error_code error;
      for (const auto& entry :
           std::filesystem::directory_iterator(engine::Profile::PersistentFolder(), error))
        if (entry.path().filename().string().starts_with("disk_fill_"))
          std::filesystem::remove(entry.path(), error);
    });
    H::SetInfo(*this, "Allocated Block Count", std::to_string(DiskUtils::AllocatedBlockCount()));
    // The count shown is a text taken when it was set, so the callback sets it again under the
    // same label and then refreshes the view.
    H::SetButtonArgument(*this, "Deallocate Block", [this] {
      DiskUtils::FreeBlock();
      H::SetInfo(*this, "Allocated Block Count", std::to_string(DiskUtils::AllocatedBlockCount()));
      H::RefreshView(*this);
    });
  }

  // Ends only when a write fails; what was written stays.
  void ApplyCheat() override {
    const std::optional<int> kilobytes = H::GetIntArgument(*this, "Block Size KB");
    // A missing value, zero or a negative number falls back to 1024 bytes, which is 1 KB and not
    // the 1024 KB offered as the default.
    const std::size_t blockSize = kilobytes && *kilobytes >= 1 ? std::size_t(*kilobytes) * 1024 : 1024;
    const std::vector<char> block(blockSize, 0);
    // The loop has no exit but the two throws. Numbering starts at 0 on each run, and append mode
    // keeps what an earlier run left in a file of the same name instead of truncating it.
    for (int n = 0;; ++n) {
      const auto path = engine::Profile::PersistentFolder() / ("disk_fill_" + std::to_string(n));
      std::ofstream file(path, std::ios::binary | std::ios::app);
      if (!file) throw engine::Error("Cannot open {}", path.string());
      while (std::int64_t(file.tellp()) <= FileLimit) {
        // The flush belongs to the check: a block may fit in the stream's buffer, and a refusal by
        // the disk would then go unnoticed until later.
        if (!file.write(block.data(), std::streamsize(block.size())) || !file.flush())
          throw engine::Error("Writing {} failed: the disk is full", path.string());
      }
    }
  }
};

class CheatFpsMonitor : public Cheat<CheatFpsMonitor> {
 public:
  void Prepare() override {
    // A restart of the game takes the monitor away with everything else.
    if (!monitor) {
      monitor = engine::Instantiate<FpsMonitor>(FpsMonitor::TemplateName);
      monitor->node->KeepAcrossScenes();
      monitor->node->SetActive(false);
      isEnabled = false;
    }
    H::SetBoolArgument(*this, "Enabled", isEnabled);
  }

  void ApplyCheat() override {
    const std::optional<bool> enabled = H::GetBoolArgument(*this, "Enabled");
    // An unchanged value must stop here, so that applying twice with the box ticked does not
    // subscribe a second time.
    if (!enabled || *enabled == isEnabled) return;
    if (*enabled) {
      monitor->node->SetActive(true);
      // The subscription reports only later scene changes, so the scene already open gets its
      // thresholds by hand.
      ApplyThresholds(engine::Scenes::Active().Name());
      engine::Scenes::ActiveChanged().Subscribe(
          listening, [](const std::string&, const std::string& next) { ApplyThresholds(next); });
    } else {
      monitor->node->SetActive(false);
      // Assigning a fresh Lifetime drops the old one, and the subscription bound to it ends with
      // it.
      listening = {};
    }
    isEnabled = *enabled;
  }

  static engine::Ref<FpsMonitor> Monitor() { return monitor; }

 private:
  // A scene with neither name keeps the thresholds set before it. Going from Match3Scene to some
  // other scene therefore leaves 60 and 45 in force.
  static void ApplyThresholds(const std::string& scene) {
    if (!monitor) return;
    if (scene == "Match3Scene") monitor->SetThresholds(60, 45);
    if (scene == "MainScene") monitor->SetThresholds(30, 25);
  }

  // Static like the monitor it describes, so the two must change together: Prepare sets it back to
  // false whenever it has to create a new monitor.
  inline static bool isEnabled = false;
  inline static engine::Ref<FpsMonitor> monitor;  // the created flag: set while it exists
  engine::Lifetime listening;
};

class CheatGarbageCollect : public Cheat<CheatGarbageCollect> {
 public:
  void Prepare() override {
    H::SetButtonArgument(*this, "GC Collect", [] { Collect(); });
    H::SetButtonArgument(*this, "Unload Unused Assets", [] { engine::Assets::UnloadUnused(); });
    H::SetButtonArgument(*this, "Unload Unused Asset Bundles",
                         [this] { bundles->UnloadUnusedAssetBundles(); });
  }
  void ApplyCheat() override {
    // Unloading is asked for before collecting, since malloc_trim can return only memory that has
    // already been freed.
    engine::Assets::UnloadUnused();
    Collect();
  }

 private:
  // What the allocator holds free goes back to the system.
  static void Collect() { malloc_trim(0); }

  engine::Inject<AssetBundleManager> bundles;
};

// As "2027-01-15 08:00:00Z".
std::string SortableDate(std::time_t seconds) { return FormatUtc(seconds, "%Y-%m-%d %H:%M:%SZ"); }

// As "3.04:05:06", or "04:05:06" under a day.
std::string Duration(std::int64_t seconds) {
  // For 273906 seconds, days is 3 and rest is 14706, which splits into 4 hours, 5 minutes and 6
  // seconds and gives "3.04:05:06".
  const std::int64_t days = seconds / 86400, rest = seconds % 86400;
  const std::string time = fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest / 60 % 60, rest % 60);
  return days != 0 ? fmt::format("{}.{}", days, time) : time;
}

class CheatNativeSystemInfo : public Cheat<CheatNativeSystemInfo> {
 public:
  void Prepare() override {
    const JoxSystemInfo& info = JoxSystemInfoHelper::GetSystemInfo();
    H::SetInfo(*this, "ApplicationBuildNumber", std::to_string(info.ApplicationBuildNumber));
    H::SetInfo(*this, "ApplicationInstallDate", SortableDate(info.ApplicationInstallDate));
    H::SetInfo(*this, "ApplicationUpdateDate", SortableDate(info.ApplicationUpdateDate));
    H::SetInfo(*this, "DeviceModel", info.DeviceModel);
    H::SetInfo(*this, "DeviceLocale", info.DeviceLocale);
    H::SetInfo(*this, "OSVersionCode", std::to_string(info.OSVersionCode));
    H::SetInfo(*this, "OSBuildNumber", info.OSBuildNumber);
    // The install date is subtracted from this, so both must count seconds since the Unix epoch.
    // The difference is worked out once in Prepare and does not tick while the page is open.
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    H::SetInfo(*this, "Since Install", Duration(now - info.ApplicationInstallDate));
  }
  void ApplyCheat() override {}
};

class CheatSpriteAtlasLoader : public Cheat<CheatSpriteAtlasLoader> {
 public:
  void Prepare() override {
    H::SetStringArgument(*this, "AtlasName", "ClanAtlas");
    H::SetDropdownArgument(*this, "Operation",
                           {"Load", "Unload", "Check", "TakeReference", "ReleaseReference"}, 0);
  }

  void ApplyCheat() override {
    const std::optional<std::string> operation = H::GetDropdownArgument(*this, "Operation");
    if (!operation) return;
    const std::string name = H::GetStringArgument(*this, "AtlasName").value_or("");
    if (*operation == "Load") {
      // A null atlas is how the callback learns of a failed load.
      atlases->LoadAtlas(name, engine::Guard(lifetime, [this](std::shared_ptr<engine::SpriteAtlas> atlas) {
                           ShowNotice(*popups, "Atlas Load", atlas ? "Loaded" : "Failed");
                         }));
    } else if (*operation == "Unload") {
      // This is read before the unload, because afterwards it could not tell an atlas just
      // unloaded from one that was never loaded. The latter is reported as "Failed".
      const bool wasLoaded = atlases->IsAtlasLoaded(name);
      const bool isUnloaded = atlases->UnloadSpriteAtlas(name) && !atlases->IsAtlasLoaded(name);
      ShowNotice(*popups, "Atlas Unload", wasLoaded && isUnloaded ? "Unloaded" : "Failed");
    } else if (*operation == "Check") {
      ShowNotice(*popups, "Atlas Check", atlases->IsAtlasLoaded(name) ? "Loaded" : "Not Loaded");
    } else if (*operation == "TakeReference") {
      // Taking the same name again replaces the entry instead of adding one, so a single release
      // is enough. Releasing a name that is not held does nothing.
      references[name] = atlases->GetSpriteAtlas(name);
    } else if (*operation == "ReleaseReference") {
      references.erase(name);
    }
  }

 private:
  std::map<std::string, std::shared_ptr<engine::SpriteAtlas>> references;  // kept loaded while held here
  engine::Inject<SpriteAtlasLoader> atlases;
  engine::Inject<PopupManager> popups;
};

}  // namespace

void AddSystemCheats(std::vector<std::unique_ptr<BaseCheat>>& cheats) {
  cheats.push_back(std::make_unique<CheatTimeScale>());
  cheats.push_back(std::make_unique<CheatRestart>());
  cheats.push_back(std::make_unique<CheatCrash>());
  cheats.push_back(std::make_unique<CheatLoading>());
  cheats.push_back(std::make_unique<CheatDiskFill>());
  cheats.push_back(std::make_unique<CheatFpsMonitor>());
  cheats.push_back(std::make_unique<CheatGarbageCollect>());
  cheats.push_back(std::make_unique<CheatNativeSystemInfo>());
  cheats.push_back(std::make_unique<CheatSpriteAtlasLoader>());
}

}  // namespace quimbrell
