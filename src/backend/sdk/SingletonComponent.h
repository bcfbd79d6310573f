#pragma once

#include "engine/scene/Scenes.h"

namespace NimbCore {

// A component of which there is one, made on first use and kept across scenes, for code outside injection.
template <class T>
class SingletonComponent : public engine::Component {
 public:
  static engine::Ref<T> Instance() {
    if (!instance) SetInstanceAttributes(FindOrCreateInstance());
    return instance;
  }

  static bool IsManagerActive() { return static_cast<bool>(instance); }

  // This one came second, and is destroying itself.
  bool IsMultipleConflict = false;

 protected:
  void OnAwake() override {
    const engine::Ref<T> self = static_cast<T*>(this);
    if (!instance) SetInstanceAttributes(self);
    if (instance == self) return;
    engine::Log::Error(
        fmt::format("Multiple singleton instance, deleting duplicate of {}", engine::TypeName<T>()));
    IsMultipleConflict = true;
    node->Destroy();
  }

 private:
  static std::string NodeName() { return fmt::format("_{}", engine::TypeName<T>()); }

  static engine::Ref<T> FindOrCreateInstance() {
    if (const engine::Ref<T> found = engine::Scenes::FindFirst<T>()) return found;
    const engine::Ref<engine::Node> named = engine::Scenes::FindNode(NodeName());
    return (named ? named : engine::Node::Create(NodeName()))->template Add<T>();
  }

  static void SetInstanceAttributes(engine::Ref<T> component) {
    instance = component;
    component->node->name = NodeName();
    component->node->tag = "Manager";
    component->node->KeepAcrossScenes();
  }

  static inline engine::Ref<T> instance;
};

}  // namespace NimbCore
