#include "engine/FrameRecorder.h"

#include <chrono>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double budgetSeconds = 1 / 60.0;
constexpr double shownStretchSeconds = 0.0005;

struct Recording {
  int longestKept = 0;
  int frameNumber = 0;
  bool isInFrame = false;
  Clock::time_point frameStart;
  int depth = 0;
  FrameRecorder::Frame current;
  FrameRecorder::Summary summary;
};

std::optional<Recording> recording;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Keep(Recording& r, FrameRecorder::Frame frame) {
  auto& longest = r.summary.longest;
  const auto place =
      std::ranges::find_if(longest, [&](const auto& kept) { return kept.seconds < frame.seconds; });
  if (place == longest.end() && int(longest.size()) >= r.longestKept) return;
  longest.insert(place, std::move(frame));
  if (int(longest.size()) > r.longestKept) longest.pop_back();
}

}  // namespace

void FrameRecorder::Start(int longestKept) {
  recording.emplace();
  recording->longestKept = longestKept;
}

void FrameRecorder::Stop() { recording.reset(); }

bool FrameRecorder::IsRecording() { return recording.has_value(); }

FrameRecorder::Summary FrameRecorder::Take() {
  if (!recording) return {};
  Summary taken = std::exchange(recording->summary, {});
  return taken;
}

std::string FrameRecorder::Describe(const Summary& summary) {
  std::string text =
      fmt::format("{} frames, {} over 16.7 ms, on average {:.2f} ms\n", summary.frames, summary.overBudget,
                  summary.frames ? summary.totalSeconds * 1e3 / summary.frames : 0.);
  for (const Frame& frame : summary.longest) {
    text += fmt::format("frame {}: {:.2f} ms\n", frame.number, frame.seconds * 1e3);
    for (const Stretch& stretch : frame.stretches) {
      if (stretch.seconds < shownStretchSeconds) continue;
      text +=
          fmt::format("  {:{}}{} {:.2f} ms\n", "", 2 * stretch.depth, stretch.name, stretch.seconds * 1e3);
    }
  }
  return text;
}

void FrameRecorder::BeginFrame() {
  if (!recording) return;
  recording->isInFrame = true;
  recording->frameStart = Clock::now();
  recording->current = {.number = ++recording->frameNumber};
  recording->depth = 0;
}

void FrameRecorder::EndFrame() {
  if (!recording || !recording->isInFrame) return;
  Recording& r = *recording;
  r.isInFrame = false;
  r.current.seconds = SecondsSince(r.frameStart);
  ++r.summary.frames;
  r.summary.overBudget += r.current.seconds > budgetSeconds;
  r.summary.totalSeconds += r.current.seconds;
  Keep(r, std::move(r.current));
}

FrameRecorder::Scope::Scope(std::string_view name) {
  if (!recording || !recording->isInFrame) return;
  Recording& r = *recording;
  frame = r.current.number;
  index = int(r.current.stretches.size());
  r.current.stretches.push_back({std::string(name), r.depth++});
  start = Clock::now().time_since_epoch().count();
}

// A scope that outlasts its frame, as a coroutine's may, is not counted.
FrameRecorder::Scope::~Scope() {
  if (index < 0 || !recording || !recording->isInFrame || recording->current.number != frame) return;
  Recording& r = *recording;
  r.current.stretches[index].seconds = SecondsSince(Clock::time_point(Clock::duration(start)));
  --r.depth;
}

}  // namespace engine
