/*
 * Times the frames of a running loop and sums them up. After Start, BeginFrame takes clock and
 * processor readings, scopes, notes and counts gather in the current frame, and EndFrame takes the
 * differences and files the frame into the summary. Take hands that summary out and leaves an
 * empty one, Add joins two, and Describe writes one as text, with CauseOf naming what made a slow
 * frame slow. It all rests on one recording without a lock, so the calls belong on the thread that
 * started it.
 */
#include "engine/FrameRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "engine/Application.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// About 16.67 ms; a frame must take longer than this, not just as long, to count as over. Describe
// spells the figure out in its text, so the two change together.
constexpr double budgetSeconds = 1 / 60.0;
// Shorter stretches are only left out of Describe's listing; they still count in the sums and the
// causes.
constexpr double shownStretchSeconds = 0.0005;
// The slack before an interval counts as missed: at a rate of 60 that is above 16.67 + 8.33 = 25
// ms, at 30 above 41.67 ms.
constexpr double halfARefreshSeconds = 0.5 / 60;
constexpr double heldBackSeconds = 0.001;

// The main thread's time on a core, and ready to run but held back, from the scheduler's own count.
class ThreadTimes {
 public:
  // The path is resolved as it is opened, so the descriptor keeps reading the thread that opened
  // it, whichever thread calls Now.
  ThreadTimes() : file(open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
  // A copy would close the same descriptor twice. This also keeps a Recording from being copied or
  // moved, so it is built in place.
  ThreadTimes(const ThreadTimes&) = delete;
  ~ThreadTimes() {
    if (file >= 0) close(file);
  }

  struct Seconds {
    double running = 0;
    double waiting = 0;
  };
  // The file gives nanoseconds: "2500000 1000000 12" reads as 0.0025 s running and 0.001 s
  // waiting. Where it cannot be read both are 0, and frames then show no waiting. The last byte of
  // the buffer stays zero to end the text for sscanf.
  Seconds Now() const {
    std::array<char, 96> text{};
    if (file < 0 || pread(file, text.data(), text.size() - 1, 0) <= 0) return {};
    unsigned long long running = 0, waiting = 0;
    if (std::sscanf(text.data(), "%llu %llu", &running, &waiting) != 2) return {};
    return {double(running) * 1e-9, double(waiting) * 1e-9};
  }

 private:
  int file;
};

// Sums the time of all the process's threads, so it can exceed the frame's length: two threads
// busy through a 10 ms frame give 20 ms.
double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Recording {
  ThreadTimes threadTimes;  // of the thread that started the recording, which runs the frames
  double frameProcessor = 0;
  ThreadTimes::Seconds frameThread;
  int longestKept = 0;
  int frameNumber = 0;
  bool isInFrame = false;
  Clock::time_point frameStart;
  std::optional<Clock::time_point> lastShown;
  // The rate that held at the last showing; the interval that starts there is judged by it.
  int lastShownRate = 0;
  int depth = 0;
  FrameRecorder::Frame current;
  FrameRecorder::Summary summary;
};

std::optional<Recording> recording;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Into frames, the most of that first, if it is among the given number of them.
void Keep(std::vector<FrameRecorder::Frame>& frames, FrameRecorder::Frame frame,
          double FrameRecorder::Frame::* of, int kept) {
  // The list runs from most to least, and a frame goes in before the first smaller one, so equals
  // stay in order of arrival. With two kept, 25 into 30, 20 gives 30, 25, while 15 is turned away.
  const auto place = std::ranges::find_if(frames, [&](const auto& other) { return other.*of < frame.*of; });
  if (place == frames.end() && int(frames.size()) >= kept) return;
  frames.insert(place, std::move(frame));
  if (int(frames.size()) > kept) frames.pop_back();
}

// Adds those of the part to the frames, keeping the given number with the most of that.
void Merge(std::vector<FrameRecorder::Frame>& frames, const std::vector<FrameRecorder::Frame>& part,
           double FrameRecorder::Frame::* of, int kept) {
  frames.insert(frames.end(), part.begin(), part.end());
  // Stable, so that on a tie the frames already there stay ahead of the part's.
  std::ranges::stable_sort(frames, std::greater{}, of);
  if (int(frames.size()) > kept) frames.resize(kept);
}

}  // namespace

