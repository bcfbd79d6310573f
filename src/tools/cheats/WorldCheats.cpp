#include "app/loading/LoadingManager.h"
#include "backend/sdk/Timestamp.h"
#include "core/popups/PopupManager.h"
#include "engine/base/Enum.h"
#include "engine/storage/Preferences.h"
#include "tools/cheats/BaseCheat.h"
#include "tools/cheats/CheatPopup.h"
#include "world/seasons/SeasonManager.h"

namespace quimbrell {
namespace {

using H = CheatArgumentHelper;

class CheatSeasons : public Cheat<CheatSeasons> {
 public:
  void Prepare() override {
    const std::time_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
    std::tm utc{};
    gmtime_r(&now, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d", &utc);
    H::SetInfo(*this, "Current Date:", date);
    std::vector<std::string> names;
    for (const SeasonType season : engine::EnumValues<SeasonType>())
      names.push_back(engine::EnumName(season));
    H::SetDropdownArgument(*this, "Current Season:", names, int(seasons->ActiveSeason()));
    H::SetBoolArgument(*this, "Cheat Active:", engine::Preferences::GetInt("SeasonCheat") == 1);
  }

  // The forced season stays for the run, even after the cheat is switched off.
  void ApplyCheat() override {
    popups->Hide<CheatPopup>();
    if (H::GetBoolArgument(*this, "Cheat Active:").value_or(false)) {
      seasons->SetCheatSeason(Parse(H::GetDropdownArgument(*this, "Current Season:")));
      engine::Preferences::SetInt("SeasonCheat", 1);
    } else {
      engine::Preferences::SetInt("SeasonCheat", 0);
    }
    engine::Preferences::Save();
    loading->LoadMainScene();
  }

 private:
  static SeasonType Parse(const std::optional<std::string>& name) {
    for (const SeasonType season : engine::EnumValues<SeasonType>()) {
      std::string a = engine::EnumName(season), b = name.value_or("");
      std::ranges::transform(a, a.begin(), ::tolower);
      std::ranges::transform(b, b.begin(), ::tolower);
      if (a == b) return season;
    }
    return SeasonType::None;
  }

  engine::Inject<SeasonManager> seasons;
  engine::Inject<LoadingManager> loading;
  engine::Inject<PopupManager> popups;
};

}  // namespace

void AddWorldCheats(std::vector<std::unique_ptr<BaseCheat>>& cheats) {
  cheats.push_back(std::make_unique<CheatSeasons>());
}

}  // namespace quimbrell
