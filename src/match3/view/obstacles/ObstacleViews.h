#pragma once

#include "match3/view/obstacles/AuthoredParts.h"
#include "match3/view/obstacles/ObstacleView.h"

// The families of obstacles. A sound that the controller plays is a function; one that belongs to a moment
// of a clip is an event.
namespace Match3 {

class BoxObstacleView : public StagedObstacleView {
 public:
  void Events(engine::AnimationEvent& e) override;
  void PlayClickAudio();
};

class ChainObstacleView : public StagedObstacleView {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;
  // Once Chain1 has been shown, the second chain is gone until the view comes out of its pool again.
  void SetObstacleType(ObstacleType type) override;

 private:
  void OnEnable() override;

  engine::Ref<engine::Node> chain2Object;
};

class CoconutObstacleView : public StagedObstacleView {
 public:
  void Events(engine::AnimationEvent& e) override;
  void PlayClickAudio();
};

class CandleObstacleView : public StagedObstacleView {
 public:
  void PlayDestroy1Audio();
  void PlayDestroy2Audio();

 private:
  bool IdlesOutOfStep(ObstacleType type) const override { return type != ObstacleType::Candle2; }
};

class IceCubeObstacleView : public StagedObstacleView {
 public:
  void Events(engine::AnimationEvent& e) override;
  void PlayClickAudio();
};

class BreadsterObstacleView : public StagedObstacleView {
 public:
  void Events(engine::AnimationEvent& e) override;
  void SetOrderLayer(int order) override;

 private:
  void OnAwake() override { parts.Record(*node); }
  bool IdlesOutOfStep(ObstacleType) const override { return true; }

  AuthoredParts parts;
};

class HoneyObstacleView : public StagedObstacleView {
 public:
  void PlayHoneyAudio();
  void PlayFlower1Audio();
  void PlayFlower2Audio();
  void PlayBeeAudio();

 private:
  bool IdlesOutOfStep(ObstacleType type) const override { return type == ObstacleType::Honey6; }
};

class IceCreamObstacleView : public StagedObstacleView {
 public:
  void Events(engine::AnimationEvent& e) override;
};

// Jam is drawn by its region's tiles.
class JamObstacleView : public ObstacleView {
 public:
  void Events(engine::AnimationEvent& e) override;
};

class GarlandObstacleView : public StagedObstacleView {
 public:
  void PlayClickAudio();
  void PlayDestroyAudio();
};

// The ice over gnomes.
class IceObstacleView : public StagedObstacleView {
 public:
  void Events(engine::AnimationEvent& e) override;
};

// These four are silent.
class BowlObstacleView : public StagedObstacleView {};
class ChestObstacleView : public StagedObstacleView {};
class PiggyBankObstacleView : public StagedObstacleView {};
class PopCornObstacleView : public StagedObstacleView {};

}  // namespace Match3
