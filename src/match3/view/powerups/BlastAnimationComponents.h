/*
 * Lets callers attach actions to the named moments of a blast through methods instead of strings.
 * Each method hands its action to the inherited Register under a fixed event name, and the wave
 * methods go through RegisterStartWaveEvent. A class whose wave starts on an event of its own
 * gives that name to the base constructor. The compiler checks none of these names, so a change
 * has to be matched wherever the event is sent.
 */
#pragma once

#include "match3/view/common/Effects.h"
#include "match3/view/powerups/WaveAnimationComponent.h"

// The relays of the bomb, and of the combos that bombs and fireworks make.
namespace Match3 {

class BombAnimationComponent : public WaveAnimationComponent {
 public:
  void RegisterStartSelfSquareShineEvent(Action a) { Register("OnStartSelfSquareShine", a); }
  void RegisterFirstDestroyPhaseEvent(Action a) { Register("OnFirstDestroyPhase", a); }
  void RegisterSecondDestroyPhaseEvent(Action a) { Register("OnSecondDestroyPhase", a); }
  // The name lacks the "Destroy" of the two phases before it, and also differs from the double
  // bomb's "OnThirdDestroyPhase", so the two are not interchangeable.
  void RegisterThirdPhaseEvent(Action a) { Register("OnThirdPhase", a); }
  void RegisterStartFallEvent(Action a) { Register("OnStartFall", a); }
};

// Its own wave draws the pieces in.
class BombBombAnimationComponent : public WaveAnimationComponent {
 public:
  // The inward and outward waves belong to one effect, so each component names a different start
  // event; with a shared name they could not be told apart.
  BombBombAnimationComponent() : WaveAnimationComponent("OnStartWaveClose") {}

  // Takes a WaveAction where the phases take a plain Action, and names no event because the
  // constructor has already chosen it.
  void RegisterStartWaveCloseEvent(WaveAction a) { RegisterStartWaveEvent(a); }
  void RegisterStartSelfSquareShineEvent(Action a) { Register("OnStartSelfSquareShine", a); }
  void RegisterFirstDestroyPhaseEvent(Action a) { Register("OnFirstDestroyPhase", a); }
  void RegisterSecondDestroyPhaseEvent(Action a) { Register("OnSecondDestroyPhase", a); }
  void RegisterThirdDestroyPhaseEvent(Action a) { Register("OnThirdDestroyPhase", a); }
  void RegisterFourthDestroyPhaseEvent(Action a) { Register("OnFourthDestroyPhase", a); }
  // The fifth phase breaks the pattern of the four before it: its event says "Shake", not
  // "Destroy".
  void RegisterFifthShakePhaseEvent(Action a) { Register("OnFifthShakePhase", a); }
  void RegisterStartFallEvent(Action a) { Register("OnStartFall", a); }
};

// The same effect's second wave, which throws them out.
class BombBombAnimationShakeAwayComponent : public WaveAnimationComponent {
 public:
  BombBombAnimationShakeAwayComponent() : WaveAnimationComponent("OnStartWaveAway") {}

  void RegisterStartWaveAwayEvent(WaveAction a) { RegisterStartWaveEvent(a); }
};

// Each direction has a primary and a secondary event of its own, so a caller that wants the whole
// cross registers four actions.
class BombFireworkAnimationComponent : public WaveAnimationComponent {
 public:
  void RegisterHorizontalFireworkPrimaryEvent(Action a) { Register("OnHorizontalFireworkPrimary", a); }
  void RegisterHorizontalFireworkSecondaryEvent(Action a) { Register("OnHorizontalFireworkSecondary", a); }
  void RegisterVerticalFireworkPrimaryEvent(Action a) { Register("OnVerticalFireworkPrimary", a); }
  void RegisterVerticalFireworkSecondaryEvent(Action a) { Register("OnVerticalFireworkSecondary", a); }
};

class FireworkFireworkAnimationComponent : public WaveAnimationComponent {
 public:
  void Fields(engine::Archive& a) override;

  void RegisterStartFireworksEvent(Action a) { Register("OnStartFireworks", a); }
  // Only the listed systems are turned, through their start rotation; the node keeps its own.
  void RotateParticles(int degree) { SetStartRotation(particleSystemsToRotate, degree); }

 private:
  // Filled from content by Fields.
  ParticleSystems particleSystemsToRotate;
};

}  // namespace Match3
