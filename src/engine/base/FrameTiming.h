#pragma once

namespace engine {

// On the stepped clock, Time::Realtime also counts the wall time since the frame began, as a real frame
// would, so that work done in slices of a frame is cut as it would be in a player's window: for timing
// frames. Off until set; the real clock always counts it.
void CountWallTimeInFrames(bool counts);

}  // namespace engine
