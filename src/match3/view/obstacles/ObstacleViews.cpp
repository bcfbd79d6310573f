/*
 * Ties each family of obstacles to its sounds, all of which go through the AudioPool. Two families
 * also undo what an earlier use left behind: the chain shows its second chain again, and the
 * breadster puts its parts back before it is sorted.
 */
#include "match3/view/obstacles/ObstacleViews.h"

#include "engine/Engine.h"
#include "match3/view/common/SortingLayerUtils.h"
#include "match3/view/sound/AudioPool.h"

namespace Match3 {
namespace {

using enum Match3AudioType;

void Play(Match3AudioType sound) { AudioPool::Instance->Play(sound); }

// The handler captures the sound and not the view, and looks the pool up only when the event
// fires. The event name has to match the one in the clip exactly.
void PlayAt(engine::AnimationEvent& e, std::string_view event, Match3AudioType sound) {
  e(event, [sound] { Play(sound); });
}

}  // namespace

ENGINE_COMPONENT(BoxObstacleView);
ENGINE_COMPONENT(ChainObstacleView);
ENGINE_COMPONENT(CoconutObstacleView);
ENGINE_COMPONENT(CandleObstacleView);
ENGINE_COMPONENT(IceCubeObstacleView);
ENGINE_COMPONENT(BreadsterObstacleView);
ENGINE_COMPONENT(HoneyObstacleView);
ENGINE_COMPONENT(IceCreamObstacleView);
ENGINE_COMPONENT(JamObstacleView);
ENGINE_COMPONENT(GarlandObstacleView);
ENGINE_COMPONENT(IceObstacleView);
ENGINE_COMPONENT(BowlObstacleView);
ENGINE_COMPONENT(ChestObstacleView);
ENGINE_COMPONENT(PiggyBankObstacleView);
ENGINE_COMPONENT(PopCornObstacleView);

// StagedObstacleView has no Events of its own, so there is nothing of it to pass on here or in the
// families below.
void BoxObstacleView::Events(engine::AnimationEvent& e) {
  PlayAt(e, "PlayDestroy1Audio", BoxDestroy1);
  PlayAt(e, "PlayDestroy2Audio", BoxDestroy2);
}

void BoxObstacleView::PlayClickAudio() { Play(BoxClick); }

void ChainObstacleView::Fields(engine::Archive& a) {
  StagedObstacleView::Fields(a);
  a("chain2Object", chain2Object);
}

void ChainObstacleView::Events(engine::AnimationEvent& e) {
  PlayAt(e, "PlayClickAudio", ChainClick);
  PlayAt(e, "PlayBreakAudio", ChainDestroy);
}

void ChainObstacleView::SetObstacleType(ObstacleType type) {
  StagedObstacleView::SetObstacleType(type);
  // Other stages leave the second chain as it is, so this is the only place that hides it.
  if (type == ObstacleType::Chain1) chain2Object->SetActive(false);
}

// Has to run before SetObstacleType in a new use. The other way round, a view that starts as
// Chain1 would show both chains.
void ChainObstacleView::OnEnable() { chain2Object->SetActive(true); }

void CoconutObstacleView::Events(engine::AnimationEvent& e) {
  PlayAt(e, "PlayDestroy1Audio", CoconutDestroy1);
  PlayAt(e, "PlayDestroy2Audio", CoconutDestroy2);
}

void CoconutObstacleView::PlayClickAudio() { Play(CoconutClick); }

void CandleObstacleView::PlayDestroy1Audio() { Play(CandleDestroy1); }
void CandleObstacleView::PlayDestroy2Audio() { Play(CandleDestroy2); }

// The ice cube's sounds go by the name of jelly; those named Ice belong to IceObstacleView.
void IceCubeObstacleView::Events(engine::AnimationEvent& e) { PlayAt(e, "PlayBreakAudio", JellyDestroy); }
void IceCubeObstacleView::PlayClickAudio() { Play(JellyClick); }

void BreadsterObstacleView::Events(engine::AnimationEvent& e) { PlayAt(e, "PlayActionAudio", Breadster); }

// Each order gets a band of ten: order 3 raises the parts by 30 and order 4 by 40. Neighbouring
// orders do not mix as long as the parts' own orders span less than ten.
void BreadsterObstacleView::SetOrderLayer(int order) {
  constexpr int band = 10;
  // The raise adds to the current orders, so without this a part set to order 3 and then to 4
  // would stand 70 up and not 40.
  parts.Restore();  // not on enable, which also comes when a table cloth is lifted off it
  SortingLayerUtils::IncreaseAllSortingOrders(node, order * band);
}

// The caller picks both the sound and the moment for these four, as no clip event leads to them.
void HoneyObstacleView::PlayHoneyAudio() { Play(HoneyDestroy); }
void HoneyObstacleView::PlayFlower1Audio() { Play(HoneyFlower1); }
void HoneyObstacleView::PlayFlower2Audio() { Play(HoneyFlower2); }
void HoneyObstacleView::PlayBeeAudio() { Play(HoneyBee); }

void IceCreamObstacleView::Events(engine::AnimationEvent& e) {
  PlayAt(e, "PlayDestroy1Audio", IceCreamDestroy1);
}

void JamObstacleView::Events(engine::AnimationEvent& e) { PlayAt(e, "PlayDestroyAudio", JamDestroy); }

void GarlandObstacleView::PlayClickAudio() { Play(GarlandClick); }
void GarlandObstacleView::PlayDestroyAudio() { Play(GarlandDestroy); }

void IceObstacleView::Events(engine::AnimationEvent& e) {
  PlayAt(e, "PlayDestroy1Audio", IceDestroy1);
  PlayAt(e, "PlayDestroy2Audio", IceDestroy2);
}

}  // namespace Match3