void FrameRecorder::Start(int longestKept) {
  // A window paused or minimised shows nothing, and the frame it shows next is timed from its own start.
  [[maybe_unused]] static const bool forgetsTheLastShownAcrossAPause = [] {
    // Subscribed once, at the first Start, and for good, so the handler may run when nothing is
    // being recorded and has to test for it.
    Application::PauseChanged().Subscribe(Owner::Forever(), [](bool) {
      if (recording) recording->lastShown.reset();
    });
    return true;
  }();
  // A second Start drops the recording that runs, summary included, and reads the scheduler's
  // count of the thread that calls it now.
  recording.emplace();
  recording->longestKept = longestKept;
}

void FrameRecorder::Stop() { recording.reset(); }

bool FrameRecorder::IsRecording() { return recording.has_value(); }

FrameRecorder::Summary FrameRecorder::Take() {
  if (!recording) return {};
  // Only the summary is replaced. The frame under way, the numbering and the last showing go on,
  // so a Take in mid-frame leaves that frame to the next summary.
  Summary taken = std::exchange(recording->summary, {});
  return taken;
}

std::string FrameRecorder::Describe(const Summary& summary) {
  std::string text = fmt::format(
      "{} frames, {} over 16.7 ms, on average {:.2f} ms, {} with the main thread waiting for a core 1 ms "
      "or more\n",
      summary.frames, summary.overBudget, summary.frames ? summary.totalSeconds * 1e3 / summary.frames : 0.,
      summary.heldBack);
  std::vector<std::pair<std::string, int>> causes(summary.causes.begin(), summary.causes.end());
  std::ranges::stable_sort(causes, std::greater{}, &std::pair<std::string, int>::second);
  if (!causes.empty()) text += "over 16.7 ms by cause:";
  for (const auto& [cause, count] : causes) text += fmt::format(" {} {},", cause, count);
  // Each entry ends in a comma, and the last one's becomes the line's end; without an entry this
  // would overwrite the line before.
  if (!causes.empty()) text.back() = '\n';
  constexpr size_t stretchesShown = 6;
  std::vector<std::pair<std::string, double>> spent(summary.stretchSeconds.begin(),
                                                    summary.stretchSeconds.end());
  std::ranges::stable_sort(spent, std::greater{}, &std::pair<std::string, double>::second);
  if (spent.size() > stretchesShown) spent.resize(stretchesShown);
  if (!spent.empty() && summary.frames > 0) text += "a frame on average:";
  for (const auto& [name, seconds] : spent) {
    if (summary.frames > 0) text += fmt::format(" {} {:.2f} ms,", name, seconds * 1e3 / summary.frames);
  }
  if (!spent.empty() && summary.frames > 0) text.back() = '\n';
  if (!summary.counts.empty() && summary.frames > 0) {
    text += "drawn in a frame on average:";
    for (const auto& [what, count] : summary.counts)
      text += fmt::format(" {} {},", count / summary.frames, what);
    text.back() = '\n';
  }
  constexpr size_t framesNamed = 12;
  for (const auto& [what, frames] : summary.noted) {
    // The count is of all the frames, but only twelve are named: 15 frames give twelve numbers and
    // " and more".
    text += fmt::format("{} frames with {}: {}{}\n", frames.size(), what,
                        fmt::join(frames | std::views::take(framesNamed), " "),
                        frames.size() > framesNamed ? " and more" : "");
  }
  for (const auto& [rate, shown] : summary.shown) {
    // Nothing to divide by below.
    if (shown.intervals == 0) continue;
    text += fmt::format("shown at {} a second: {} frames, {:.2f} ms apart on average, ", rate,
                        shown.intervals, shown.totalSeconds * 1e3 / shown.intervals);
    text += fmt::format("{} ({:.2f} %) with a refresh missed, at most {:.2f} ms\n", shown.missed,
                        shown.missed * 100. / shown.intervals, shown.longestSeconds * 1e3);
  }
  const auto describe = [&](const Frame& frame) {
    text += fmt::format("frame {}: {:.2f} ms", frame.number, frame.seconds * 1e3);
    text += frame.seconds > budgetSeconds ? fmt::format(", by {}\n", CauseOf(frame)) : "\n";
    if (frame.processorSeconds > 0 || !frame.counts.empty()) {
      text += fmt::format("  processor {:.2f} ms, main thread {:.2f} ms, waiting for a core {:.2f} ms",
                          frame.processorSeconds * 1e3, frame.mainThreadSeconds * 1e3,
                          frame.waitingSeconds * 1e3);
      for (const auto& [what, count] : frame.counts) text += fmt::format(", {} {}", count, what);
      text += '\n';
    }
    for (const Stretch& stretch : frame.stretches) {
      if (stretch.seconds < shownStretchSeconds) continue;
      // An empty string padded to twice the depth makes the indent: depth 2 gives 2 + 4 = 6
      // spaces.
      text +=
          fmt::format("  {:{}}{} {:.2f} ms\n", "", 2 * stretch.depth, stretch.name, stretch.seconds * 1e3);
    }
  };
  for (const Frame& frame : summary.longest) describe(frame);
  // A frame can be among both the longest and the busiest; its number tells, so that it is
  // described once.
  const auto isShown = [&](const Frame& frame) {
    return std::ranges::find(summary.longest, frame.number, &Frame::number) != summary.longest.end();
  };
  if (!std::ranges::all_of(summary.busiest, isShown))
    text += "of those over 16.7 ms, the main thread's busiest:\n";
  for (const Frame& frame : summary.busiest) {
    if (!isShown(frame)) describe(frame);
  }
  // The causes that none of those had, which a slow renderer's showing would otherwise hide.
  std::vector<const Frame*> others;
  // Bound by reference, as the pointers taken here must lead into the summary and not to a copy
  // that ends with the loop.
  for (const auto& [cause, frame] : summary.longestOfCause) {
    if (std::ranges::none_of(summary.longest, [&](const Frame& shown) { return CauseOf(shown) == cause; }))
      others.push_back(&frame);
  }
  std::ranges::stable_sort(others, std::greater{}, &Frame::seconds);
  if (!others.empty()) text += "the longest of each other cause:\n";
  for (const Frame* frame : others) describe(*frame);
  return text;
}

