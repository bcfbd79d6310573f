/*
 * Makes bound objects, fills their dependencies and passes lifecycle calls on to them. Lookup
 * selects the bindings for a request and Provide turns each into an instance, making it if need
 * be; Finish then injects it, which may lead back into Lookup. Eager instances are all constructed
 * before that starts, while lazy ones wait for a request. Initialize, Tick and Dispose walk the
 * same bindings and pass over instances whose owner is gone.
 */
#include "engine/injection/Container.h"

#include "engine/Loop.h"
#include "engine/content/NodeBuilder.h"
#include "engine/content/Template.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"

namespace engine {

using detail::Binding;
using detail::Instance;
using detail::Resolved;

Container::Container(Ref<Node> host, Ref<Container> parent)
    : host(host), parent(parent), signals(parent ? &parent->signals : nullptr) {}

Container::~Container() {
  // Ends the lifetime that owns the plain objects before the bindings free them, last one first.
  instances.End();
  while (!bindings.empty()) bindings.pop_back();
}

Ref<Container> Container::Current() { return Scenes::Active().GetContainer(); }

// Constructing all before injecting any keeps their nodes, and so their starts, in binding order.
void Container::CreateEagerInstances() {
  for (Binding& binding : bindings) {
    if (binding.scope == Binding::Scope::Eager && !binding.instance.pointer)
      binding.instance = binding.make(*this, binding);
  }
  for (Binding& binding : bindings) Finish(binding.instance);
}

void Container::Initialize() {
  // Set before the loop, so that a lazy instance made during it is initialised by Provide at once.
  isInitialized = true;
  for (Binding& binding : bindings) Initialize(binding);
  Loop::On(Phase::Tick).Subscribe(this, &Container::Tick);
}

void Container::Initialize(Binding& binding) {
  const Instance& instance = binding.instance;
  if (!isInitialized || !binding.hasLifecycle || !instance.initializable || !instance.owner.IsAlive()) return;
  if (!std::exchange(binding.isInitialized, true)) Protect([&] { instance.initializable->Initialize(); });
}

void Container::Tick() {
  for (const Binding& binding : bindings) {
    const Instance& instance = binding.instance;
    // isDisposed is read on each round because a Tick may dispose the container midway.
    if (!instance.tickable || !binding.hasLifecycle || isDisposed || !instance.owner.IsAlive()) continue;
    Protect([&] { instance.tickable->Tick(); });
  }
}

void Container::Dispose() {
  if (std::exchange(isDisposed, true)) return;
  for (const Binding& binding : bindings | std::views::reverse) {
    const Instance& instance = binding.instance;
    if (!instance.disposable || !binding.hasLifecycle || !instance.owner.IsAlive()) continue;
    Protect([&] { instance.disposable->Dispose(); });
  }
}

void Container::EndTheirWork() {
  for (const Binding& binding : bindings) {
    if (binding.instance.object) binding.instance.object->EndLifetime();
  }
}

Ref<Node> Container::MakeNode(const Binding& binding) {
  if (binding.templateName.empty()) return &Node::CreateHeld(std::string(binding.type->name), &*host);
  const auto original = Assets::Find<Template>(binding.templateName);
  if (!original)
    throw Error("There is no template {} to make {} from", binding.templateName, binding.type->name);
  return &NodeBuilder::Build(*original, &*host);
}

std::vector<Resolved> Container::Lookup(TypeId type, std::string_view name, TypeId consumer, bool all) {
  if (type == TypeOf<Container>()) return {{this, this}};
  if (type == TypeOf<SignalBus>()) return {{&signals, &signals}};

  // With a general binding followed by two for this consumer, a single request takes the later of
  // the two, since each goes in at the front; a request for all keeps binding order.
  std::vector<std::pair<Binding*, const Binding::Contract*>> matches;
  for (Binding& binding : bindings) {
    if (binding.onlyFor && binding.onlyFor != consumer) continue;
    const auto contract = std::ranges::find(binding.contracts, type, &Binding::Contract::type);
    if (contract == binding.contracts.end() || binding.name != name) continue;
    // A binding made for this consumer goes before the general ones.
    matches.insert(binding.onlyFor && !all ? matches.begin() : matches.end(), {&binding, &*contract});
  }

  std::vector<Resolved> found;
  for (const auto& [binding, contract] : matches) {
    found.push_back(Provide(*binding, *contract));
    if (!all) return found;
  }
  // A single request gets here only when nothing matched above; a request for all adds the
  // parent's answers after its own.
  if (parent) std::ranges::move(parent->Lookup(type, name, consumer, all), std::back_inserter(found));
  return found;
}

Resolved Container::Require(TypeId type, std::string_view name) {
  const std::vector<Resolved> found = Lookup(type, name, nullptr, false);
  if (found.empty()) {
    throw Error("Nothing is bound for {}{}", type->name,
                name.empty() ? "" : fmt::format(" named \"{}\"", name));
  }
  return found.front();
}

Resolved Container::Provide(Binding& binding, const Binding::Contract& contract) {
  if (binding.scope == Binding::Scope::Transient) {
    // A transient instance is not kept in the binding, so it gets no lifecycle calls, and a plain
    // one lives on through the storage handed back.
    Instance instance = binding.make(*this, binding);
    Finish(instance);
    return {contract.cast(instance.pointer), instance.owner, instance.storage};
  }
  Instance& instance = binding.instance;
  if (!instance.pointer) {
    // Stored before Finish, so that in a cycle the second object finds this pointer and does not
    // make the first one again.
    instance = binding.make(*this, binding);
    Finish(instance);
    Initialize(binding);
  }
  return {instance.owner.IsAlive() ? contract.cast(instance.pointer) : nullptr, instance.owner};
}

void Container::Finish(Instance& instance) {
  instance.dependencies.Resolve(*this);
  if (const Ref<Node> node = std::exchange(instance.node, nullptr)) Lifecycle::Release(*node);
}

}  // namespace engine
