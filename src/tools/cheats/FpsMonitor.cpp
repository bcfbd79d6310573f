/*
 * Counts frames over windows of at least half a second of unscaled time, then writes the rate into
 * the label and colours it by the two thresholds.
 */
#include "tools/cheats/FpsMonitor.h"

#include "engine/base/Time.h"
#include "engine/ui/Label.h"

namespace quimbrell {

ENGINE_COMPONENT(FpsMonitor);

void FpsMonitor::Fields(engine::Archive& a) { a("Label", Label); }

void FpsMonitor::SetThresholds(int good, int caution) {
  goodThreshold = good;
  cautionThreshold = caution;
}

void FpsMonitor::OnUpdate() {
  const double now = engine::Time::Unscaled();
  if (windowStart < 0) windowStart = now;
  ++frames;
  if (now - windowStart < 0.5) return;
  framesPerSecond = float(frames / (now - windowStart));
  frames = 0;
  windowStart = now;
  // The unrounded rate is compared, so with the default thresholds 29.6 reads "30 FPS" and is
  // still yellow.
  const engine::Color color = framesPerSecond >= goodThreshold      ? engine::Color{0.27f, 0.66f, 0.2f, 1}
                              : framesPerSecond >= cautionThreshold ? engine::Color{0.95f, 0.75f, 0.1f, 1}
                                                                    : engine::Color{0.87f, 0.26f, 0.31f, 1};
  Label->SetText(fmt::format("{:.0f} FPS", framesPerSecond));
  Label->color = color;
}

}  // namespace quimbrell