// For example, a 12 ms frame holds A of 10 ms, and within it B of 6 ms and a detail C of 3 ms.
// Outside is 12 - 10 = 2, A itself 10 - 6 - 3 = 1, and C's 3 go to A, making 4; B, with 6, is the
// cause. Stretches of the same name add up.
std::string FrameRecorder::CauseOf(const Frame& frame) {
  // What each stretch took itself, that is without those that ran within it, with a detail's given to the
  // stretch round it; and the frame's time outside every stretch.
  std::vector<double> own(frame.stretches.size());
  std::vector<int> around;  // the stretches that the next one may run within, the innermost last
  std::map<std::string, double> byName{{"outside the stretches", frame.seconds}};
  for (size_t i = 0; i < frame.stretches.size(); ++i) {
    // Stretches are stored in the order they opened, and the depth is the number open around one,
    // so cutting the list to that many leaves the enclosing stretch last.
    const Stretch& stretch = frame.stretches[i];
    while (int(around.size()) > stretch.depth) around.pop_back();
    if (around.empty())
      byName["outside the stretches"] -= stretch.seconds;
    else
      own[around.back()] -= stretch.seconds;
    own[i] += stretch.seconds;
    around.push_back(int(i));
  }
  around.clear();
  std::vector<int> causeOf(frame.stretches.size());
  for (size_t i = 0; i < frame.stretches.size(); ++i) {
    const Stretch& stretch = frame.stretches[i];
    while (int(around.size()) > stretch.depth) around.pop_back();
    // The enclosing stretch comes earlier, so its entry is already settled, and a detail within a
    // detail passes up to the nearest stretch that is none. A detail with nothing round it stands
    // for itself.
    causeOf[i] = stretch.isDetail && !around.empty() ? causeOf[around.back()] : int(i);
    byName[frame.stretches[causeOf[i]].name] += own[i];
    around.push_back(int(i));
  }
  // The map is never empty, as the time outside is always in it. On a tie the name that sorts
  // first wins.
  return std::ranges::max_element(byName, {}, &std::pair<const std::string, double>::second)->first;
}

