#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Times every frame on the wall clock, and within it the stretches that ran, so that a long run can name its
// longest frames and what took their time. It is off until started, and then costs two clock reads a stretch.
class FrameRecorder {
 public:
  struct Stretch {
    std::string name;
    int depth = 0;  // within how many others it ran
    double seconds = 0;
  };
  struct Frame {
    int number = 0;  // of Loop::Step calls since the start
    double seconds = 0;
    std::vector<Stretch> stretches;  // in the order they began
  };
  struct Summary {
    int frames = 0;
    int overBudget = 0;  // over 16.7 ms, the length of a frame at 60 a second
    double totalSeconds = 0;
    std::vector<Frame> longest;  // the longest first
  };

  // Forgets what was recorded and keeps the given number of longest frames from here on.
  static void Start(int longestKept = 20);
  static void Stop();
  static bool IsRecording();
  static Summary Take();  // and starts again
  static std::string Describe(const Summary& summary);

  // Names what runs from here to the end of the scope. It adds to the time of any stretch around it.
  class Scope {
   public:
    explicit Scope(std::string_view name);
    Scope(const Scope&) = delete;
    ~Scope();

   private:
    int frame = 0;
    int index = -1;
    long long start = 0;  // on the steady clock
  };

 private:
  friend class Loop;
  static void BeginFrame();
  static void EndFrame();
};

}  // namespace engine
