/*
 * Builds containers on context nodes and keeps the one project context. Build makes the container,
 * lets installers add bindings and creates the eager objects; Start then releases the node and
 * initialises. Destroy takes the dependent scenes down before the project, with isEnding raised
 * meanwhile.
 */
#include "engine/injection/Context.h"

#include "engine/content/NodeBuilder.h"
#include "engine/content/Template.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"

namespace engine {
namespace {

Ref<ProjectContext> project;
bool isEnding = false;

}  // namespace

ENGINE_COMPONENT(ProjectContext);
ENGINE_COMPONENT(SceneContext);

void Context::Build(Ref<Container> parent, const Action<Container&>& installMore) {
  container = std::make_unique<Container>(node, parent);
  for (const Ref<Installer>& installer : node->GetAllInChildren<Installer>())
    installer->InstallBindings(*container);
  // Comes after the installers, so its bindings stand last.
  if (installMore) installMore(*container);
  container->CreateEagerInstances();
}

void Context::Initialize() { container->Initialize(); }

void Context::Dispose() {
  if (container) container->Dispose();
}

void Context::EndTheirWork() {
  if (container) container->EndTheirWork();
}

Ref<Container> ProjectContext::Get() { return project ? project->GetContainer() : nullptr; }

Ref<Container> ProjectContext::Ensure() {
  if (project) return Get();
  const auto original = Assets::Find<Template>(templateName);
  // Without that template the context starts from an empty one.
  return Start(&NodeBuilder::Build(original ? *original : Template(), nullptr), nullptr);
}

Ref<Container> ProjectContext::Create(const Action<Container&>& install) {
  Destroy();
  return Start(&NodeBuilder::Build(Template(), nullptr), install);
}

Ref<Container> ProjectContext::Start(Ref<Node> node, const Action<Container&>& install) {
  node->name = templateName;
  node->KeepAcrossScenes();
  // Set before Build, so installers can already reach the new container through Get.
  project = node->GetOrAdd<ProjectContext>();
  project->Build(nullptr, install);
  Lifecycle::Release(*node);
  project->Initialize();
  return Get();
}

bool ProjectContext::IsEnding() { return isEnding; }

void ProjectContext::Destroy() {
  if (!project) return;
  // The destructor lowers the flag on each way out, exceptions included.
  const struct Ending {
    Ending() { isEnding = true; }
    ~Ending() { isEnding = false; }
  } whileEnding;
  Scenes::UnloadThoseWithContainers();
  // Asked again because unloading may itself have ended the project. Dispose runs while the node
  // still stands; a later OnDestroy finds it done.
  if (project) project->Dispose();
  if (!project) return;
  ProjectContext* const context = &*project;  // buried with its node, and freed at the end of the frame
  project->node->DestroyNow();
  // So is what it made, none of which may go on with the old run until then.
  context->EndTheirWork();
}

}  // namespace engine
