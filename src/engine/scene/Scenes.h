#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class SceneContext;

class Scene : public Object {
 public:
  explicit Scene(std::string name) : name(std::move(name)) {}

  const std::string& Name() const { return name; }
  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots; }
  // True while its nodes are disabled and destroyed because it is going away.
  bool IsUnloading() const { return isUnloading; }
  Ref<Container> GetContainer() const;  // its own, else the project's

 private:
  friend class Lifecycle;
  friend class Node;
  friend class NodeBuilder;
  friend class Scenes;

  std::string name;
  std::vector<std::unique_ptr<Node>> roots;
  Ref<SceneContext> context;
  bool isUnloading = false;
};

// A load or unload. It is carried out at the start of a later frame, in the order asked.
struct SceneOperation {
  float progress = 0;           // stays at 0.9 while activation is not allowed
  bool allowActivation = true;  //
  bool isDone = false;          // also when it failed, which is logged, or a single load replaced it
  Event<> starting;   // just before it is carried out, with the scenes as they were; not if replaced
  Event<> completed;  // after the scene's components have woken, before they start; not if replaced
};

enum class LoadMode { Single, Additive };

class Scenes {
 public:
  // A single load replaces every loaded scene and becomes the active one. The requests still waiting when it
  // is asked are dropped: they are marked done and never complete.
  static std::shared_ptr<SceneOperation> Load(std::string name, LoadMode mode = LoadMode::Single);
  static std::shared_ptr<SceneOperation> Unload(std::string name);

  // Where new nodes go. Before any load it is an empty scene without a name.
  static Scene& Active();
  static void SetActive(std::string_view name);  // throws when it is not loaded
  static Ref<Scene> Find(std::string_view name);
  // The scene of the nodes that survive loads, then the loaded scenes in load order.
  static const std::vector<std::unique_ptr<Scene>>& All();

  // The first active node of that name, or at the end of that path, in any scene.
  static Ref<Node> FindNode(std::string_view path);

  template <class T>
  static std::vector<Ref<T>> FindAll(bool includeInactive = false) {
    std::vector<Ref<T>> all;
    for (const auto& scene : All()) {
      for (const auto& root : scene->roots) {
        if (!includeInactive && !root->IsActive()) continue;
        for (const Ref<T>& found : root->GetAllInChildren<T>(includeInactive)) all.push_back(found);
      }
    }
    return all;
  }
  template <class T>
  static Ref<T> FindFirst(bool includeInactive = false) {
    const auto all = FindAll<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  // Whether some of the nodes of unloaded scenes are still to be freed, as they are a little at the end of
  // each frame after the unload's: the assets that they hold are in use until then.
  static bool IsFreeing();

  static Event<Scene&>& Loaded();
  // The name of a scene that has just gone.
  static Event<const std::string&>& Unloaded();
  // The names of the previous and the next scene. The previous is empty when it was unloaded.
  static Event<const std::string&, const std::string&>& ActiveChanged();

 private:
  friend class Loop;
  friend class Node;
  friend class ProjectContext;

  static Scene& Persistent();
  static void CarryOutRequests();
  static void LoadNow(const std::string& name, LoadMode mode);
  static void UnloadNow(Scene& scene);
  static void UnloadThoseWithContainers();
  static void Shutdown();
};

}  // namespace engine