// The lists are cut again to the given number, which is right only if the part kept at least that
// many: with five wanted and two kept there, its third longest is already gone.
void FrameRecorder::Add(Summary& to, const Summary& part, int longestKept) {
  to.frames += part.frames;
  to.overBudget += part.overBudget;
  to.heldBack += part.heldBack;
  to.totalSeconds += part.totalSeconds;
  Merge(to.longest, part.longest, &Frame::seconds, longestKept);
  Merge(to.busiest, part.busiest, &Frame::mainThreadSeconds, longestKept);
  for (const auto& [cause, count] : part.causes) to.causes[cause] += count;
  for (const auto& [cause, frame] : part.longestOfCause) {
    const auto known = to.longestOfCause.find(cause);
    if (known == to.longestOfCause.end() || known->second.seconds < frame.seconds)
      to.longestOfCause[cause] = frame;
  }
  for (const auto& [what, frames] : part.noted) std::ranges::copy(frames, std::back_inserter(to.noted[what]));
  for (const auto& [name, seconds] : part.stretchSeconds) to.stretchSeconds[name] += seconds;
  for (const auto& [what, count] : part.counts) to.counts[what] += count;
  for (const auto& [rate, shown] : part.shown) {
    Shown& sum = to.shown[rate];
    sum.intervals += shown.intervals;
    sum.missed += shown.missed;
    sum.totalSeconds += shown.totalSeconds;
    sum.longestSeconds = std::max(sum.longestSeconds, shown.longestSeconds);
  }
}

// However often a thing is noted in a frame, it stands once, so EndFrame lists the frame's number
// once under it.
void FrameRecorder::Note(std::string_view what) {
  if (!recording || !recording->isInFrame) return;
  std::vector<std::string>& noted = recording->current.noted;
  if (std::ranges::find(noted, what) == noted.end()) noted.emplace_back(what);
}

void FrameRecorder::Count(std::string_view what, long long amount) {
  if (!recording || !recording->isInFrame) return;
  auto& counts = recording->current.counts;
  const auto known = std::ranges::find(counts, what, &std::pair<std::string, long long>::first);
  if (known != counts.end())
    known->second += amount;
  else
    counts.emplace_back(what, amount);
}

// Needs no frame under way, unlike the notes and counts. The first showing only sets the start,
// and an interval after a rate of 0 or less is not counted. If the rate goes from 30 to 60 as a
// frame shows 40 ms after the last, the interval falls under 30 and is not missed.
void FrameRecorder::NoteShown(int frameRate) {
  if (!recording) return;
  Recording& r = *recording;
  const Clock::time_point now = Clock::now();
  if (r.lastShown && r.lastShownRate > 0) {
    const double seconds = std::chrono::duration<double>(now - *r.lastShown).count();
    Shown& shown = r.summary.shown[r.lastShownRate];
    ++shown.intervals;
    shown.totalSeconds += seconds;
    shown.longestSeconds = std::max(shown.longestSeconds, seconds);
    if (seconds > 1. / r.lastShownRate + halfARefreshSeconds) ++shown.missed;
  }
  r.lastShown = now;
  r.lastShownRate = frameRate;
}

