#include <cstdlib>

#include "engine/Loop.h"
#include "engine/render/Device.h"
#include "engine/render/ScenePainter.h"
#include "engine/ui/Layout.h"
#include "tests/support/ScreenTest.h"

namespace {

thread_local int allocations = 0;

}  // namespace

// Replaces the allocator of the whole test program, to count. AddressSanitizer brings its own, and a hook.
#if __has_feature(address_sanitizer)
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) { ++allocations; }
#else
void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif

namespace {

using IdleFrameTest = ScreenTest;

TEST_F(IdleFrameTest, AllocatesNothingAndLaysOutNothing) {
  // Drawn as the window draws, onto the device's screen. The sanitizer's hook would also count what the
  // platform's renderer allocates for itself, so there the frames are only laid out.
  engine::ScenePainter painter;
  if (!__has_feature(address_sanitizer)) {
    engine::Loop::On(engine::Phase::Draw).Subscribe(lifetime, [&] {
      engine::Device& device = engine::Device::Current();
      device.BeginFrame(engine::Screen::Size());
      painter.Draw(device);
    });
  }
  const int atFirst = allocations;
  Build(
      R"(<Camera/><SpriteRenderer sprite="icons/coin" component="BoxCollider"/><ParticleSystem rate="50" loop="true"/>
           <Canvas mode="camera"><ScrollView size="400"><Column name="content">
             <Label text="Hello"/><Row component="Button"><Image sprite="icons/coin"/></Row></Column></ScrollView></Canvas>)");
  Step(90);  // until as many particles die as are born
  const int allocated = allocations;
  const int arranged = engine::Layout::ArrangeCount();
  ASSERT_GT(allocated, atFirst);

  Step(100);
  EXPECT_EQ(allocations, allocated);
  EXPECT_EQ(engine::Layout::ArrangeCount(), arranged);
}

}  // namespace
