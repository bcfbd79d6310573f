#include "characters/CafeLife.h"

#include <chrono>

#include "characters/catalogue/CharacterInfoManager.h"
#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "characters/coins/TableCoinManager.h"
#include "characters/customers/CustomerManager.h"
#include "characters/food/FoodManager.h"
#include "characters/idles/IdleManager.h"
#include "characters/wildlife/WildlifeManager.h"
#include "data/logs/LogManager.h"
#include "engine/FrameRecorder.h"
#include "engine/base/Text.h"
#include "engine/content/PackedContent.h"
#include "engine/content/Template.h"
#include "engine/injection/Container.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneManager.h"
#include "world/locators/LocatorLoader.h"
#include "world/locators/MapLocatorGroupComponent.h"

namespace quimbrell {
namespace {

struct Services {
  engine::Inject<CharacterManager> characters;
  engine::Inject<CustomerManager> customers;
  engine::Inject<TableCoinManager> coins;
  engine::Inject<WildlifeManager> wildlife;
  engine::Inject<CharacterInfoManager> infos;
  engine::Inject<IdleManager> idles;
  engine::Inject<FoodManager> foods;
  engine::InjectOptional<CutsceneManager> cutscenes;
  engine::InjectOptional<LocatorLoader> locators;

  bool AreReady() const {
    return characters->IsReady() && customers->IsReady() && coins->IsReady() && wildlife->IsReady() &&
           infos->IsReady() && idles->IsReady() && foods->IsReady() && (!cutscenes || cutscenes->IsReady());
  }
};

// How long on the wall clock the start waits for its reads at most, as the curtain's read ahead does; then it
// builds on, reading what is left itself. Counted in frames, the wait could run out in the quick frames of a
// test before the reader of a loaded machine came to it.
constexpr auto readsAwaited = std::chrono::seconds(5);

// The people that the start may build, each with all that the packer found its template to name, each once:
// the main character, the unlocked story characters, every customer, since their groups are drawn as they
// come, and the butterflies.
std::vector<std::pair<std::string, std::string>> PeopleOfTheStart(const CharacterInfoManager& infos) {
  std::vector<std::string> templates = {std::string("Characters/") + CharacterManager::MainCharacterName,
                                        WildlifeManager::ButterflyTemplate};
  for (const CharacterInfo& info : infos.GetCharacters()) {
    if (info.IsCustomer || infos.IsUnlocked(info.Id)) templates.push_back("Characters/" + info.TemplateName);
  }
  const std::string kind(engine::TypeName<engine::Template>());
  std::vector<std::pair<std::string, std::string>> assets;
  const auto add = [&](std::pair<std::string, std::string> asset) {
    if (std::ranges::find(assets, asset) == assets.end()) assets.push_back(std::move(asset));
  };
  for (const std::string& path : templates) {
    for (auto& named : engine::PackedContent::NamedBy(kind, path)) add(std::move(named));
    add({kind, path});
  }
  return assets;
}

}  // namespace

engine::Routine ReadCafeLifeAhead(engine::Ref<engine::Container> container) {
  struct Catalogue {
    engine::Inject<CharacterInfoManager> infos;
  };
  const std::unique_ptr<Catalogue> catalogue = container->Create<Catalogue>();
  co_await engine::Until([&] { return catalogue->infos->IsReady(); });
  engine::PackedContent::ReadAhead(PeopleOfTheStart(*catalogue->infos));
}

engine::Routine StartCafeLife(engine::Ref<engine::Container> container) {
  const std::unique_ptr<Services> services = container->Create<Services>();
  auto& [characters, customers, coins, wildlife, infos, idles, foods, cutscenes, locators] = *services;
  co_await engine::Until([&] { return services->AreReady(); });
  // Built in one frame, the people's templates and pictures were read in it, where frames are timed, waiting
  // for the disk wherever the system had let the packed file's pages go: on a busy one, up to 1.1 s. What the
  // read ahead has not read yet is waited for here, behind the curtain after a level.
  const auto people = PeopleOfTheStart(*infos);
  const auto since = std::chrono::steady_clock::now();
  co_await engine::Until([&] {
    if (engine::PackedContent::ReadAhead(people) || std::chrono::steady_clock::now() - since >= readsAwaited)
      return true;
    engine::FrameRecorder::Note("café life start waiting for its reads");
    return false;
  });
  const engine::FrameRecorder::Scope scope("café life start");
  foods->CalculateFoodWeights();
  for (const CharacterInfo& info : infos->GetCharacters()) {
    if (info.IsCustomer || !infos->IsUnlocked(info.Id)) continue;
    // Idles name their characters by number: a character whose id is none has no idle, and the café goes on.
    const std::optional<int> id = engine::ParseNumber<int>(info.Id);
    if (!id) {
      LogManager::sendLogErrorEvent("The character id \"" + info.Id + "\" is not a number");
      continue;
    }
    const IdleData* spawn = idles->TryFindSpawnIdle(*id);
    if (!spawn) continue;
    if (const auto cutscene = cutscenes ? cutscenes->GetCutscene(spawn->CutsceneName) : nullptr) {
      cutscene->executionMode = ExecutionMode::Idle;
      cutscene->Start();
    }
  }
  // The main character is always there; without a spawn idle she waits at her first stroll point, facing the
  // view.
  if (!characters->GetCharacter(CharacterManager::MainCharacterName) && locators) {
    const auto strolls = locators->GetLocatorGroupList(0, LocatorGroupTypes::AIRezWalkLocators);
    const auto place = strolls.empty() ? std::nullopt : strolls.front()->GetMoveLocation();
    if (place) {
      if (const auto rez = characters->CreateOrGetCharacter(CharacterManager::MainCharacterName)) {
        rez->SetPosition(*place, {0, 225, 0});
      }
    }
  }
  customers->StartWorking();
  coins->PlaceStartupReward();
  wildlife->InitializeWildlife();
}

}  // namespace quimbrell
