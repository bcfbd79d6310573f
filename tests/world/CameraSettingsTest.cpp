/*
 * Checks the café camera's zoom limits and soft bounds against the view it shows at its largest
 * size, for four screen shapes from 4:3 to 21:9.
 */
#include "core/config/GameConfigurationManager.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/GameTest.h"
#include "world/camera/IsometricCamera.h"

using namespace engine;
using quimbrell::GameConfigurationManager;
using quimbrell::IsometricCamera;

namespace {

class CameraSettingsTest : public GameTest {};

// The café's camera as the main scene has it, on the game's settings.
TEST_F(CameraSettingsTest, TheSoftBoundsHoldTheWholeViewAtTheLargestSizeOnEveryScreenShape) {
  Start<GameConfigurationManager>();
  const Ref<IsometricCamera> camera = Instantiate("CafeCamera")->Get<IsometricCamera>();
  Step(2);
  EXPECT_FLOAT_EQ(camera->GetSize(), 5);
  EXPECT_EQ(camera->ZoomLimit, Vec2(2, 8));
  EXPECT_EQ(camera->ZoomSoftLimit, Vec2(3, 7));
  EXPECT_EQ(camera->WorldSoftLowerBound, camera->WorldLowerBound + Vec3(1));
  const float width = camera->WorldSoftUpperBound.x - camera->WorldSoftLowerBound.x;
  const float height = camera->WorldSoftUpperBound.z - camera->WorldSoftLowerBound.z;
  for (const auto [w, h] : {std::pair(4, 3), {16, 10}, {16, 9}, {21, 9}}) {
    Screen::Resize(w * 120, h * 120);
    camera->SetSize(camera->ZoomLimit.y);
    const Vec3 half = camera->HalfSize();
    // Half the view's width in projection coordinates: at 21:9 and size 8 that is 8 * 2.333 *
    // 0.7071, about 13.2, so the soft bounds must be more than 26.4 wide.
    EXPECT_NEAR(half.x, 8 * float(w) / float(h) * 0.7071f, 0.01) << w << ":" << h;
    // Size is half the view's height, so this stays at about 11.31 on every shape.
    EXPECT_NEAR(half.z, 8 * 1.4142f, 0.01);
    EXPECT_GT(width, 2 * half.x) << w << ":" << h;
    EXPECT_GT(height, 2 * half.z) << w << ":" << h;
  }
}

}  // namespace
