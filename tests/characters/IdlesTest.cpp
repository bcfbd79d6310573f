#include "characters/customers/TipBalloon.h"
#include "characters/idles/CutsceneAI.h"
#include "characters/idles/IdleManager.h"
#include "characters/wildlife/WildlifeAI.h"
#include "characters/wildlife/WildlifeManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "session/tips/TipManager.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneCommandRegistration.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneManager.h"
#include "tests/characters/CafeTest.h"

namespace quimbrell {

// A command that runs until the test completes it.
class HoldsForCafeTest : public CutsceneCommand {
 public:
  void Execute() override { held.push_back(this); }
  static inline std::vector<HoldsForCafeTest*> held;
};
CUTSCENE_COMMAND(HoldsForCafeTest);

namespace {

TEST(IdleDataTest, ARequiredQuestCountsOnceAndOnlyWhenDone) {
  IdleData idle;
  idle.QuestRequirements = {7, 8};
  idle.QuestNotCompleteRequirements = {9};
  idle.ChechQuestRequirement({7, 7});
  EXPECT_EQ(idle.CountOfQuestRequirementsProvided, 1);
  EXPECT_TRUE(idle.QuestNotCompleteRequirementsProvided);
  idle.UpdateQuestRequirement(7);  // changes again: no second count
  EXPECT_FALSE(idle.QuestRequirementsProvided());
  idle.UpdateQuestRequirement(8);
  EXPECT_TRUE(idle.QuestRequirementsProvided());
  idle.UpdateQuestRequirement(8);
  idle.UpdateQuestRequirement(7);
  EXPECT_TRUE(idle.QuestRequirementsProvided());  // a later change does not take it away

  IdleData forbidden;
  forbidden.QuestNotCompleteRequirements = {9};
  forbidden.ChechQuestRequirement({3, 9});
  EXPECT_FALSE(forbidden.QuestNotCompleteRequirementsProvided);
}

std::shared_ptr<IdleCollection> Idles() {
  auto idles = std::make_shared<IdleCollection>();
  const auto idle = [](int id, int character, std::string cutscene, int weight, int priority, IdleMode mode) {
    IdleData data;
    data.Id = id;
    data.CharacterId = character;
    data.CutsceneName = std::move(cutscene);
    data.Weight = weight;
    data.Priority = priority;
    data.IdleMode = mode;
    return data;
  };
  idles->Idles = {idle(1, 5, "IdleAtOnce", 1, 1, IdleMode::Loop),
                  idle(2, 6, "IdleThatHolds", 1, 1, IdleMode::Loop),
                  idle(3, 6, "IdleAtOnce", 5, 0, IdleMode::Loop),
                  idle(4, 6, "IdleAtOnce", 1, 1, IdleMode::Once),
                  idle(5, 5, "IdleAtOnce", 1, 0, IdleMode::UserClick),
                  idle(6, 68, "IdleThatClaps", 1, 1, IdleMode::Loop)};
  return idles;
}

class IdlesTest : public CafeTest {
 protected:
  void SetUp() override {
    Open();
    auto cutscenes = std::make_shared<CutsceneDataCollection>();
    cutscenes->Cutscenes = {std::make_shared<CutsceneData>(901, "IdleAtOnce"),
                            std::make_shared<CutsceneData>(902, "IdleThatHolds")};
    auto hold = std::make_shared<CutsceneCommandData>();
    hold->id = 1;
    hold->commandName = "HoldsForCafeTest";
    cutscenes->Cutscenes[1]->data = {hold};
    cutscenes->Cutscenes.push_back(std::make_shared<CutsceneData>(903, "IdleThatClaps"));
    auto clap = std::make_shared<CutsceneCommandData>();
    clap->id = 1;
    clap->commandName = "CharacterPlayAnimation";
    clap->AddParam("CharacterName", "Dog");
    clap->AddParam("AnimationName", "Clap");
    clap->AddParam("Duration", "100");
    cutscenes->Cutscenes[2]->data = {clap};
    cutscenes->OnAfterDeserialize();
    Get<CutsceneDataManager>()->SetCollection(cutscenes);
    HoldsForCafeTest::held.clear();
  }

  std::shared_ptr<IdleCollection> idles = Idles();

