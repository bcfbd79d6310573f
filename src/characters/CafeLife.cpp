#include "characters/CafeLife.h"

#include "characters/catalogue/CharacterInfoManager.h"
#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "characters/coins/TableCoinManager.h"
#include "characters/customers/CustomerManager.h"
#include "characters/food/FoodManager.h"
#include "characters/idles/IdleManager.h"
#include "characters/wildlife/WildlifeManager.h"
#include "engine/FrameRecorder.h"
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

}  // namespace

engine::Routine StartCafeLife(engine::Ref<engine::Container> container) {
  const std::unique_ptr<Services> services = container->Create<Services>();
  auto& [characters, customers, coins, wildlife, infos, idles, foods, cutscenes, locators] = *services;
  co_await engine::Until([&] { return services->AreReady(); });
  const engine::FrameRecorder::Scope scope("café life start");
  foods->CalculateFoodWeights();
  for (const CharacterInfo& info : infos->GetCharacters()) {
    if (info.IsCustomer || !infos->IsUnlocked(info.Id)) continue;
    const IdleData* spawn = idles->TryFindSpawnIdle(std::stoi(info.Id));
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
