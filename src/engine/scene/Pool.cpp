/*
 * Reuses copies of a template instead of destroying them. Spawn takes an idle copy or makes one,
 * and Despawn switches it off and puts it back under the pool's node. The Pooled mark on a copy
 * names its pool and tells whether it is out, and Refs that have gone empty are passed over.
 */
#include "engine/scene/Pool.h"

#include "engine/scene/Scenes.h"

namespace engine {
namespace {

// Marks a node as a pool's copy.
class Pooled : public Component {
 public:
  Ref<Pool> pool;
  Vec3 euler{0};
  Vec3 scale{1};
  bool isSpawned = false;
};

ENGINE_COMPONENT(Pooled);

std::map<std::string, Ref<Pool>, std::less<>> pools;

// "a/b/Coin" gives "Coin"; without a slash, npos + 1 wraps to 0 and the whole name stays.
std::string_view BareName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

Ref<Pool> Pool::Of(const std::shared_ptr<Template>& original) {
  if (!original) ThrowEmptyRef(TypeOf<Template>());
  if (const Ref<Pool> pool = Find(original->name)) return pool;
  const std::string name(BareName(original->name));
  // Also replaces an entry whose pool was destroyed, as its Ref reads as empty.
  const Ref<Pool> pool = pools[name] = Node::Create(name + " pool")->Add<Pool>();
  pool->original = original;
  return pool;
}

Ref<Pool> Pool::Of(std::string_view templateName) {
  if (const Ref<Pool> pool = Find(templateName)) return pool;
  const auto original = Assets::Find<Template>(templateName);
  if (!original) throw Error("There is no template {} to pool", templateName);
  return Of(original);
}

Ref<Pool> Pool::Find(std::string_view templateName) {
  const auto found = pools.find(BareName(templateName));
  return found == pools.end() ? nullptr : found->second;
}

Ref<Node> Pool::MakeCopy() {
  const Ref<Node> copy = InstantiateInactive(original, node);
  const Ref<Pooled> mark = copy->Add<Pooled>();
  mark->pool = this;
  mark->euler = copy->localEuler;
  mark->scale = copy->localScale;
  return copy;
}

Ref<Node> Pool::Spawn(Vec3 position, Ref<Node> parent) {
  Ref<Node> instance;
  // Drops destroyed copies on the way; the pop after each turn also removes the one taken.
  for (; !instance && !idle.empty(); idle.pop_back()) instance = idle.back();
  if (!instance) instance = MakeCopy();

  const Ref<Pooled> mark = instance->Get<Pooled>();
  mark->isSpawned = true;
  instance->SetParent(parent ? parent : node);
  instance->localEuler = mark->euler;
  instance->localScale = mark->scale;
  // A world position, so it is set under the new parent, and before the enable callbacks run.
  instance->SetPosition(position);
  instance->SetActive(true);
  return instance;
}

void Pool::Despawn(Ref<Node> instance) {
  if (!instance) return;
  const Ref<Pooled> mark = instance->Get<Pooled>();
  if (!mark || !mark->pool) return instance->Destroy();
  // A second Despawn stops here, so a copy is never idle twice.
  if (!std::exchange(mark->isSpawned, false)) return;

  instance->SetActive(false);
  // The disable callbacks may have destroyed the copy or its pool.
  if (!mark || !mark->pool) return;
  instance->SetParent(mark->pool->node);
  mark->pool->idle.push_back(instance);
}

bool Pool::IsSpawned(Ref<Node> instance) {
  const Ref<Pooled> mark = instance ? instance->Get<Pooled>() : nullptr;
  return mark && mark->isSpawned;
}

void Pool::Preallocate(int count) {
  while (IdleCount() < count) idle.push_back(MakeCopy());
}

void Pool::DestroyIdle() { Trim(0); }

void Pool::Trim(int count) {
  // Takes only idle copies; spawned ones are untouched.
  for (; IdleCount() > count; idle.pop_back()) {
    if (idle.back()) idle.back()->Destroy();
  }
}

void Pool::Cull(float period) {
  // Ends the earlier routine, so that two never trim side by side.
  culling.Stop();
  culling = Run(CullEvery(period));
}

Routine Pool::CullEvery(float period) {
  while (true) {
    co_await Seconds(period);
    // keep is read on each pass, so a change counts from the next one.
    Trim(keep);
  }
}

}  // namespace engine