void FrameRecorder::BeginFrame() {
  if (!recording) return;
  recording->isInFrame = true;
  recording->frameStart = Clock::now();
  recording->current = {.number = ++recording->frameNumber};
  // A scope that outlasted the last frame never lowers the depth again, so it has to start afresh
  // here.
  recording->depth = 0;
  recording->frameProcessor = ProcessorSeconds();
  recording->frameThread = recording->threadTimes.Now();
}

void FrameRecorder::EndFrame() {
  if (!recording || !recording->isInFrame) return;
  Recording& r = *recording;
  r.isInFrame = false;
  // Read before the bookkeeping below, so that its cost stays out of the frame's time.
  r.current.seconds = SecondsSince(r.frameStart);
  r.current.processorSeconds = ProcessorSeconds() - r.frameProcessor;
  const ThreadTimes::Seconds thread = r.threadTimes.Now();
  r.current.mainThreadSeconds = thread.running - r.frameThread.running;
  r.current.waitingSeconds = thread.waiting - r.frameThread.waiting;
  ++r.summary.frames;
  r.summary.totalSeconds += r.current.seconds;
  if (r.current.waitingSeconds >= heldBackSeconds) ++r.summary.heldBack;
  for (const std::string& what : r.current.noted) r.summary.noted[what].push_back(r.current.number);
  for (const Stretch& stretch : r.current.stretches) {
    // A detail's time is already within the stretch round it. Other nested stretches count both
    // for themselves and in their outer one, so these sums can exceed the frames' time.
    if (!stretch.isDetail) r.summary.stretchSeconds[stretch.name] += stretch.seconds;
  }
  for (const auto& [what, count] : r.current.counts) r.summary.counts[what] += count;
  if (r.current.seconds > budgetSeconds) {
    ++r.summary.overBudget;
    const std::string cause = CauseOf(r.current);
    ++r.summary.causes[cause];
    const auto known = r.summary.longestOfCause.find(cause);
    if (known == r.summary.longestOfCause.end() || known->second.seconds < r.current.seconds)
      r.summary.longestOfCause[cause] = r.current;
    // Only frames over the budget compete here, and a copy goes in, as the frame is still needed
    // below.
    Keep(r.summary.busiest, r.current, &Frame::mainThreadSeconds, r.longestKept);
  }
  // Every frame competes here, fast ones too. It comes last because it moves the current frame
  // away; BeginFrame sets a new one.
  Keep(r.summary.longest, std::move(r.current), &Frame::seconds, r.longestKept);
}

FrameRecorder::Scope::Scope(std::string_view name) : Scope(name, false) {}

FrameRecorder::Scope::Scope(std::string_view name, bool isDetail) {
  if (!recording || !recording->isInFrame) return;
  Recording& r = *recording;
  // Both are set only within a frame; the destructor uses them to find the stretch again. An
  // index, since a later scope's push may move the vector's elements.
  frame = r.current.number;
  index = int(r.current.stretches.size());
  // The outermost gets depth 0. The seconds stay 0 if the scope is still open when its frame ends.
  r.current.stretches.push_back({std::string(name), r.depth++, 0, isDetail});
  start = Clock::now().time_since_epoch().count();
}

// A scope that outlasts its frame, as a coroutine's may, is not counted.
FrameRecorder::Scope::~Scope() {
  // Without the number's test, a scope from frame 7 that ends in frame 8 would write its time into
  // one of frame 8's stretches.
  if (index < 0 || !recording || !recording->isInFrame || recording->current.number != frame) return;
  Recording& r = *recording;
  r.current.stretches[index].seconds = SecondsSince(Clock::time_point(Clock::duration(start)));
  --r.depth;
}

}  // namespace engine
