#pragma once

#include "tests/drive/Session.h"
#include "tools/autoplay/AutoPlayManager.h"

// Playing the board of a session's game.
namespace drive {

bool HasBoard();

// The middle of a square of the level being played, in pixels from the bottom left.
engine::Vec2 ScreenCentreOfSquare(int col, int row);

// Runs until the player could have moved, with nothing animating, for two seconds on end.
// False if the level ends first. Throws when neither happens.
bool AwaitRest(Session& session);

// Lets the agent play at its own pace until the level is won or out of moves. Throws when it gets nowhere.
void Autoplay(Session& session, Match3::AgentType agent);

// Throws, telling what holds the board up.
[[noreturn]] void ThrowStall(std::string_view what);

}  // namespace drive
