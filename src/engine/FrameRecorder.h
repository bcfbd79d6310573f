#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Times every frame on the wall clock, and within it the stretches that ran, so that a long run can name its
// longest frames and what took their time; and, apart from that, the time from one frame shown to the next,
// which is what a player sees, the wait for the next frame included. It is off until started, and then costs
// two clock reads a stretch.
class FrameRecorder {
 public:
  struct Stretch {
    std::string name;
    int depth = 0;  // within how many others it ran
    double seconds = 0;
    bool isDetail = false;  // what the stretch round it was busy with, which is its cause
  };
  struct Frame {
    int number = 0;  // of Loop::Step calls since the start
    double seconds = 0;
    std::vector<Stretch> stretches;  // in the order they began
    std::vector<std::string> noted;
    // How much the frame drew (quads, calls, pixels), in the order first counted.
    std::vector<std::pair<std::string, long long>> counts;
    // What the process's threads ran in it, all of them, and how long the main thread stood ready while
    // others held its cores: a frame much longer than the work it did and waited for was held back from
    // outside.
    double processorSeconds = 0;
    double mainThreadSeconds = 0;  // of that, what the main thread ran: the game's own work in the frame
    double waitingSeconds = 0;
  };
  // The times from one frame shown to the next, at one frame rate.
  struct Shown {
    int intervals = 0;
    // Longer than the rate's interval by more than half a refresh of a display at 60 a second, so that the
    // display showed a frame again.
    int missed = 0;
    double totalSeconds = 0;
    double longestSeconds = 0;
  };
  struct Summary {
    int frames = 0;
    int overBudget = 0;  // over 16.7 ms, the length of a frame at 60 a second
    // Whose main thread stood ready for 1 ms or more while others held its cores.
    int heldBack = 0;
    double totalSeconds = 0;
    std::vector<Frame> longest;  // the longest first
    // Of the frames over budget, as many as the longest, those whose main thread ran the most, the most
    // first: on a loaded machine the longest on the wall clock are often those that waited on others'
    // threads.
    std::vector<Frame> busiest;
    // The frames over budget by their cause: the stretch that took the most of the frame's time, not counting
    // what ran within it.
    std::map<std::string, int> causes;
    std::map<std::string, Frame> longestOfCause;    // of the frames over budget, each cause's longest
    std::map<std::string, std::vector<int>> noted;  // the numbers of the frames that noted each thing
    std::map<std::string, double> stretchSeconds;   // of all frames, by the stretches' names
    std::map<std::string, long long> counts;        // of all frames, by what was counted
    std::map<int, Shown> shown;  // by the frame rate asked for when the one before was shown
  };

  // Forgets what was recorded and keeps the given number of longest frames from here on.
  static void Start(int longestKept = 20);
  static void Stop();
  static bool IsRecording();
  static Summary Take();  // and starts again
  static std::string Describe(const Summary& summary);
  static std::string CauseOf(const Frame& frame);
  // Counts this frame among those in which that happened.
  static void Note(std::string_view what);
  // Adds to how many of that the frame drew.
  static void Count(std::string_view what, long long amount);
  // A frame has just been shown, at that frame rate.
  static void NoteShown(int frameRate);
  // Adds a part's frames to another's, keeping the given number of the longest.
  static void Add(Summary& to, const Summary& part, int longestKept);

  // Names what runs from here to the end of the scope. It adds to the time of any stretch around it.
  class Scope {
   public:
    explicit Scope(std::string_view name);
    // For a name that only tells what the stretch round it works on (an area's or a picture's), whose time
    // counts as that stretch's own.
    Scope(std::string_view name, bool isDetail);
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
