/*
 * Checks how nodes, components, scenes, pools and the application's pausing and closing behave
 * over whole frames. Each test builds nodes from the markup that the fixture adds or straight in
 * code, drives the engine with Step, and then compares the callbacks noted so far with an exact
 * list. The notes go to one list shared by the file, so a test takes them away before the part
 * that it wants to look at alone. Tests of freeing count destructors instead, since a node's last
 * callback may come frames before its memory goes.
 */
#include <link.h>

#include <thread>

#include "engine/Application.h"
#include "engine/base/FrameTiming.h"
#include "engine/scene/Pool.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<std::string> calls;

// Leaves the list empty, so that each expectation sees only what came after the last take.
std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

class Witness : public Component {
 public:
  // Called after the callback's own note is made, so "a update" is in the list even when the hook
  // destroys the node.
  Action<> onAwake, onUpdate;

 private:
  void Note(std::string_view what) { calls.push_back(fmt::format("{} {}", node->name, what)); }
  void OnAwake() override { Note("awake"), CallOnce(onAwake); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"), CallOnce(onUpdate); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Note("quit"); }
};

ENGINE_COMPONENT(Witness);

// Its two messages differ, so that the log tells which callback threw.
class Touchy : public Component {
  void OnParentChanged(bool) override { throw Error("moved"); }
  void OnApplicationPause(bool) override { throw Error("paused"); }
};

// Takes a millisecond to free, as a hundred nodes of a large scene do, or what `micros` says.
class SlowToFree : public Component {
 public:
  // Static, as the count must outlast the components that it counts; a test sets it back to 0
  // before it measures.
  static inline int freed = 0;
  static inline int micros = 1000;
  ~SlowToFree() override {
    // Spins instead of sleeping, since a sleep may last far longer than asked, which would drown a
    // cost of 10 microseconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
    while (std::chrono::steady_clock::now() < until) {
    }
    ++freed;
  }
};

ENGINE_COMPONENT(SlowToFree);

// Takes every frame past its sixtieth of a second, as a loaded machine's do.
class Hog : public Component {
  // A sixtieth of a second is about 16.7 ms, so this sleep alone uses up the frame.
  void OnUpdate() override { std::this_thread::sleep_for(std::chrono::milliseconds(17)); }
};

ENGINE_COMPONENT(Hog);

class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    calls.clear();
    AddMarkup(R"(
      <Witness name="a"><Witness name="b"/><Witness name="hidden" active="false"/></Witness>
      <Scene name="First"><Witness name="first"/></Scene>
      <Scene name="Second"><Witness name="second"/></Scene>)");
  }
};

// The whole tree wakes before any of it is enabled, and starts, updates and late updates each go
// through all nodes before the next kind begins. "hidden" is missing from the first lists because
// an inactive node is not even woken.
TEST_F(SceneTest, CallbacksComeInTheirOrder) {
  const Ref<Node> a = Instantiate("a");
  EXPECT_THAT(TakeCalls(), ElementsAre("a awake", "b awake", "a enable", "b enable"));
  Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("a start", "b start", "a update", "b update", "a late", "b late"));

  a->SetActive(false);
  // Active itself but under an inactive parent, it still gets no callback; its awake comes only
  // once "a" is active again.
  a->Find("hidden")->SetActive(true);
  Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("a disable", "b disable"));

  // Out from under its inactive parent, "b" counts as active at once. It was woken before, so only
  // the enable comes, and as it is no longer a child, the last list does not name it.
  a->Find("b")->SetParent(nullptr);
  EXPECT_THAT(TakeCalls(), ElementsAre("b enable"));
  a->SetActive(true);
  EXPECT_THAT(TakeCalls(), ElementsAre("hidden awake", "a enable", "hidden enable"));
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrameAndTakesTheChildren) {
  const Ref<Node> a = Instantiate("a");
  const Ref<Witness> b = a->Find("b")->Get<Witness>();
  Step();
  TakeCalls();
  // Destroy only marks the node here: the rest of the frame's updates and late updates still reach
  // it and its child, and then both are disabled before either is destroyed.
  a->Get<Witness>()->onUpdate = [&] { a->Destroy(); };
  Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("a update", "b update", "a late", "b late", "a disable", "b disable",
                                       "a destroy", "b destroy"));
  EXPECT_FALSE(a);
  EXPECT_THROW(b->InstanceId(), Error);

  // The new nodes must not bring the old reference back to life, though they sit where the old
  // ones were.
  Instantiate("a");  // takes over the freed slots
  EXPECT_FALSE(b);
}

