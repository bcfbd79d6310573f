#include "app/installers/JoxInstaller.h"

#include "data/timers/TimeManager.h"

namespace quimbrell {

void JoxInstaller::Install(engine::Container& container) { container.Bind<TimeManager>(); }

}  // namespace quimbrell
