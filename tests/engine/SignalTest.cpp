/*
 * Checks events, the signal bus, promises and the promise timer, above all where a handler changes
 * what is calling it. Handlers are tied to a lifetime or a component and add to a string, list or
 * sum, so that the result shows both who was called and in what order. Promises are resolved by
 * hand and the timer is advanced by hand, so most steps need no frame.
 */
#include "engine/signals/Promise.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;

using SignalTest = EngineTest;

TEST_F(SignalTest, HandlersMayChangeFireAndDestroyTheEventWhileItFires) {
  auto event = std::make_unique<Event<int>>();
  auto doomed = std::make_unique<Lifetime>();
  std::string heard;
  event->Subscribe(lifetime, [&](int round) {
    heard += fmt::format("a{} ", round);
    // Without this the nested fire would fire again without end.
    if (round > 1) return;
    doomed.reset();
    event->Subscribe(lifetime, [&](int r) { heard += fmt::format("new{} ", r); });
    event->Fire(2);
    event.reset();
  });
  event->Subscribe(*doomed, [&] { heard += "doomed "; });
  event->Subscribe(lifetime, [&](int round) { heard += fmt::format("c{} ", round); });
  event->Fire(1);
  // Round 2 runs whole inside round 1 and already reaches the new handler. Round 1 then goes on to
  // "c1" though the event is gone, but skips the handler added during it, and "doomed" is never
  // heard.
  EXPECT_EQ(heard, "a1 a2 c2 new2 c1 ");
}

struct Ping {};

class Listener : public Component {
 public:
  void Hear() {
    node->DestroyNow();
    ++heard;  // its memory lasts to the end of the frame
  }
  int heard = 0;
};

TEST_F(SignalTest, AnOwnerMayEndInsideItsOwnHandler) {
  std::vector<std::string> heard;
  SignalBus bus;
  bus.Declare<Ping>();
  const Ref<Listener> listener = Node::Create("listener")->Add<Listener>();
  // The reference above turns false once the node is destroyed, so the count is read through this
  // one, and only before the next Step.
  Listener& itself = *listener;
  bus.Subscribe<Ping>(&itself, &Listener::Hear);
  bus.Subscribe<Ping>(listener, [&] { heard.push_back("listener again"); });
  bus.Subscribe<Ping>(lifetime, [&] { heard.push_back("bystander"); });

  struct Plain {
    Lifetime lifetime;
    std::string name = "plain";
  };
  auto plain = std::make_unique<Plain>();
  Event<> event;
  event.Subscribe(plain->lifetime, [&, self = plain.get()] {
    // Comes before the reset, which frees the object that `self` points to.
    heard.push_back(self->name);
    plain.reset();
  });
  // Would read freed memory if it were called, so it must end with the first handler's reset, in
  // the middle of the same fire.
  event.Subscribe(plain->lifetime, [&, self = plain.get()] { heard.push_back(self->name + " again"); });
  event.Subscribe(lifetime, [&] { heard.push_back("bystander"); });

  bus.Fire<Ping>();
  EXPECT_EQ(itself.heard, 1);
  event.Fire();
  Step();
  bus.Fire<Ping>();
  event.Fire();
  EXPECT_FALSE(listener);
  EXPECT_THAT(heard, ElementsAre("bystander", "plain", "bystander", "bystander", "bystander"));
}

TEST_F(SignalTest, ASignalLivesOnTheNearestBusThatDeclaresIt) {
  struct Ping {
    int number = 0;
  };
  struct Urgent {};
  SignalBus project;
  SignalBus scene(&project);
  EXPECT_THROW(scene.Fire<Ping>(), Error);

  project.Declare<Ping>();
  project.Declare<Urgent>(SignalBus::SubscriberRequired);
  int sum = 0;
  project.Subscribe<Ping>(lifetime, [&](const Ping& ping) { sum += ping.number; });
  scene.Fire(Ping{3});
  // Both firing and unsubscribing on the scene's bus act on the project's, where the signal is
  // declared: the 3 arrives and the 4 no longer does.
  scene.Unsubscribe<Ping>(lifetime);
  scene.Fire(Ping{4});
  EXPECT_EQ(sum, 3);
  // Declared as needing a subscriber, it throws as it has none.
  EXPECT_THROW(scene.Fire<Urgent>(), Error);
}

TEST_F(SignalTest, PromisesChainWaitAndSkipToTheCatch) {
  std::string steps;
  const Promise first, second;
  // The chain waits for the returned promise, which needs only `second`, since one made of no
  // promises is already resolved.
  first.Then(lifetime, [&] { return steps += "1", Promise::All({second, Promise::All({})}); })
      .Then(lifetime, [&] { steps += "2", throw Error("boom"); })
      .Then(lifetime, [&] { steps += "skipped"; })
      .Catch(lifetime, [&](std::exception_ptr error) { steps += Describe(error); })
      .Finally(lifetime, [&] { steps += "."; });
  // An empty owner counts as one that has ended, so this never runs.
  first.Then(Owner(), [&] { steps += "ownerless"; });
  first.Resolve();
  EXPECT_EQ(steps, "1");
  second.Resolve();
  first.Then(lifetime, [&] { steps += "late"; });
  // The error passes over "skipped" to the catch, and the chain then ends normally. "late" is
  // added at once because `first` was resolved before.
  EXPECT_EQ(steps, "12boom.late");
  EXPECT_THROW(first.Resolve(), Error);

  first.Then(lifetime, [] { throw Error("unhandled"); });
  Step();
  EXPECT_THAT(TakeLog(LogType::Exception), ElementsAre("unhandled"));
}

TEST_F(SignalTest, TheTimerResolvesOnlyInAnUpdate) {
  PromiseTimer timer;
  std::optional<Promise> chained;
  const Promise soon = timer.WaitUntil([] { return true; });
  const Promise later = timer.WaitFor(1);
  // Made during an update, this wait is not tested until the next one, though its condition
  // already holds.
  soon.Then(lifetime, [&] { chained = timer.WaitWhile([] { return false; }); });
  EXPECT_TRUE(soon.IsPending());
  timer.Update(0.5f);
  EXPECT_TRUE(soon.IsResolved() && later.IsPending() && chained->IsPending());
  // Brings the time to 0.5 + 0.5 = 1, just what `later` asked for.
  timer.Update(0.5f);
  EXPECT_TRUE(later.IsResolved() && chained->IsResolved());
}

}  // namespace
}  // namespace engine
