#pragma once

// The loop's side of routines.
namespace engine::scheduler {

enum class Moment { FixedStep, Update, EndOfFrame };

void Resume(Moment moment);
void StopAll();

}  // namespace engine::scheduler
