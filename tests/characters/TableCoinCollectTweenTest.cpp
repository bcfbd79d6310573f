/*
 * Creates the floating label once with its default parameters and once with given ones, and
 * samples its height, alpha and existence as time runs.
 */
#include "characters/coins/TableCoinCollectTween.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "tests/support/ScreenTest.h"

namespace quimbrell {
namespace {

using TableCoinCollectTweenTest = ScreenTest;

// The table's "+N" and the club's cost: each rises for 0.5 s, stays its idle time, fades in 0.25 s and is
// gone.
TEST_F(TableCoinCollectTweenTest, RisesStaysFadesAndIsGoneOnTime) {
  struct Case {
    std::optional<TableCoinCollectTween::Parameters> parameters;
    float rise;
    double life;
  };
  // The life is rise, idle time and fade together: 0.5 + 0.75 + 0.25 = 1.5 s for the second case.
  for (const Case& each :
       {Case{std::nullopt, 50, 1.0}, Case{{{.DeltaY = 75, .IdleDuration = 0.75f}}, 75, 1.5}}) {
    const auto canvas = BuildUi("");
    const auto label = each.parameters
                           ? TableCoinCollectTween::Create(canvas, {200, 300}, "-500", *each.parameters)
                           : TableCoinCollectTween::Create(canvas, {200, 300}, "+2");
    ASSERT_TRUE(label && label->Text);
    EXPECT_EQ(label->Text->Text(), each.parameters ? "-500" : "+2");
    // Held apart from the label, since this reference is still asked after the node is destroyed
    // and then tests false.
    const engine::Ref<engine::Node> node = label->node;

    RunFor(0.5);
    EXPECT_NEAR(node->localPosition.y, 300 + each.rise, 0.01) << each.life;
    RunFor(each.life - 0.25 - 0.5);
    ASSERT_TRUE(node) << each.life;
    EXPECT_NEAR(node->Get<engine::CanvasGroup>()->alpha, 1, 0.1) << each.life;
    // 0.15 s into a fade of 0.25 s the alpha is near 0.4; the next 0.15 s passes the end.
    RunFor(0.15);
    ASSERT_TRUE(node) << each.life;
    EXPECT_LT(node->Get<engine::CanvasGroup>()->alpha, 0.5f) << each.life;
    RunFor(0.15);
    EXPECT_FALSE(node) << each.life << " s and more";
    canvas->Destroy();
  }
}

}  // namespace
}  // namespace quimbrell
