#include "app/QuitHelper.h"
#include "core/managers/BaseService.h"
#include "core/popups/ConfirmationPopup.h"
#include "core/popups/PopupManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Scenes.h"
#include "tools/cheats/BaseCheat.h"

namespace quimbrell {
namespace {

using H = CheatArgumentHelper;

class CheatTimeScale : public Cheat<CheatTimeScale> {
 public:
  void Prepare() override {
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
        waiting += (waiting.empty() ? "" : "\n") + std::string(service->ComponentType()->name);
      }
      ConfirmationPopupData data;
      data.Title = "Managers";
      data.Message = waiting;
      data.AcceptText = "Ok";
      data.AcceptCallback = [] {};
      popups->Show<ConfirmationPopup>(std::move(data));
    });
  }
  void ApplyCheat() override {}

 private:
  engine::Inject<PopupManager> popups;
};

}  // namespace

void AddSystemCheats(std::vector<std::unique_ptr<BaseCheat>>& cheats) {
  cheats.push_back(std::make_unique<CheatTimeScale>());
  cheats.push_back(std::make_unique<CheatRestart>());
  cheats.push_back(std::make_unique<CheatCrash>());
  cheats.push_back(std::make_unique<CheatLoading>());
}

}  // namespace quimbrell
