#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

// Counts the starts of the game on this device. The project's container makes it once a start.
class SessionCounter : public engine::Component {
 public:
  static constexpr char SessionIndexKey[] = "SessionIndexKey";

  static int CurrentSessionIndex();  // this start's number; 0 before the first
  static SessionCounter* Instance() { return instance; }

 private:
  void OnCreate() override;
  void OnDestroy() override;

  static inline SessionCounter* instance = nullptr;
};

}  // namespace quimbrell
