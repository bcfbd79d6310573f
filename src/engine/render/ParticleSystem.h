#pragma once

#include "engine/animation/Curve.h"
#include "engine/render/Sprite.h"
#include "engine/render/Visual.h"

namespace engine {

// Small sprites thrown out in the node's plane. They face the screen whichever way the node turns.
// Particles exist only while frames are drawn; whether the system plays follows from the clock alone.
// A Vec2 that is called a range holds the least and the most; each particle draws its own value.
class ParticleSystem : public Renderer {
 public:
  void Fields(Archive& a) override;
  void Draw(Painter& painter) override;

  // Each of these also reaches the systems on the node's descendants.
  void Play();  // starts over, leaving the particles that are out
  void Stop();  // emits no more

  bool IsEmitting() const;
  bool IsAlive() const;  // emitting, or its last particles may still be out
  float MaxLifetime() const { return lifetime.y; }

  std::shared_ptr<Sprite> sprite;
  bool playOnEnable = true;
  bool emission = true;  // off: it plays on but emits nothing
  bool loop = false;
  bool worldSpace = false;  // particles stay behind when the node moves
  bool unscaled = false;
  float delay = 0;
  float duration = 1;
  int burst = 0;   // at the start of each round
  float rate = 0;  // a second

  Vec2 area{0};               // they start anywhere in a box of this size
  float radius = 0;           // and this far out along their way
  float direction = 90;       // degrees from the x axis
  float spread = 360;         // degrees, around the direction
  Vec2 lifetime{1};           // range
  Vec2 speed{1};              // range
  Vec2 size{0.2f};            // range of widths
  Vec2 angle{0};              // range, degrees
  Vec2 spin{0};               // range, degrees a second
  float startRotation = 0;    // radians clockwise, added to the angle
  float gravity = 0;          // down the screen, in units a second squared
  float drag = 0;             // how fast speed is lost, a second
  std::vector<Color> colors;  // each particle takes one, on top of the tint
  Curve sizeOverLife;         // over 0 to 1; without keys, constant
  Curve alphaOverLife;        // without keys, it fades in the second half

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Particle {
    double birth;
    float lifetime, size, angle, spin;
    Vec2 start, velocity;
    Vec3 origin;  // where the node was
    Color color;
  };

  double Clock() const;
  double EmissionEnd() const;
  void Restart();
  void EmitUpTo(double now);
  void Emit(double birth, Vec3 origin);
  void DrawParticle(Painter& painter, const Particle& particle, float age, const Mat4& toScreen,
                    float scale) const;

  std::optional<double> startTime;  // after the delay
  std::optional<double> stopTime;
  double emittedUpTo = 0;
  std::optional<Vec3> lastOrigin;
  std::vector<Particle> particles;
};

}  // namespace engine