TEST_F(SceneTest, AComponentMayDestroyItsNodeOrThrowWithoutHarmingOthers) {
  const Ref<Node> a = Instantiate("a");
  const Ref<Node> other = Instantiate("a");
  a->Get<Witness>()->onUpdate = [&] { a->DestroyNow(); };
  other->Get<Witness>()->onUpdate = [] { throw Error("boom"); };
  std::string where;
  Log::Received().Subscribe(lifetime, [&](const LogMessage& message) { where = message.where; });
  Step();
  EXPECT_THAT(TakeLog(LogType::Exception), ElementsAre("boom"));
  EXPECT_EQ(where, "Witness::OnUpdate of \"a\"");
  // Two trees have a "b". The one under the destroyed node is gone before its turn, while the
  // other still updates although its parent's component threw: one call in all.
  EXPECT_EQ(std::ranges::count(calls, "b update"), 1);
}

TEST_F(SceneTest, PosesAreLeftHandedAndSurviveReparenting) {
  const Ref<Node> parent = Node::Create("parent");
  parent->localPosition = {1, 2, 3};
  parent->localEuler = {0, 90, 0};
  parent->localScale = Vec3(2);
  // The point is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and moved by (1, 2, 3),
  // which gives (3, 2, 3).
  EXPECT_LT(glm::distance(parent->ToWorld({0, 0, 1}), Vec3(3, 2, 3)), 1e-5);  // a right turn faces +x
  EXPECT_LT((FromEuler({30, 0, 0}) * Vec3(0, 0, 1)).y, 0);                    // pitching looks down

  const Ref<Node> child = Node::Create("child");
  child->localPosition = {5, 6, 7};
  child->localEuler = {30, 315, 10};
  // The parent is turned and twice as large, so the child's local pose has to change for its world
  // pose to stay: a world scale of 1 now needs a local one of 0.5.
  child->SetParent(parent, Node::KeepWorldPose);
  EXPECT_LT(glm::distance(child->Position(), Vec3(5, 6, 7)), 1e-4);
  EXPECT_LT(glm::distance(child->EulerAngles(), Vec3(30, 315, 10)), 1e-2);
  EXPECT_EQ(child->WorldScale(), Vec3(1));
  // A node under its own child would close a loop in the tree.
  EXPECT_THROW(parent->SetParent(child), Error);
}

TEST_F(SceneTest, LoadsAreHeldReplaceOneAnotherAndSpareSurvivors) {
  std::vector<std::string> changes;
  // Noted as "old>new", with nothing before the sign where no scene was active.
  Scenes::ActiveChanged().Subscribe(
      lifetime, [&](const std::string& a, const std::string& b) { changes.push_back(a + ">" + b); });
  const Ref<Node> survivor = Node::Create("survivor");
  survivor->KeepAcrossScenes();
  Scenes::Load("First")->completed.Subscribe(lifetime, [] { calls.push_back("loaded"); });
  Step();
  // The load completes once its nodes are enabled but before their first start, so its callback
  // can still prepare them.
  EXPECT_THAT(TakeCalls(), ElementsAre("first awake", "first enable", "loaded", "first start", "first update",
                                       "first late"));

  // Its content is at hand, so that one who holds it back may let it go before the next frame.
  const auto held = Scenes::Load("Second", LoadMode::Additive);
  EXPECT_EQ(held->progress, 0.9f);
  held->allowActivation = false;
  Step(3);
  EXPECT_EQ(held->progress, 0.9f);
  EXPECT_FALSE(Scenes::FindNode("second"));
  held->allowActivation = true;
  Step();
  EXPECT_TRUE(held->isDone && held->progress == 1 && Scenes::FindNode("first") && Scenes::FindNode("second"));

  Scenes::SetActive("Second");
  Scenes::Unload("First");
  Step();
  EXPECT_FALSE(Scenes::FindNode("first"));
  Scenes::Load("First");
  Step();
  // No such scene exists, so it has no content at hand and stands at 0 instead of 0.9. It still
  // ends as done, with an error in the log, so that nobody waits for it for ever.
  const auto missing = Scenes::Load("Nowhere");
  EXPECT_EQ(missing->progress, 0);
  Step();
  EXPECT_TRUE(survivor && missing->isDone && !Scenes::FindNode("second"));
  // The last change starts from no scene although "Second" was active, and the failed load adds no
  // change.
  EXPECT_THAT(changes, ElementsAre(">First", "First>Second", ">First"));
  EXPECT_THAT(TakeLog(LogType::Exception), ElementsAre(HasSubstr("Nowhere")));
}