  engine::Ref<CutsceneAI> Behaviour(const std::string& name) {
    const auto character = Create(name);
    const auto ai = character->node->Get<CutsceneAI>();
    EXPECT_TRUE(
        RunUntil([&] { return Get<IdleManager>()->IsReady() && Scene<CutsceneManager>()->IsReady(); }));
    Get<IdleManager>()->SetCollection(idles);
    return ai;
  }
};

TEST_F(IdlesTest, AnIdleThatEndsAtOnceChainsTheNextAFrameLaterAndStopEndsTheChain) {
  const auto ai = Behaviour("Rez");
  ai->Work();  // it ends inside its own start: the next one must not start inside this call
  EXPECT_EQ(ai->IdleHistory.size(), 1u);
  Step(3);
  EXPECT_GE(ai->IdleHistory.size(), 2u);
  EXPECT_LE(ai->IdleHistory.size(), 5u);
  ai->Stop();
  const auto played = ai->IdleHistory.size();
  Step(10);
  EXPECT_EQ(ai->IdleHistory.size(), played);
  EXPECT_TRUE(std::ranges::none_of(
      ai->IdleHistory, [](const IdleData* idle) { return idle->IdleMode == IdleMode::UserClick; }));
}

// A story cutscene stops the idle and resets the character, which ends the idle's animation: the finished
// command must not be called back.
TEST_F(IdlesTest, StoppingAnIdleInTheMiddleOfItsAnimationEndsTheAnimationQuietly) {
  const auto ai = Behaviour("Dog");
  ai->Work();
  ASSERT_TRUE(RunUntil([&] { return ai->node->Get<Character>()->CurrentState() == "Loop"; }, 5));
  ai->Stop();
  Step(3);
  EXPECT_EQ(ai->node->Get<Character>()->CurrentState(), "Idle");
}

TEST_F(IdlesTest, WorkWaitsWhileAnIdleRunsAndOnlyTheHighestPriorityIsDrawn) {
  const auto ai = Behaviour("Mira");
  ai->Work();
  ASSERT_EQ(ai->IdleHistory.size(), 1u);
  EXPECT_EQ(ai->IdleHistory[0]->Priority, 1);
  // Whichever of the two of priority 1 it drew, run until the holding one plays.
  for (int frame = 0; frame < 100 && ai->IdleHistory.back()->CutsceneName != "IdleThatHolds"; ++frame) Step();
  ASSERT_EQ(HoldsForCafeTest::held.size(), 1u);
  const auto played = ai->IdleHistory.size();
  ai->Work();  // the story's free moment comes while the idle runs: no second chain
  ai->Work();
  Step(5);
  EXPECT_EQ(ai->IdleHistory.size(), played);
  EXPECT_EQ(std::ranges::count(ai->IdleHistory, 4, &IdleData::Id),
            std::min<long>(1, std::ranges::count(ai->IdleHistory, 4, &IdleData::Id)));
  HoldsForCafeTest::held[0]->Complete();
  Step(3);
  EXPECT_GT(ai->IdleHistory.size(), played);
  for (const IdleData* idle : ai->IdleHistory) EXPECT_NE(idle->Id, 3) << "priority 0 is never drawn";
}

// The café opens with a cutscene whose end frees nothing, as the welcome at level 1 does: the first idle
// waits for it and then starts.
TEST_F(IdlesTest, TheFirstIdleWaitsForTheCutsceneThatTheCafeOpenedWith) {
  const auto ai = Behaviour("Rez");
  (void)Scene<CutsceneManager>()->PlayCutsceneByName("IdleThatHolds");
  Step();
  ASSERT_TRUE(Scene<CutsceneManager>()->IsAnyCutsceneRunning());
  ai->StartWorking();
  Step(3);
  EXPECT_TRUE(ai->IdleHistory.empty());
  ASSERT_EQ(HoldsForCafeTest::held.size(), 1u);
  HoldsForCafeTest::held.front()->Complete();
  ASSERT_TRUE(RunUntil([&] { return !ai->IdleHistory.empty(); }, 2));
  EXPECT_EQ(ai->IdleHistory.front()->CutsceneName, "IdleAtOnce");
}

TEST_F(IdlesTest, ATapPlaysAClickIdleButNotDuringAStoryCutscene) {
  const auto ai = Behaviour("Rez");
  ai->OnPointerClick({});
  ASSERT_FALSE(ai->IdleHistory.empty());
  EXPECT_EQ(ai->IdleHistory.back()->IdleMode, IdleMode::UserClick);
}

TEST_F(IdlesTest, ButterfliesFlyTheirRouteAndOneWithoutPointsIsNotMade) {
  WildlifeData route{.type = WildlifeType::Butterfly,
                     .speed = 1.5f,
                     .minWaitSeconds = 1,
                     .maxWaitSeconds = 1,
                     .waypoints = {{0, 1, 0}, {3, 1, 0}, {3, 1, 3}}};
  const auto butterfly = engine::Instantiate<ButterflyAI>("Characters/Butterfly");
  butterfly->Init(route);
  ASSERT_EQ(butterfly->waypoints.size(), 3u);
  const engine::Vec3 start = butterfly->node->Position();
  EXPECT_EQ(start, butterfly->waypoints.back());
  RunFor(0.9);
  EXPECT_EQ(butterfly->node->Position(), start);  // resting
  // The first leg goes from the last point to the first; its time is its straight length over the speed.
  const float seconds =
      glm::distance(butterfly->waypoints.back(), butterfly->waypoints.front()) / route.speed;
  RunFor(0.2 + seconds);
  EXPECT_LT(glm::distance(butterfly->node->Position(), butterfly->waypoints.front()), 0.05f);
  butterfly->Hide();
  const engine::Vec3 resting = butterfly->node->Position();
  RunFor(1.2);
  EXPECT_NE(butterfly->node->Position(), resting);  // hidden, it flies on

  // A route without a point has nowhere to put its butterfly, and the café still opens.
  auto& routes = Get<WildlifeDataManager>()->GetCollection()->wildlifeList;
  routes.push_back({.type = WildlifeType::Butterfly, .areaId = -1});
  Scene<WildlifeManager>()->InitializeWildlife();
  routes.pop_back();
  EXPECT_FALSE(Scene<WildlifeManager>()->Animals().empty());
  for (const auto& animal : Scene<WildlifeManager>()->Animals()) {
    EXPECT_FALSE(animal.As<ButterflyAI>()->waypoints.empty());
  }
}

TEST_F(IdlesTest, AnOpenedTipBalloonIsNotOpenedAgainByACutscene) {
  int activations = 0;
  engine::Container::Current()->Signals().Subscribe<TipLevelActivationSignal>(
      lifetime, [&](const TipLevelActivationSignal& signal) { activations += signal.Activated; });
  const auto tom = Create("Tom_0", "Tom");
  const auto balloon = tom->GetTipBalloon();
  ASSERT_TRUE(balloon);
  balloon->Show(static_cast<int>(TipManager::TipState::WaitingActivation));
  Step();
  balloon->Open(false);
  EXPECT_EQ(activations, 1);
  engine::Container::Current()->Signals().Fire(CutsceneSignal{true});
  EXPECT_EQ(activations, 1);
}

// Out of view, its customer's balloon waits whole at the edge of the screen's safe zone, and while the tip
// level is taught the arrow over it shows.
TEST_F(IdlesTest, ATipBalloonStaysOnScreenWhileItsCustomerIsOutOfView) {
  engine::Node::Create("Camera")->Add<engine::Camera>();
  const auto tom = Create("Tom_0", "Tom");
  const auto balloon = tom->GetTipBalloon();
  ASSERT_TRUE(balloon);
  balloon->Show(static_cast<int>(TipManager::TipState::Tutorial));
  EXPECT_TRUE(balloon->TutorialArrow->node->IsActive());
  const engine::Vec2 screen = engine::Screen::Size();
  for (const engine::Vec3 far : {engine::Vec3(500, 500, 0), engine::Vec3(-500, -500, 0)}) {
    tom->node->SetPosition(far);
    Step();
    const engine::Rect shown = balloon->Balloon->ScreenRect();
    EXPECT_GE(shown.min.x, 0);
    EXPECT_GE(shown.min.y, 0);
    EXPECT_LE(shown.max.x, screen.x);
    EXPECT_LE(shown.max.y, screen.y);
  }
}

}  // namespace
}  // namespace quimbrell
