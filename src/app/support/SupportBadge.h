#pragma once

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace engine {
class Label;
}

namespace quimbrell {

class ZendeskManager;

// Shows on a button how many support replies have not been read.
class SupportBadge : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;
  void Refresh();

  engine::Inject<ZendeskManager> zendeskManager;
  engine::Inject<engine::SignalBus> signalBus;

  engine::Ref<engine::Node> NewComment;
  engine::Ref<engine::Label> NewCommentText;
};

}  // namespace quimbrell
