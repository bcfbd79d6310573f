#pragma once

#include <string>

#include "engine/routines/Routine.h"

namespace quimbrell {

// Work to be done once for a player. The save keeps which have run.
class OneTimeActionBase {
 public:
  virtual ~OneTimeActionBase() = default;
  virtual engine::Routine ActionRoutine(std::string parameters) = 0;
};

class OneTimeActionExample : public OneTimeActionBase {
 public:
  engine::Routine ActionRoutine(std::string parameters) override;
};

}  // namespace quimbrell
