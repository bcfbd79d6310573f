#include <sched.h>

#include <mutex>
#include <set>
#include <thread>

#include "engine/Application.h"
#include "engine/render/Device.h"
#include "engine/render/ScenePainter.h"
#include "engine/render/Screen.h"
#include "tests/app/AppTest.h"

using engine::Device;

namespace {

// The kinds of what the renderer is handed on the test's thread while a test records them: the test
// program's calls to the renderer come here first. A window's own renderer for its kinds draws on another,
// and what it draws is recorded apart, in its order.
std::optional<std::set<Device::DrawKind>> recorded;
std::vector<Device::DrawKind> recordedInOrder;
const std::thread::id testThread = std::this_thread::get_id();
std::mutex aside;
std::vector<Device::DrawKind> recordedAside;

void Record(SDL_Renderer* renderer, Device::DrawKind::Call call, SDL_Texture* texture) {
  if (!recorded) return;
  if (std::this_thread::get_id() == testThread) {
    recorded->insert(Device::KindOf(renderer, call, texture));
    recordedInOrder.push_back(Device::KindOf(renderer, call, texture));
    return;
  }
  const std::lock_guard lock(aside);
  recordedAside.push_back(Device::KindOf(renderer, call, texture));
}

}  // namespace

extern "C" decltype(SDL_RenderGeometry) __real_SDL_RenderGeometry;
extern "C" decltype(SDL_RenderCopy) __real_SDL_RenderCopy;
extern "C" decltype(SDL_RenderFillRect) __real_SDL_RenderFillRect;

extern "C" int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                                         const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                         int indexCount) {
  Record(renderer, Device::DrawKind::Call::Geometry, texture);
  return __real_SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
}

extern "C" int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from,
                                     const SDL_Rect* to) {
  Record(renderer, Device::DrawKind::Call::Copy, texture);
  return __real_SDL_RenderCopy(renderer, texture, from, to);
}

extern "C" int __wrap_SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  Record(renderer, Device::DrawKind::Call::Fill, nullptr);
  return __real_SDL_RenderFillRect(renderer, rect);
}

