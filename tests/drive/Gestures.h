#pragma once

#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"

// What a player does and sees, for scripts and for any test on the stepped clock. Input goes through the
// same picking as a finger's. Each gesture runs the frames that it takes, and throws when it cannot be made.
// A name is an active node's name, or "Ancestor/Name" with any number of nodes between the two.
namespace drive {

// One frame, once the requests in flight have been answered.
void Step();

// How long the frames since the last call took, without the waits for requests: on the wall clock, which
// counts waits for the disk too, and in processor time of the main thread. In seconds.
struct FrameTimes {
  struct Times {
    int slow = 0;  // over 4 ms
    double slowest = 0;
    double total = 0;
  };
  int frames = 0;
  Times wall;
  Times processor;
};
FrameTimes TakeFrameTimes();
// Whether frames are timed for TakeFrameTimes, as they are unless a program that never asks turns it off:
// reading the processor clock is a system call, twice a frame.
void TimeFrames(bool times);

// Every match, in the order of the hierarchy.
std::vector<engine::Ref<engine::Node>> FindAll(std::string_view name);
engine::Ref<engine::Node> Find(std::string_view name);  // the first; empty when there is none
engine::Ref<engine::Node> Require(std::string_view name);
// The middle of its rectangle, or else where the main camera shows it.
engine::Vec2 ScreenCenter(const engine::Node& node);

// Of several nodes of that name, the first that a touch reaches. Fails if something else takes the touch.
void Tap(std::string_view name);
bool CanTap(std::string_view name);

// Screen points are pixels from the bottom-left corner.
void TapAt(engine::Vec2 point);
// Taps the middle of that cell of a grid of three columns and two rows over the screen, counted from 1 along
// each row, as the developer menu's secret taps count them.
void TapScreenCell(int cell);
void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 10);
void Wheel(engine::Vec2 point, float notches);
void Type(std::string_view text);
void Strike(engine::Key key);

// That of the first label on or below the node.
std::string TextOf(std::string_view name);
// What a reader trips on in the labels on or below the object, or in every active label when the name is
// empty: a character drawn by no font, or a paragraph that wraps and ends on a line of two wide characters or
// fewer, or of one word. One line for each label, naming it.
std::vector<std::string> Unreadable(std::string_view name);
// The active nodes, indented, with their texts.
std::string Tree();
// Draws the frame into a PNG file.
void Shot(const std::filesystem::path& file);
// Prints a screen point as pixels from the top-left corner; with its look, also the mean colour drawn in the
// 9 by 9 pixels about it, as "X Y R G B", so that a script playing a real window can wait until it shows
// there.
void PrintPoint(engine::Vec2 point, bool withLook);

}  // namespace drive
