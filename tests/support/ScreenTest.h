#pragma once

#include "engine/Loop.h"
#include "engine/content/PackedContent.h"
#include "engine/render/Device.h"
#include "engine/render/ScenePainter.h"
#include "engine/render/Screen.h"
#include "tests/drive/Gestures.h"
#include "tests/support/EngineTest.h"

// An engine test with the packed content, on a screen where a canvas unit is a pixel.
class ScreenTest : public EngineTest {
 protected:
  ScreenTest() {
    engine::PackedContent::MountEverything();
    engine::Screen::Resize(1920, 1080);
  }

  // Builds the nodes under a new root, and runs a frame.
  engine::Ref<engine::Node> Build(std::string_view nodes) {
    AddMarkup(fmt::format(R"(<Template name="Built"><Node>{}</Node></Template>)", nodes));
    const engine::Ref<engine::Node> root = engine::Instantiate("Built");
    Step();
    return root;
  }
  engine::Ref<engine::Node> BuildUi(std::string_view nodes) {
    return Build(fmt::format("<Canvas>{}</Canvas>", nodes));
  }

  // A frame of the painter's, as a window draws it from its layout on, read back from where it was drawn.
  static engine::Picture DrawnBy(engine::ScenePainter& painter) {
    engine::Loop::On(engine::Phase::Layout).Fire();
    engine::Device& device = engine::Device::Current();
    device.BeginFrame(engine::Screen::Size());
    SDL_SetRenderTarget(device.Native(), device.LayerTexture(engine::Device::Layer::Capture));
    painter.Draw(device);
    engine::Picture picture = device.ReadPixels();
    SDL_SetRenderTarget(device.Native(), nullptr);
    return picture;
  }

  template <class T>
  static engine::Ref<T> Get(std::string_view name) {
    return drive::Require(name)->Get<T>();
  }
};

MATCHER_P2(IsNear, x, y, "") {
  *result_listener << "it is " << arg.x << " " << arg.y;
  return std::abs(arg.x - x) < 0.01 && std::abs(arg.y - y) < 0.01;
}

// Left, bottom, right and top.
MATCHER_P4(Spans, left, bottom, right, top, "") {
  *result_listener << "it spans " << arg.min.x << " " << arg.min.y << " " << arg.max.x << " " << arg.max.y;
  return testing::Value(arg.min, IsNear(left, bottom)) && testing::Value(arg.max, IsNear(right, top));
}
