/*
 * Plays idle cutscenes for a character as a chain: Work chooses and starts one, and its completion
 * schedules NextFrame, which calls Work again. Stop breaks the chain and pauses what it holds,
 * while Exit walks the character to a spawn locator and has it destroyed. A click plays a scene
 * held apart from the chain. Two small components work from the animator's state: one plays short
 * actions while standing, the other switches the animator off in a named state.
 */
#include "characters/idles/CutsceneAI.h"

#include "story/balloons/SpeechBalloon.h"

#include "app/SceneFlow.h"
#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "characters/character/CharacterRendererController.h"
#include "characters/idles/IdleManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "world/locators/LocatorLoader.h"
#include "world/locators/MapLocatorGroupComponent.h"
#include "world/skins/SkinSelectionHelper.h"

namespace quimbrell {

ENGINE_COMPONENT(CutsceneAI);
ENGINE_COMPONENT(IdleState);
ENGINE_COMPONENT(IdleCullingStateBehaviour);

namespace {

constexpr int entranceArea = 1;

}  // namespace

void CutsceneAI::Fields(engine::Archive& a) {
  CharacterAI::Fields(a);
  a("LeaveOnNothingToDo", LeaveOnNothingToDo);
  a("ListenMouseClicks", ListenMouseClicks);
}

void CutsceneAI::OnStart() {
  CharacterAI::OnStart();
  if (locatorLoader)
    _spawnLocators = locatorLoader->GetLocatorGroupList(entranceArea, LocatorGroupTypes::AISpawnLocators);
  if (storyQuests) storyQuests->OnGameStateFree.Subscribe(this, [this] { Work(); });
  signalBus->Subscribe<MainSceneLoaderCompleteSignal>(this, [this] { StartWorking(); });
}

// The café may open with a cutscene that is not the story's, such as the welcome at level 1, whose end
// frees nothing: the first idle then starts when it is over.
void CutsceneAI::StartWorking() {
  if (!cutsceneManager || !cutsceneManager->IsAnyCutsceneRunning()) return Work();
  // A repeated call during the wait must not add a second waiting routine.
  if (!waitingStart.IsRunning()) waitingStart = Run(WorkWhenNoCutscene());
}

engine::Routine CutsceneAI::WorkWhenNoCutscene() {
  co_await engine::Until([this] { return !cutsceneManager || !cutsceneManager->IsAnyCutsceneRunning(); });
  waitingStart = {};
  Work();
}

// A cutscene that is held but completed, paused or still in its Idle state does not count as
// running, so Work may replace it.
bool CutsceneAI::IsIdleRunning() const {
  return _cutscene && _cutscene->CurrentState != Cutscene::State::Completed &&
         _cutscene->CurrentState != Cutscene::State::Paused &&
         _cutscene->CurrentState != Cutscene::State::Idle;
}

void CutsceneAI::Work() {
  // A second chain would take over the name of the idle while the first goes on through story cutscenes.
  if (IsIdleRunning() || pending.IsRunning()) return;
  // Whether a cutscene is held tells the manager if this is the first idle of the chain. Stop lets
  // go of it, so the chain then begins anew, but IdleHistory is kept and an idle of mode Once is
  // not repeated.
  const IdleData* idle =
      idleManager->TryFindIdleCutscene(character->CharacterPanelId, _cutscene != nullptr, IdleHistory);
  if (!idle) {
    engine::Log::Info(node->name + " nothing to do.");
    if (LeaveOnNothingToDo) Exit();
    return;
  }
  const auto cutscene = cutsceneManager ? cutsceneManager->GetCutscene(idle->CutsceneName) : nullptr;
  // With no cutscene of that name the chain ends here, until something calls Work again.
  if (!cutscene) return;
  cutscene->executionMode = ExecutionMode::Idle;
  _cutscene = cutscene;
  _cutsceneName = idle->CutsceneName;
  // Recorded before the start, so the next choice already sees this idle as the last one played.
  IdleHistory.push_back(idle);
  // The next idle starts a frame after this one ends: an idle that ends inside Start would recurse for ever.
  cutscene->Start().Then(chain, [this] { pending = Run(NextFrame()); });
}

engine::Routine CutsceneAI::NextFrame() {
  co_await engine::Frames(1);
  // Must be cleared before Work, which returns at once while pending is running.
  pending = {};
  Work();
}

void CutsceneAI::OnPointerClick(const engine::PointerEvent& event) {
  if (!cutsceneManager || cutsceneManager->IsAnyCutsceneRunning()) return;
  // A showing balloon takes the click first, even when ListenMouseClicks is off or the character
  // is leaving.
  if (character->SpeechBalloon && character->SpeechBalloon->IsShowing())
    return character->SpeechBalloon->OnClick();
  if (!ListenMouseClicks || leaving) return;
  const IdleData* idle = idleManager->TryFindUserClickCutscene(character->CharacterPanelId);
  if (!idle) {
    engine::Log::Info(node->name + " nothing to do on click.");
    return;
  }
  const auto cutscene = cutsceneManager->GetCutscene(idle->CutsceneName);
  if (!cutscene) return;
  cutscene->executionMode = ExecutionMode::Idle;
  // Kept apart from _cutscene so that a click does not replace the chain's idle; Stop and
  // OnDestroy pause both.
  _clickCutscene = cutscene;
  IdleHistory.push_back(idle);
  cutscene->Start();
}

void CutsceneAI::Stop() {
  // A character on its way out is not interrupted, not even by a story cutscene.
  if (leaving) return;
  // The completion callback is bound to this lifetime, so it is dropped before the pause and
  // cannot schedule another idle.
  chain.Renew();
  pending.Stop();
  waitingStart.Stop();
  bool had = false;
  for (auto* cutscene : {&_cutscene, &_clickCutscene}) {
    if (!*cutscene) continue;
    (*cutscene)->Pause();
    cutscene->reset();
    had = true;
  }
  _cutsceneName.clear();
  // When no scene was held, the character's pose and locator are left as they are.
  if (had) {
    character->Reset();
    RemoveCurrentLocator();
  }
}

void CutsceneAI::Exit() {
  if (leaving) return;
  // Set before anything else happens, so that a second Exit returns at once and Stop no longer
  // cuts off the walk.
  leaving = true;
  if (IsSitting()) Stand();
  // With no place to walk to, the character goes at once.
  if (_spawnLocators.empty()) return characterManager->DestroyCharacter(node->name);
  const auto entrance =
      _spawnLocators[engine::Random::Cosmetic().Range(0, static_cast<int>(_spawnLocators.size()))];
  // A locator's first child, where it has one, marks the exact spot.
  const engine::Ref<engine::Node> at =
      entrance->node->ChildCount() > 0 ? entrance->node->Child(0) : entrance->node;
  const std::string name = node->name;
  // Both results of the walk are ignored: the character is destroyed even if it did not reach the
  // entrance.
  character->MoveTo(at->Position(), [this, name](bool, engine::NavMeshPathStatus) {
    characterManager->DestroyCharacter(name);
  });
}

void CutsceneAI::OnCutscene(const CutsceneSignal& signal) {
  // The end of a cutscene starts nothing here; the chain resumes when the story reports a free
  // state.
  if (signal.IsStarted) Stop();
}

void CutsceneAI::OnSkinSelection(const SkinSelectionSignal& signal) {
  // During a cutscene the picker neither stops the idles nor starts them.
  if (signal.IsCutscenePlaying) return;
  signal.IsInSelectionMode ? Stop() : Work();
}

void CutsceneAI::OnDestroy() {
  if (storyQuests) storyQuests->OnGameStateFree.Unsubscribe(this);
  chain.Renew();
  for (auto* cutscene : {&_cutscene, &_clickCutscene}) {
    if (*cutscene) (*cutscene)->Pause();
    cutscene->reset();
  }
  if (signalBus) signalBus->Unsubscribe<MainSceneLoaderCompleteSignal>(this);
  CharacterAI::OnDestroy();
}

void IdleState::OnStart() {
  character = node->Get<Character>();
  const auto animator = node->Get<engine::Animator>();
  if (!animator || !character) return;
  animator->stateEntered.Subscribe(this, [this](const std::string& state) {
    if (state == "Idle") OnEnter();
  });
  animator->stateExited.Subscribe(this, [this](const std::string& state) {
    if (state == "Idle") inIdle = false;
  });
  // The animator may already be in this state, in which case no entry event would come for it.
  if (animator->IsIn("Idle")) OnEnter();
}

void IdleState::OnEnter() {
  inIdle = true;
  // As every state does on entry: the props of the action that led here go, and standing needs none.
  if (character->CharacterItemController) character->CharacterItemController->HideAll();
  _stateEnterTime = static_cast<float>(engine::Time::Now());
  // Drawn on the first entry only. Later entries keep the delay, and OnUpdate sets the next play
  // time.
  if (_nextPlayTime < 0) {
    _nextPlayTime = static_cast<float>(engine::Random::Cosmetic().Range(10, 15));
    _enterDelay = static_cast<float>(engine::Random::Cosmetic().Range(3, 10));
  }
}

void IdleState::OnUpdate() {
  if (!inIdle || !character) return;
  const float now = static_cast<float>(engine::Time::Now());
  // Both limits must have passed. Entering at 30 with a delay of 4 and a play time of 12 means
  // waiting until after 34, so an overdue action does not start the moment the character stands.
  if (now <= _stateEnterTime + _enterDelay || now <= _nextPlayTime) return;
  _lastPlayTime = now;
  _nextPlayTime = now + static_cast<float>(engine::Random::Cosmetic().Range(10, 20));
  character->PlayShortAction();
}

void IdleCullingStateBehaviour::OnStart() {
  const auto animator = node->Get<engine::Animator>();
  if (!animator) return;
  animator->stateEntered.Subscribe(this, [this, animator](const std::string& state) {
    // Switched off, the animator hears no more entries: only a play by the game brings it back.
    animator->SetEnabled(state != cullingStateName);
  });
}

}  // namespace quimbrell
