#pragma once

#include "engine/scene/Component.h"

namespace Match3 {

// A bot that plays the level through the same two calls as a finger: a swap and a double tap.
class IAutoPlayAgent {
 public:
  virtual ~IAutoPlayAgent() = default;

  // With an onAboutToLose, an agent that heeds it calls that in place of making the last move.
  virtual void StartPlay(engine::Action<> onComplete, engine::Action<> onAboutToLose) = 0;
  virtual void Terminate() = 0;  // calls neither
};

// Stands in for an agent while none plays: there is nothing to play, so it is done at once.
class NullAgent : public engine::Object, public IAutoPlayAgent {
 public:
  void StartPlay(engine::Action<> onComplete, engine::Action<> onAboutToLose) override;
  void Terminate() override {}
};

class PlayingAgent : public engine::Component, public IAutoPlayAgent {
 public:
  void StartPlay(engine::Action<> onComplete, engine::Action<> onAboutToLose) override;
  void Terminate() override { StopAllRoutines(); }

  virtual void MakeMove() = 0;

 protected:
  struct Pace {
    float before = 0;  // seconds before each move
    bool waitsForRestBefore = false;
    float after = 0;
    bool waitsForRestAfter = false;
    bool heedsLastMove = false;
    float ending = 2;  // seconds from the level's end to onComplete
  };

  explicit PlayingAgent(Pace pace) : pace(pace) {}

 private:
  engine::Routine Play(engine::Action<> onComplete, engine::Action<> onAboutToLose);

  const Pace pace;
};

// Draws by weight between the best combo, any power-up and the best swap, without regard to the goals.
class WeightedAgent : public PlayingAgent {
 public:
  void Fields(engine::Archive& a) override;
  void MakeMove() override;

 protected:
  WeightedAgent(Pace pace, float swap, float powerup, float combo)
      : PlayingAgent(pace), swapWeight(swap), powerupWeight(powerup), comboWeight(combo) {}

 private:
  float swapWeight;
  float powerupWeight;
  float comboWeight;
};

// Moves every second, even in the middle of a cascade.
class AggressiveAgent : public WeightedAgent {
 public:
  AggressiveAgent() : WeightedAgent({.after = 1, .heedsLastMove = true}, 100, 250, 250) {}
};

// Takes its time, and tends to let power-ups lie.
class WhaleAgent : public WeightedAgent {
 public:
  WhaleAgent() : WeightedAgent({.waitsForRestBefore = true, .after = 3}, 100, 50, 25) {}
};

// Favours combos and making power-ups, near the goals. Levels are tuned by how often it wins.
class SemiProAgent : public PlayingAgent {
 public:
  SemiProAgent() : PlayingAgent({.after = 0.5f, .waitsForRestAfter = true, .heedsLastMove = true}) {}

  void Fields(engine::Archive& a) override;
  void MakeMove() override;

 private:
  float matchWeight = 4;
  float mergeWeight = 25;
  float powerupWeight = 4;
  float comboWeight = 1000;
};

// Always makes the move that hits the most of what the goals need.
class ProfessionalAgent : public PlayingAgent {
 public:
  ProfessionalAgent() : PlayingAgent({.before = 1, .waitsForRestBefore = true, .ending = 1}) {}

  void MakeMove() override;
};

}  // namespace Match3