TEST_F(SceneTest, ASingleLoadDropsWhatWasAskedBeforeIt) {
  Scenes::Load("First");
  Step();
  TakeCalls();
  const auto note = [](std::string what) { return [what] { calls.push_back(what); }; };

  // As when the game starts over while a switch waits for the old scene's unload.
  const auto unload = Scenes::Unload("First");
  unload->completed.Subscribe(lifetime, note("unloaded"));
  const auto held = Scenes::Load("Second", LoadMode::Additive);
  held->allowActivation = false;
  held->completed.Subscribe(lifetime, note("held loaded"));
  Scenes::Load("Second")->completed.Subscribe(lifetime, [&] {
    calls.push_back("replaced");
    // What its callback asks for is carried out next time, and a single load drops it in turn.
    Scenes::Load("First", LoadMode::Additive)->completed.Subscribe(lifetime, note("late load"));
    Scenes::Load("Second");
  });
  Step();
  // The dropped unload and the held load both count as done, yet neither "unloaded" nor "held
  // loaded" is noted: whoever polls them is let go, but their callbacks never run.
  EXPECT_TRUE(unload->isDone && held->isDone);
  EXPECT_THAT(TakeCalls(), ElementsAre("first disable", "first destroy", "second awake", "second enable",
                                       "replaced", "second start", "second update", "second late"));
  Step();
  EXPECT_FALSE(Scenes::FindNode("first"));
  // The scene is replaced by a fresh copy of itself, and "late load" is missing because the single
  // load asked for after it dropped it.
  EXPECT_THAT(TakeCalls(), ElementsAre("second disable", "second destroy", "second awake", "second enable",
                                       "second start", "second update", "second late"));
}

// Nothing sees an unloaded scene's nodes any more, and those that the frame of the unload has no time left
// for are freed in the next frames; on the stepped clock, whose frames are not timed, all go at once.
TEST_F(SceneTest, AnUnloadedSceneIsFreedInWhatItsFramesLeaveSpare) {
  std::string nodes;
  for (int i = 0; i < 40; ++i) nodes += "<SlowToFree/>";
  AddMarkup(fmt::format(R"(<Scene name="Large"><Witness name="large">{}</Witness></Scene>)", nodes));
  // Its destructor turns the timing off again however the test ends, as the setting would
  // otherwise carry over into later tests.
  const struct Untimed {
    ~Untimed() { CountWallTimeInFrames(false); }
  } untimed;
  for (const bool isTimed : {false, true}) {
    Scenes::Load("Large", LoadMode::Additive);
    Step();
    const Ref<Node> large = Scenes::FindNode("large");
    TakeCalls();
    SlowToFree::freed = 0;
    // Switched only after the load, so that the timed pass measures the unload alone.
    CountWallTimeInFrames(isTimed);
    Scenes::Unload("Large");
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("large disable", "large destroy"));
    EXPECT_FALSE(large);
    if (!isTimed) {
      EXPECT_EQ(SlowToFree::freed, 40);
      EXPECT_FALSE(Scenes::IsFreeing());
      continue;
    }
    // At a millisecond each, no more than 16 fit into a frame of 16.7 ms. Two frames free at most
    // 32 of the 40, which is why at least three are expected below.
    EXPECT_LE(SlowToFree::freed, 16);
    int frames = 1;
    // The count begins at 1 for the step already made, and the limit of 10 keeps a stuck release
    // from hanging the test.
    for (; Scenes::IsFreeing() && frames < 10; ++frames) Step();
    EXPECT_EQ(SlowToFree::freed, 40);
    EXPECT_GE(frames, 3);
  }
}

// Where no frame has room, each still frees a little of an unloaded scene, so that its assets, which the
// next scene's read ahead waits for, go within a few frames: a level's 1,693 nodes took 2.9 to 3.6 ms.
TEST_F(SceneTest, AnUnloadedSceneIsFreedInAFewFramesWhereNoneHasRoom) {
  std::string nodes;
  for (int i = 0; i < 400; ++i) nodes += "<SlowToFree/>";
  AddMarkup(fmt::format(R"(<Scene name="Large"><Witness name="large">{}</Witness></Scene>)", nodes));
  // Created outside the unloaded scene, so it goes on filling every frame while that scene is
  // freed.
  Node::Create("hog")->Add<Hog>();
  Scenes::Load("Large", LoadMode::Additive);
  Step();
  const struct Restored {
    ~Restored() { CountWallTimeInFrames(false), SlowToFree::micros = 1000; }
  } restored;
  SlowToFree::micros = 10;
  SlowToFree::freed = 0;
  CountWallTimeInFrames(true);
  Scenes::Unload("Large");
  int frames = 1;
  for (Step(); Scenes::IsFreeing() && frames < 100; ++frames) Step();
  EXPECT_EQ(SlowToFree::freed, 400);
  // 400 nodes in 16 frames are 25 a frame, or about a quarter of a millisecond at 10 microseconds
  // each.
  EXPECT_LE(frames, 16);
}

