#include "engine/content/PackedContent.h"
#include "tests/drive/Session.h"

namespace drive {

void LaunchGame(Session& session) {
  engine::PackedContent::MountBuiltIn();
  // TODO(app): start the local backend unless the options name one, and load the first scene.
}

}  // namespace drive