namespace {

std::string Describe(const Device::DrawKind& kind) {
  using enum Device::DrawKind::Sides;
  constexpr std::array calls{"geometry", "a copy", "a fill"};
  constexpr std::array sides{"no texture", "both sides powers of two", "neither side a power of two",
                             "only its width a power of two", "only its height a power of two"};
  const auto blend = [&]() -> std::string {
    if (kind.blend == SDL_BLENDMODE_NONE) return "unblended";
    if (kind.blend == Device::BlendMode(Device::Blend::Over)) return "over";
    if (kind.blend == Device::BlendMode(Device::Blend::KeepInside)) return "keeping inside";
    if (kind.blend == Device::BlendMode(Device::Blend::KeepOutside)) return "keeping outside";
    return fmt::format("blend {:#x}", int(kind.blend));
  };
  return fmt::format("{} into {}, {}, from {}{}", calls[size_t(kind.call)],
                     kind.isIntoWindow ? "the window" : "a picture", blend(), sides[size_t(kind.texture)],
                     kind.texture == None                     ? ""
                     : kind.scaleMode == SDL_ScaleModeNearest ? " sampled nearest"
                                                              : " sampled linearly");
}

std::vector<std::string> Described(const std::set<Device::DrawKind>& kinds) {
  std::vector<std::string> described;
  for (const Device::DrawKind& kind : kinds) described.push_back(Describe(kind));
  return described;
}

std::vector<std::string> DescribedInOrder(const std::vector<Device::DrawKind>& kinds) {
  std::vector<std::string> described;
  for (const Device::DrawKind& kind : kinds) described.push_back(Describe(kind));
  return described;
}

class DrawKindsTest : public AppTest {
 protected:
  ~DrawKindsTest() override {
    recorded.reset();
    recordedInOrder.clear();
    recordedAside.clear();
  }
};

TEST_F(DrawKindsTest, TheWarmUpDrawsTheKindsOfItsTable) {
  Device& device = Device::Current();
  recorded.emplace();
  device.DrawEachKindOnce();
  const std::vector<Device::DrawKind> table = Device::KindsDrawn(device.PixelSize());
  EXPECT_THAT(Described(*recorded), testing::ElementsAreArray(Described({table.begin(), table.end()})));
}

// A window draws the kinds that the frames up to Play draw before it shows, and the rest of its table in the
// time that its frames leave, each only once its own renderer for them, on a thread of its own, has drawn
// it, which puts the code on the disk: the window's renderer then reads it back.
TEST_F(DrawKindsTest, AWindowDrawsTheRestOfItsKindsOnceItsThreadHasDrawnThem) {
  Device::Current();  // the platform without a display
  recorded.emplace();
  Device window("", {64, 48}, 0);
  const std::vector<Device::DrawKind> table = Device::KindsDrawn(window.PixelSize());
  // On one core, or where the renderer keeps no code on the disk, there is no thread: all come first.
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const std::string_view kept =
      std::getenv("MESA_SHADER_CACHE_DISABLE") ? std::getenv("MESA_SHADER_CACHE_DISABLE") : "";
  if ((sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) < 2) ||
      !(kept.empty() || kept == "0" || kept == "false")) {
    EXPECT_THAT(Described(*recorded), testing::ElementsAreArray(Described({table.begin(), table.end()})));
    return;
  }
  const size_t first = Device::KindsDrawnBeforePlay(window.PixelSize());
  EXPECT_THAT(Described(*recorded),
              testing::ElementsAreArray(Described({table.begin(), table.begin() + std::ptrdiff_t(first)})));
  // The window's renderer reads the thread's first kind that samples a texture before it draws any other
  // that does: one made after another by one renderer is kept under other keys than one that has made none
  // looks for.
  const auto samples = [](const Device::DrawKind& kind) {
    return kind.texture != Device::DrawKind::Sides::None;
  };
  const auto windowFirst = std::ranges::find_if(recordedInOrder, samples);
  {
    const std::lock_guard lock(aside);
    const auto threadFirst = std::ranges::find_if(recordedAside, samples);
    ASSERT_NE(threadFirst, recordedAside.end());
    ASSERT_NE(windowFirst, recordedInOrder.end());
    EXPECT_EQ(Describe(*windowFirst), Describe(*threadFirst));
  }
  // Nor does the thread make those beyond Play while the start's frames come back to back.
  engine::Application::SetFramesPaced(false);
  for (int frame = 0; frame < 20; ++frame) {
    window.UseSpareTime(1 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  {
    const std::lock_guard lock(aside);
    for (const Device::DrawKind& kind : recordedAside) {
      EXPECT_NE(std::find(table.begin(), table.begin() + std::ptrdiff_t(first), kind),
                table.begin() + std::ptrdiff_t(first))
          << Describe(kind) << " while the frames came back to back";
    }
  }
  engine::Application::SetFramesPaced(true);
  std::set<Device::DrawKind> drawnAside;
  for (int frame = 0; frame < 3000 && recorded->size() < table.size(); ++frame) {
    {
      const std::lock_guard lock(aside);
      drawnAside.insert(recordedAside.begin(), recordedAside.end());
    }
    const std::set<Device::DrawKind> before = *recorded;
    window.UseSpareTime(1 / 60.0);
    std::set<Device::DrawKind> drawn;
    std::ranges::set_difference(*recorded, before, std::inserter(drawn, drawn.end()));
    for (const Device::DrawKind& kind : drawn) {
      EXPECT_TRUE(drawnAside.contains(kind)) << Describe(kind) << " before its thread drew it";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_THAT(Described(*recorded), testing::ElementsAreArray(Described({table.begin(), table.end()})));
  // In the table's order, those that the frames beyond Play draw first coming first; where the thread made
  // their code, it draws them again afterwards, each on a renderer that has made none.
  const std::lock_guard lock(aside);
  std::vector<Device::DrawKind> laterAside;
  for (const Device::DrawKind& kind : recordedAside) {
    if (std::ranges::find(table.begin() + std::ptrdiff_t(first), table.end(), kind) != table.end() &&
        std::ranges::find(laterAside, kind) == laterAside.end())
      laterAside.push_back(kind);
  }
  EXPECT_THAT(DescribedInOrder(laterAside), testing::ElementsAreArray(DescribedInOrder(std::vector(
                                                table.begin() + std::ptrdiff_t(first), table.end()))));
}

// The game's frames painted as a window paints them, on a screen of the given size, while the renderer's
// calls are recorded: every kind of draw that they hand it is one that a window draws before it shows.
class GameDrawKindsTest : public DrawKindsTest, public testing::WithParamInterface<glm::ivec2> {
 protected:
  GameDrawKindsTest() {
    engine::Screen::Resize(GetParam().x, GetParam().y);
    engine::Loop::On(engine::Phase::Draw).Subscribe(lifetime, [this] {
      Device& device = Device::Current();
      device.BeginFrame(engine::Screen::Size());
      painter.Draw(device);
    });
  }

  engine::ScenePainter painter;
};

TEST_P(GameDrawKindsTest, NoFrameDrawsAKindThatTheWarmUpDoesNot) {
  recorded.emplace();
  // The title, the café beneath it and its first cutscene, a popup, and a level behind the curtain.
  Boot();
  Tap("Hud/PlayButton");
  Tap("LevelEnterPopup/PlayButton");
  // The level is read and built behind the curtain on threads of their own, while the frames run through
  // the stepped clock's seconds: alone that took 10 to 31 s of it, and beside load more.
  ASSERT_TRUE(RunUntilInRealTime(
      [] { return engine::Scenes::Find(quimbrell::SceneNames::Match3) && !drive::Find("Fade"); }, 60));
  RunFor(8);
  const std::vector<Device::DrawKind> table = Device::KindsDrawn(engine::Screen::Size());
  std::set<Device::DrawKind> unwarmed;
  std::ranges::set_difference(*recorded, std::set(table.begin(), table.end()),
                              std::inserter(unwarmed, unwarmed.end()));
  EXPECT_THAT(Described(unwarmed), testing::IsEmpty());
  EXPECT_GT(recorded->size(), 10u);  // the frames drew at all
}

// The frames of a first start, up to the consent and past it to the title's Play: each kind of draw that they
// hand the renderer is one that a window draws before it shows, where the rest of its table comes later.
TEST_P(GameDrawKindsTest, TheFramesUpToPlayDrawOnlyTheKindsDrawnBeforeTheWindowShows) {
  recorded.emplace();
  LoadFirstScene();
  Await("playButton");
  ASSERT_TRUE(RunUntil([] { return drive::CanTap("playButton") || drive::CanTap("AcceptButton"); }));
  if (drive::Find("PrivacyPopup")) {
    Tap("AcceptButton");
    ASSERT_TRUE(RunUntil([] { return drive::CanTap("playButton"); }));
  }
  const std::vector<Device::DrawKind> table = Device::KindsDrawn(engine::Screen::Size());
  const size_t first = Device::KindsDrawnBeforePlay(engine::Screen::Size());
  ASSERT_LT(first, table.size());
  std::set<Device::DrawKind> later;
  std::ranges::set_difference(*recorded, std::set(table.begin(), table.begin() + std::ptrdiff_t(first)),
                              std::inserter(later, later.end()));
  EXPECT_THAT(Described(later), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameDrawKindsTest,
                         testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768),
                                         glm::ivec2(2520, 1080)),
                         [](const auto& size) { return fmt::format("{}x{}", size.param.x, size.param.y); });

}  // namespace