// Bound in the project's container, it shows when that is disposed of in relation to the
// components.
struct Disposer : IDisposable {
  void Dispose() override { calls.push_back("dispose"); }
};

TEST_F(SceneTest, PauseComesInPairsAndClosingPausesFirst) {
  ProjectContext::Create([](Container& c) { c.Bind<Disposer>(); });
  Node::Create("n")->Add<Witness>();
  TakeCalls();
  Application::SetPaused(false);
  Application::SetPaused(true);
  Application::SetPaused(true);
  Application::SetPaused(false);
  Application::Close();
  // Resuming while not paused and pausing twice add no note. Closing pauses the running game
  // before it quits, and the container goes last, so components can still use its services in
  // their OnDestroy.
  EXPECT_THAT(TakeCalls(),
              ElementsAre("n pause", "n resume", "n pause", "n quit", "n disable", "n destroy", "dispose"));
}

TEST_F(SceneTest, AnErrorInTheCallbackOfAChangeLeavesTheChangeWhole) {
  std::vector<std::string> places;
  Log::Received().Subscribe(lifetime, [&](const LogMessage& message) { places.push_back(message.where); });
  const Ref<Node> hidden = Node::Create("hidden");
  hidden->SetActive(false);
  const Ref<Node> n = Node::Create("n");
  n->Add<Touchy>();
  n->Add<Witness>();
  TakeCalls();

  Application::SetPaused(true);
  n->SetParent(hidden);
  EXPECT_THAT(TakeCalls(), ElementsAre("n pause", "n disable"));
  EXPECT_FALSE(n->IsActive());
  EXPECT_THAT(TakeLog(LogType::Exception), ElementsAre("paused", "moved"));
  // The second place already reads "hidden/n": the callback runs after the move is made, and its
  // error neither undoes the move nor keeps the witness from being disabled.
  EXPECT_THAT(places, ElementsAre(R"(Touchy::OnApplicationPause of "n")",
                                  R"(Touchy::OnParentChanged of "hidden/n")"));
}

TEST_F(SceneTest, PoolsRecycleThroughEnableAndDisable) {
  const Ref<Pool> pool = Pool::Of("a");
  pool->Preallocate(1);
  // Nodes made ahead are not woken, so preparing a pool runs none of their code.
  EXPECT_THAT(TakeCalls(), IsEmpty());

  const Ref<Node> first = pool->Spawn({1, 2, 0});
  first->localScale = Vec3(0);
  Pool::Despawn(first);
  // Returned twice, the node must be listed as idle once, or two later spawns would share it.
  Pool::Despawn(first);
  EXPECT_EQ(pool->IdleCount(), 1);
  TakeCalls();
  EXPECT_EQ(pool->Spawn(), first);
  // The scale of 0 left by the last user is put back on spawning. The node also gets no second
  // awake, so state set up there has to be reset in OnEnable.
  EXPECT_EQ(first->localScale, Vec3(1));
  EXPECT_THAT(TakeCalls(), ElementsAre("a enable", "b enable"));
  EXPECT_NE(pool->Spawn(), first);
}

// Each new thread, and the game starts many, gets a cleared copy of all the program's thread-local storage.
TEST_F(SceneTest, ANewThreadStartsWithLittleStorageOfItsOwn) {
  std::size_t bytes = 0;
  // Visits the program and each shared library loaded with it, and adds up their thread-local
  // segments.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* total) {
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          // The size in memory also counts the zeroed part, which takes no room in the file but
          // does in every thread.
          if (info->dlpi_phdr[i].p_type == PT_TLS)
            *static_cast<std::size_t*>(total) += info->dlpi_phdr[i].p_memsz;
        }
        // Any other value would end the walk at the first object.
        return 0;
      },
      &bytes);
  EXPECT_LT(bytes, 64 * 1024);
}

}  // namespace
}  // namespace engine
