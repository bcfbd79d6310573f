/*
 * Builds a small café scene in which character tests can run. Open starts the services that live
 * as long as the game, adds markup whose scene context names the installer below, lays a walkable
 * floor and loads the scene, then waits until its managers are ready. Create and WalkEnds work on
 * that scene, so Open has to come first.
 */
#include "tests/characters/CafeTest.h"

#include "characters/animation/CharacterAnimationManager.h"
#include "characters/catalogue/CharacterInfoManager.h"
#include "characters/coins/TableCoinManager.h"
#include "characters/customers/CustomerGroup.h"
#include "characters/customers/CustomerManager.h"
#include "characters/food/FoodManager.h"
#include "characters/seating/SeatingManager.h"
#include "characters/wildlife/WildlifeManager.h"
#include "engine/injection/Context.h"
#include "engine/world/NavMeshAgent.h"
#include "story/cutscenes/CutsceneInstaller.h"
#include "story/dialogs/DialogInstaller.h"

namespace quimbrell {
namespace {

class CafeTestInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override {
    container.Bind<SeatingManager>();
    container.Bind<WildlifeManager>();
    container.Bind<CharacterManager>();
    container.Bind<CustomerGroupManager>();
    container.Bind<CustomerManager>();
    container.Bind<TableCoinManager>();
    CutsceneInstaller::Install(container);
    DialogInstaller::Install(container);
  }
};
// Registers the class under its name, by which the SceneContext in the markup finds it.
ENGINE_COMPONENT(CafeTestInstaller);

}  // namespace

void CafeTest::Open(std::string_view sceneNodes, std::string_view markup) {
  Start<CharacterInfoManager, CharacterAnimationManager, FoodManager, CustomerGroupDataManager,
        WildlifeDataManager>();
  AddMarkup(
      fmt::format(R"({}<Scene name="MainScene"><SceneContext component="CafeTestInstaller"/>{}</Scene>)",
                  markup, sceneNodes));
  // A square of 12 by 12 around the origin, made of the two triangles 0, 1, 2 and 0, 2, 3.
  floor = std::make_shared<engine::NavMesh>(
      engine::NavMesh::Bake({{-6, 0, -6}, {6, 0, -6}, {6, 0, 6}, {-6, 0, 6}}, {0, 1, 2, 0, 2, 3}));
  // The floor is registered globally and not with the scene, so the destructor has to take it out
  // again, or it would still be there for the next test.
  engine::NavMesh::Add(floor);
  engine::Scenes::Load("MainScene");
  Step();
  // A failed ASSERT leaves Open but not the test that called it.
  ASSERT_TRUE(RunUntil([&] {
    return Scene<CharacterManager>()->IsReady() && Scene<CustomerManager>()->IsReady() &&
           Scene<TableCoinManager>()->IsReady() && Scene<CustomerGroupManager>()->IsReady();
  }));
}

CafeTest::~CafeTest() {
  // There is no floor if a test never called Open.
  if (floor) engine::NavMesh::Remove(floor);
}

engine::Ref<Character> CafeTest::Create(const std::string& name, const std::string& templateName) {
  const auto character = Scene<CharacterManager>()->CreateCharacter(name, templateName);
  Step();
  return character;
}

// Returns false if the character is still moving when the time is up. The condition also holds for
// one that never set off.
bool CafeTest::WalkEnds(const engine::Ref<Character>& character, double seconds) {
  return RunUntil([&] { return !character->IsMoving(); }, seconds);
}

}  // namespace quimbrell
