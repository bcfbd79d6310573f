#include "tests/drive/Session.h"

namespace drive {

void LaunchGame(Session& session) {
  // TODO(app): load the first scene.
}

}  // namespace drive
