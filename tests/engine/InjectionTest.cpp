/*
 * Drives the dependency container through small types that log to one shared string, so that
 * construction, ticks and disposal can be compared as text. Bindings come from a callback or from
 * an installer named in markup, and the tests then look at what the injected members hold. A test
 * that compares the log clears it first, since it outlives each test.
 */
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

using InjectionTest = EngineTest;

std::string story;

struct Storage {
  virtual ~Storage() = default;
  Inject<bool> enabled{"Enabled"};
};
struct Disk : Storage {};
struct Cloud : Storage {};
struct Unbound;
struct Hen;

struct Egg : Component, IDisposable {
  void OnAwake() override;
  void Dispose() override { story += "~egg "; }
  Inject<Hen> hen;
};

struct Hen : Component, IInitializable, ITickable, IDisposable {
  void OnAwake() override { story += egg ? "hen " : "lonely "; }
  void Initialize() override { story += "init "; }
  void Tick() override { story += "tick "; }
  void Dispose() override { story += "~hen "; }
  Inject<Egg> egg;
};

// Stands after Hen, which is still incomplete where Egg is declared. A "lonely " in the log would
// mean waking before the partner was injected.
void Egg::OnAwake() { story += hen ? "egg " : "lonely "; }

struct Consumer {
  InjectAll<Storage> all;
  Inject<Storage> cloud{"Cloud"};
  Inject<std::string> text;
  InjectOptional<Unbound> optional;
  Inject<Unbound> required;
};

TEST_F(InjectionTest, CyclesResolveAndTheLifecycleRunsInOrder) {
  story.clear();
  ProjectContext::Create([](Container& c) {
    c.Bind<Hen>();
    c.Bind<Egg>();
  });
  Step();
  EXPECT_TRUE(Scenes::FindNode("ProjectContext/Hen"));
  ProjectContext::Destroy();
  Step();
  EXPECT_EQ(story, "hen egg init tick ~egg ~hen ");
}

// Resolving the hen wakes the egg it needs first. No step runs, so there is no "tick ", and the
// egg, bound without lifecycle, leaves no "~egg ".
TEST_F(InjectionTest, LazyComponentsAppearWhenFirstAskedFor) {
  story.clear();
  const Ref<Container> container = ProjectContext::Create([](Container& c) {
    c.Bind<Hen>().Lazy();
    c.Bind<Egg>().Lazy().WithoutLifecycle();
  });
  EXPECT_EQ(story, "");
  const Ref<Hen> hen = container->Resolve<Hen>();
  EXPECT_EQ(hen->egg->hen.GetRef(), hen);
  ProjectContext::Destroy();
  EXPECT_EQ(story, "egg hen init ~hen ");
}

TEST_F(InjectionTest, BindingsAreChosenByNameConsumerAndOrder) {
  const Ref<Container> container = ProjectContext::Create([](Container& c) {
    c.BindValue(false).Named("Enabled");
    c.BindValue(true).Named("Enabled").OnlyFor<Cloud>();
    c.Bind<Disk>().As<Storage>();
    c.Bind<Cloud>().As<Storage>();
    // Gives the one Cloud a second name and makes no other: `all` still holds two storages, in the
    // order bound, and the second is the object behind `cloud`.
    c.BindAlias<Cloud>().As<Storage>().Named("Cloud");
    c.Bind<std::string>("fresh").Transient();
  });
  const auto a = container->Create<Consumer>();
  const auto b = container->Create<Consumer>();
  EXPECT_THAT(*a->all, ElementsAre(container->Resolve<Disk>().Get(), &*b->cloud));
  EXPECT_TRUE(*a->cloud->enabled);
  EXPECT_FALSE(*container->Resolve<Disk>()->enabled);
  EXPECT_EQ(*a->text, "fresh");
  EXPECT_NE(&*a->text, &*b->text);
  EXPECT_FALSE(a->optional);
  // An unbound member does not stop `Create`; the error comes on use and names both the type and
  // its consumer.
  EXPECT_THAT([&] { a->required.operator->(); },
              testing::ThrowsMessage<Error>(AllOf(HasSubstr("Unbound"), HasSubstr("Consumer"))));
  EXPECT_EQ(container->MissingBindings().size(), 2u);
}

struct NumberInstaller : Installer {
  void Fields(Archive& a) override { a("number", number); }
  void InstallBindings(Container& c) override { c.BindValue(number); }
  int number = 0;
};

struct NumberUser : Component {
  void OnAwake() override { story += std::to_string(*number); }
  Inject<int> number;
};

ENGINE_COMPONENT(NumberInstaller);
ENGINE_COMPONENT(NumberUser);

TEST_F(InjectionTest, AScenesOwnBindingsTakePrecedenceAlsoForLaterObjects) {
  story.clear();
  AddMarkup(R"(
    <NumberInstaller name="ProjectContext" number="1"/>
    <Scene name="Own"><NumberUser/><SceneContext component="NumberInstaller" number="2"/></Scene>
    <Scene name="Plain"><NumberUser/></Scene>)");
  Scenes::Load("Own");
  Scenes::Load("Plain", LoadMode::Additive);
  Step();
  Node::Create("later")->Add<NumberUser>();
  // Own's user gets 2 although it stands before the SceneContext, Plain's falls back on the
  // project's 1, and the later node gets 2 although Plain was loaded last.
  EXPECT_EQ(story, "212");
}

}  // namespace
}  // namespace engine
