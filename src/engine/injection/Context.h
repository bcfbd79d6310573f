#pragma once

#include "engine/injection/Container.h"

namespace engine {

// Put on a context's node, or below it. Installers run in the order they appear.
class Installer : public Component {
 public:
  virtual void InstallBindings(Container& container) = 0;
};

// The component that owns a container: it is built before anything around it wakes, and disposed before
// anything around it is destroyed.
class Context : public Component {
 public:
  Ref<Container> GetContainer() const { return container.get(); }

 protected:
  void Build(Ref<Container> parent, const Action<Container&>& installMore);
  void Initialize();
  void Dispose();
  void EndTheirWork();  // of the plain objects that the container made

 private:
  friend class Scenes;
  void OnDestroy() override { Dispose(); }

  std::unique_ptr<Container> container;
};

// The container of the whole run. Its nodes survive scene loads.
class ProjectContext : public Context {
 public:
  static constexpr std::string_view templateName = "ProjectContext";

  // Empty while there is none.
  static Ref<Container> Get();
  // Builds it from the template unless it exists. The first scene with a SceneContext does so.
  static Ref<Container> Ensure();
  // Builds it from a function instead, as tests do.
  static Ref<Container> Create(const Action<Container&>& install);
  // Disposes and destroys it at once, with everything that it made. The scenes that depend on it go first.
  static void Destroy();
  // True while Destroy takes them down.
  static bool IsEnding();

 private:
  static Ref<Container> Start(Ref<Node> node, const Action<Container&>& install);
};

// Gives its scene a container of its own, a child of the project's.
class SceneContext : public Context {};

}  // namespace engine
