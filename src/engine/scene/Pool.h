#pragma once

#include <memory>
#include <vector>

#include "engine/content/Template.h"
#include "engine/scene/Node.h"

namespace engine {

// Recycles the copies of one template. Taking one out activates it and putting it back deactivates it, so
// its components hear of both through OnEnable and OnDisable. A pool lives in the scene that was active
// when it was made, and ends with it.
class Pool : public Component {
 public:
  // Makes the pool when there is none yet. Throws when there is no such template.
  static Ref<Pool> Of(const std::shared_ptr<Template>& original);
  static Ref<Pool> Of(std::string_view templateName);
  static Ref<Pool> Find(std::string_view templateName);

  // At that world position, with the template's scale and rotation, under the parent if one is given.
  Ref<Node> Spawn(Vec3 position = Vec3(0), Ref<Node> parent = nullptr);
  // Harmless for an empty Ref or a node that is back already. One that no pool made is destroyed.
  static void Despawn(Ref<Node> instance);
  static bool IsSpawned(Ref<Node> instance);

  // Makes copies until that many are idle.
  void Preallocate(int count);
  void DestroyIdle();
  // Every `period` seconds, idle copies beyond `keep` are destroyed.
  void Cull(float period);
  int IdleCount() const { return static_cast<int>(idle.size()); }

  int keep = 5;

 private:
  Ref<Node> MakeCopy();
  void Trim(int count);
  Routine CullEvery(float period);

  std::shared_ptr<Template> original;
  std::vector<Ref<Node>> idle;
  RoutineHandle culling;
};

}  // namespace engine
