/*
 * Emits and draws particles whose place, size and colour follow from their age, so nothing is
 * stepped from frame to frame. Draw first lets EmitUpTo add the births that fell due since the
 * last draw, then removes the expired particles and hands the rest to DrawParticle. Restart sets
 * up startTime and emittedUpTo, and without a startTime nothing is emitted.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/Painter.h"

namespace engine {
namespace {

constexpr size_t maxParticles = 2000;

float Within(Vec2 range) { return Random::Cosmetic().Range(range.x, range.y); }

Vec2 Heading(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }

// Calls `visit` with each time start + n * period that lies in (from, to].
void ForEachBeat(double start, double period, double from, double to, auto visit) {
  // Times are multiplied out from the start, so rounding errors don't add up. With start 0, period
  // 0.5 and the span (1.2, 2.1], n begins at 2; 1.0 is skipped, then 1.5 and 2.0 are visited.
  for (double n = std::max(0.0, std::floor((from - start) / period)); start + n * period <= to; ++n) {
    if (start + n * period > from) visit(start + n * period);
  }
}

}  // namespace

ENGINE_COMPONENT(ParticleSystem);

void ParticleSystem::Fields(Archive& a) {
  Renderer::Fields(a);
  a("sprite", sprite);
  a("playOnEnable", playOnEnable);
  a("emission", emission);
  a("loop", loop);
  a("worldSpace", worldSpace);
  a("unscaled", unscaled);
  a("delay", delay);
  a("duration", duration);
  a("burst", burst);
  a("rate", rate);
  a("area", area);
  a("radius", radius);
  a("direction", direction);
  a("spread", spread);
  a("lifetime", lifetime);
  a("speed", speed);
  a("size", size);
  a("angle", angle);
  a("spin", spin);
  a("startRotation", startRotation);
  a("gravity", gravity);
  a("drag", drag);
  a("colors", colors);
  a("sizeOverLife", sizeOverLife);
  a("alphaOverLife", alphaOverLife);
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Restart();
}

void ParticleSystem::OnDisable() {
  startTime.reset();
  particles.clear();
}

void ParticleSystem::Play() {
  for (const auto& system : node->GetAllInChildren<ParticleSystem>()) system->Restart();
}

void ParticleSystem::Stop() {
  for (const auto& system : node->GetAllInChildren<ParticleSystem>()) {
    // A second Stop keeps the first time, so it cannot prolong IsAlive.
    if (!system->stopTime) system->stopTime = system->Clock();
  }
}

void ParticleSystem::Restart() {
  startTime = Clock() + delay;
  stopTime.reset();
  lastOrigin.reset();
  // ForEachBeat leaves out the lower end of its span, so this lies a hair before the start to let
  // the first burst through.
  emittedUpTo = std::nextafter(*startTime, -1.0);
}

double ParticleSystem::Clock() const { return unscaled ? Time::Unscaled() : Time::Now(); }

double ParticleSystem::EmissionEnd() const {
  const double end = loop ? std::numeric_limits<double>::infinity() : *startTime + duration;
  return std::min(end, stopTime.value_or(end));
}

// Only the end is compared, so this is already true during the delay.
bool ParticleSystem::IsEmitting() const { return startTime && Clock() < EmissionEnd(); }

bool ParticleSystem::IsAlive() const { return startTime && Clock() < EmissionEnd() + MaxLifetime(); }

void ParticleSystem::EmitUpTo(double now) {
  const Vec3 origin = node->Position();
  // Updated before the early return, so that the node's moves during the delay don't smear the
  // first births along its path.
  const Vec3 before = std::exchange(lastOrigin, origin).value_or(origin);
  if (!startTime || now <= emittedUpTo) return;
  // Whatever was due longer ago than a lifetime is gone already.
  const double from = std::max(std::exchange(emittedUpTo, now), now - MaxLifetime());
  const double to = std::min(now, EmissionEnd());
  // emittedUpTo has moved on by now, so switching emission back on doesn't release a backlog.
  if (!emission) return;

  const auto emit = [&](double birth) {
    Emit(birth, Lerp(before, origin, float((birth - from) / (now - from))));
  };
  if (rate > 0) ForEachBeat(*startTime, 1.0 / rate, from, to, emit);
  // A loop repeats the burst: with duration 2 it comes at 0, 2 and 4 seconds after the start.
  // Otherwise the limit is the start itself, so only the first beat can pass, and the period of 1
  // below merely stands in for a zero duration.
  const double lastBurst = loop && duration > 0 ? to : std::min(to, *startTime);
  ForEachBeat(*startTime, duration > 0 ? duration : 1, from, lastBurst, [&](double birth) {
    for (int i = 0; i < burst; ++i) emit(birth);
  });
}

void ParticleSystem::Emit(double birth, Vec3 origin) {
  // Births over the limit are dropped, not postponed.
  if (particles.size() >= maxParticles) return;
  const Vec2 half(-0.5f, 0.5f);
  const Vec2 heading = Heading(direction + spread * Within(half));
  particles.push_back(
      {.birth = birth,
       .lifetime = Within(lifetime),
       .size = Within(size),
       .angle = Within(angle),
       .spin = Within(spin),
       .start = area * Vec2{Within(half), Within(half)} + heading * radius,
       .velocity = heading * Within(speed),
       .origin = origin,
       .color = colors.empty() ? Color{} : colors[Random::Cosmetic().Range(0, int(colors.size()))]});
}

void ParticleSystem::Draw(Painter& painter) {
  const double now = Clock();
  EmitUpTo(now);
  // Done after emitting, since a late birth may already have outlived its own, shorter lifetime.
  // It also removes zero lifetimes, by which DrawParticle would divide.
  std::erase_if(particles,
                [&](const Particle& particle) { return now - particle.birth >= particle.lifetime; });

  const Mat4 toScreen = painter.ToScreenMatrix();
  const float scale = painter.Scale();
  painter.UseScreenSpace();
  for (const Particle& particle : particles)
    DrawParticle(painter, particle, float(now - particle.birth), toScreen, scale);
}

void ParticleSystem::DrawParticle(Painter& painter, const Particle& particle, float age, const Mat4& toScreen,
                                  float scale) const {
  const float life = age / particle.lifetime;
  // The integral of a speed that decays exponentially: with drag 2 and age 1, about 0.43 seconds'
  // worth of the first velocity.
  const float travel = drag > 0 ? (1 - std::exp(-drag * age)) / drag : age;
  const Vec2 origin = worldSpace ? painter.WorldToScreen(particle.origin) : Vec2(toScreen[3]);
  // The zero w keeps the matrix's translation out, as origin already holds it. Gravity is added on
  // the screen, so the node's rotation doesn't turn it.
  const Vec2 center = origin + Vec2(toScreen * Vec4(particle.start + particle.velocity * travel, 0, 0)) -
                      Vec2(0, gravity * age * age / 2 * scale);

  const float width = particle.size * scale * (sizeOverLife.KeyCount() > 0 ? sizeOverLife.Evaluate(life) : 1);
  const float aspect = sprite ? sprite->rect.Size().y / sprite->rect.Size().x : 1;
  const Vec2 right = Heading(particle.angle + particle.spin * age - glm::degrees(startRotation));
  Corners corners = CornersOf(AroundPivot(Vec2(1, aspect) * width, sprite ? sprite->pivot : Vec2(0.5f)));
  for (Vec2& corner : corners) corner = center + right * corner.x + Vec2(-right.y, right.x) * corner.y;

  Color tint = color * particle.color;
  // Without keys, alpha is full up to half the life, 0.5 at three quarters and 0 at the end.
  tint.a *= alphaOverLife.KeyCount() > 0 ? alphaOverLife.Evaluate(life) : Clamp01(2 - 2 * life);
  painter.DrawQuad(sprite.get(), corners, {tint, tint, tint, tint}, look);
}

}  // namespace engine
