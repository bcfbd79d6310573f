/*
 * Raises a stored counter by one when the component is created and saves it at once, so a later
 * crash cannot lose the count.
 */
#include "liveops/sessions/SessionCounter.h"

#include "engine/Engine.h"
#include "engine/storage/Preferences.h"

namespace quimbrell {

using engine::Preferences;

ENGINE_COMPONENT(SessionCounter);

void SessionCounter::OnCreate() {
  const int index = Preferences::GetInt(SessionIndexKey) + 1;
  Preferences::SetInt(SessionIndexKey, index);
  Preferences::Save();
  engine::Log::Info(fmt::format("SessionCounter: {}", index));
  instance = this;
}

void SessionCounter::OnDestroy() {
  // Leaves the pointer alone if a newer instance has taken it.
  if (instance == this) instance = nullptr;
}

int SessionCounter::CurrentSessionIndex() { return Preferences::GetInt(SessionIndexKey); }

}  // namespace quimbrell
