#pragma once

#include <string_view>

#include "engine/base/Enum.h"
#include "engine/signals/Event.h"

namespace engine {

// How far loading in the background may go at the cost of the frames.
ENGINE_ENUM(ThreadPriority, Low, BelowNormal, Normal, High);

// The process as the operating system sees it. The window, or a test, reports what happens to it.
class Application {
 public:
  static std::string_view Version();

  // Components hear of these through their callbacks, and then the events below fire.
  // Only changes are passed on, so pause and resume come in pairs.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);
  static void ReportLowMemory();
  static bool IsPaused();

  // Asks whoever runs the loop to Close after this frame.
  static void Quit();
  static bool IsQuitting();
  // What closing the window does: pause, the quit callbacks, then Loop::Shutdown.
  static void Close();

  static Event<bool>& PauseChanged();
  static Event<>& LowMemory();

  // High while nothing that the player plays is on screen: at the start, and while a curtain covers a switch.
  // Then work that can wait reaches further into each frame (FrameSlice), and more loading jobs run at once
  // (LoadingJob). Normal until it is set.
  static void SetBackgroundLoadingPriority(ThreadPriority priority);
  static ThreadPriority BackgroundLoadingPriority();

  // False while the start loads under its title, whose frames the player only watches and whose steps wait
  // for frames: a window then begins each frame as soon as the last has ended, rather than at the next tick
  // of its rate, for a few seconds at most. A stepped clock's frames are the same either way. True until it
  // is set.
  static void SetFramesPaced(bool paced);
  static bool AreFramesPaced();
};

// Held by a thread that loads in the background, on it, while one job of it runs: a decode of pictures or
// sounds ahead, a parse ahead, a read of bundles. Its thread runs below the main thread from its first job
// on, so that it takes a core that the frame's own work, the renderer's threads with it, leaves free; and
// only as many jobs run at once as the background loading priority lets, the others waiting for their turn,
// which comes in the order asked. A thread that holds one already takes another without waiting.
class LoadingJob {
 public:
  LoadingJob();
  // For a read of the packed files that a build waits frames for, which waits for the disk rather than for a
  // core: it begins at once, beside the jobs that run and before those that wait for their turn, whatever the
  // priority lets. In its turn among them it waited behind the decodes of the pictures that the build had
  // built, work that no frame waits for, and the build behind the curtain waited with it.
  struct WaitedFor {};
  explicit LoadingJob(WaitedFor);
  ~LoadingJob();
  LoadingJob(const LoadingJob&) = delete;
  LoadingJob& operator=(const LoadingJob&) = delete;

  // Held by the main thread while it waits for what a loading job makes: every job goes then, whatever the
  // priority lets, so that the one waited for is not kept waiting for the others.
  class Awaited {
   public:
    Awaited();
    ~Awaited();
    Awaited(const Awaited&) = delete;
    Awaited& operator=(const Awaited&) = delete;
  };

  static int LimitAt(ThreadPriority priority);
  // Those that run now.
  static int Running();

 private:
  bool isCounted;
};

}  // namespace engine
