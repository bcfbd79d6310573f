#include "engine/scene/Scenes.h"

#include "engine/FrameRecorder.h"
#include "engine/content/NodeBuilder.h"
#include "engine/content/Template.h"
#include "engine/injection/Context.h"
#include "engine/scene/Lifecycle.h"

namespace engine {
namespace {

struct Request {
  std::string name;
  std::optional<LoadMode> mode;  // none for an unload
  std::shared_ptr<SceneOperation> operation = std::make_shared<SceneOperation>();
};

std::vector<Request> requests;
Scene* activeScene = nullptr;

std::vector<std::unique_ptr<Scene>>& LoadedScenes() {
  static auto* scenes = new std::vector<std::unique_ptr<Scene>>;  // no callbacks run after main has ended
  if (scenes->empty()) scenes->push_back(std::make_unique<Scene>("Persistent"));
  return *scenes;
}

std::vector<Node*> RootsOf(const Scene& scene) {
  std::vector<Node*> roots;
  for (const auto& root : scene.Roots()) roots.push_back(root.get());
  return roots;
}

}  // namespace

Ref<Container> Scene::GetContainer() const {
  const Ref<Container> own = context ? context->GetContainer() : nullptr;
  return own ? own : ProjectContext::Get();
}

std::shared_ptr<SceneOperation> Scenes::Load(std::string name, LoadMode mode) {
  // What was asked before it, and is still waiting, was for the scenes that it replaces: a game that starts
  // over does not finish the old game's loads and unloads, nor call back those who asked for them.
  if (mode == LoadMode::Single) {
    for (Request& earlier : requests) earlier.operation->isDone = true;
  }
  Request& request = requests.emplace_back(std::move(name), mode);
  // A scene's content is at hand from the start, so that it has gone as far as it can without activation: one
  // that holds it back can allow it at once, rather than a frame later.
  if (Assets::Find<SceneTemplate>(request.name)) request.operation->progress = 0.9f;
  return request.operation;
}

std::shared_ptr<SceneOperation> Scenes::Unload(std::string name) {
  return requests.emplace_back(std::move(name), std::nullopt).operation;
}

Scene& Scenes::Active() {
  if (!activeScene) activeScene = LoadedScenes().emplace_back(std::make_unique<Scene>("")).get();
  return *activeScene;
}

void Scenes::SetActive(std::string_view name) {
  Scene* next = Find(name).Get();
  if (!next) throw Error("The scene {} cannot be made active: it is not loaded", name);
  if (next == activeScene) return;
  const std::string previous = activeScene ? activeScene->name : "";
  activeScene = next;
  ActiveChanged().FireProtected(previous, next->name);
}

Ref<Scene> Scenes::Find(std::string_view name) {
  const auto found = std::ranges::find(All(), name, &Scene::name);
  return found == All().end() ? nullptr : found->get();
}

const std::vector<std::unique_ptr<Scene>>& Scenes::All() { return LoadedScenes(); }

Scene& Scenes::Persistent() { return *All().front(); }

Ref<Node> Scenes::FindNode(std::string_view path) {
  const auto slash = path.find('/');
  const auto search = [&](auto& recurse, const std::vector<std::unique_ptr<Node>>& nodes) -> Ref<Node> {
    for (const auto& node : nodes) {
      if (!node->IsActive()) continue;
      Ref<Node> found;
      if (node->name == path.substr(0, slash))
        found = slash == path.npos ? node.get() : node->Find(path.substr(slash + 1));
      if (!found || !found->IsActive()) found = recurse(recurse, node->children);
      if (found) return found;
    }
    return nullptr;
  };
  // The active scene first: two loaded scenes may each have, say, a main canvas.
  Ref<Node> found = activeScene ? search(search, activeScene->roots) : nullptr;
  for (auto scene = All().begin(); !found && scene != All().end(); ++scene)
    found = search(search, (*scene)->roots);
  return found;
}

bool Scenes::IsFreeing() { return Lifecycle::IsFreeingUnloaded(); }

Event<Scene&>& Scenes::Loaded() {
  static Event<Scene&> event;
  return event;
}

Event<const std::string&>& Scenes::Unloaded() {
  static Event<const std::string&> event;
  return event;
}

Event<const std::string&, const std::string&>& Scenes::ActiveChanged() {
  static Event<const std::string&, const std::string&> event;
  return event;
}

void Scenes::CarryOutRequests() {
  for (std::size_t i = 0, count = requests.size(); i < count; ++i) {
    const std::shared_ptr<SceneOperation> operation = requests[i].operation;
    if (operation->isDone) continue;  // a single load asked later replaced it
    operation->progress = 0.9f;
    if (!operation->allowActivation) continue;

    operation->starting.FireProtected();
    if (operation->isDone) continue;  // a single load asked just now replaced it
    Protect([request = requests[i]] {
      const FrameRecorder::Scope scope((request.mode ? "load " : "unload ") + request.name);
      if (request.mode) return LoadNow(request.name, *request.mode);
      if (const Ref<Scene> scene = Find(request.name)) UnloadNow(*scene);
    });
    operation->progress = 1;
    operation->isDone = true;
    operation->completed.FireProtected();
  }
  std::erase_if(requests, [](const Request& request) { return request.operation->isDone; });
}

void Scenes::LoadNow(const std::string& name, LoadMode mode) {
  const auto content = Assets::Find<SceneTemplate>(name);
  if (!content) throw Error("There is no scene {}", name);

  if (mode == LoadMode::Single) {
    activeScene = nullptr;
    while (All().size() > 1) UnloadNow(*All().back());
  }
  Scene& scene = *LoadedScenes().emplace_back(std::make_unique<Scene>(name));
  const bool becomesActive = !activeScene;
  if (becomesActive) activeScene = &scene;
  Time::MarkSceneLoad();

  NodeBuilder::BuildScene(*content, scene);
  for (const auto& root : scene.roots) {
    if (!scene.context) scene.context = root->Get<SceneContext>();
  }
  if (scene.context) scene.context->Build(ProjectContext::Ensure(), nullptr);
  Lifecycle::Release(RootsOf(scene));
  if (scene.context) scene.context->Initialize();

  Log::Info("Loaded the scene " + name);
  if (becomesActive) ActiveChanged().FireProtected("", name);
  Loaded().FireProtected(scene);
}

void Scenes::UnloadNow(Scene& scene) {
  scene.isUnloading = true;
  if (scene.context) scene.context->Dispose();
  while (!scene.roots.empty()) Lifecycle::DestroyNow(RootsOf(scene));

  auto& scenes = LoadedScenes();
  const auto slot = std::ranges::find(scenes, &scene, &std::unique_ptr<Scene>::get);
  const std::string name = scene.name;
  Lifecycle::Bury(std::move(*slot));
  scenes.erase(slot);
  if (activeScene == &scene) {
    activeScene = nullptr;
    if (All().size() > 1) SetActive(All().back()->name);
  }
  Unloaded().FireProtected(name);
}

void Scenes::UnloadThoseWithContainers() {
  if (activeScene && activeScene->context) activeScene = nullptr;
  for (auto i = All().size(); i-- > 1;) {
    if (All()[i]->context && !All()[i]->isUnloading) UnloadNow(*All()[i]);
  }
}

void Scenes::Shutdown() {
  activeScene = nullptr;
  while (All().size() > 1) UnloadNow(*All().back());
  ProjectContext::Destroy();
  // A dying component may still make a node, and with it a scene.
  while (All().size() > 1 || !Persistent().roots.empty()) UnloadNow(*All().back());
  requests.clear();
}

}  // namespace engine
