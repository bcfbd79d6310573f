#pragma once

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace quimbrell {

class BadgeManager;

// A dot that shows while any of its markers is there.
class MultipleBadge : public engine::Component {
 public:
  void Fields(engine::Archive& a) override { a("BadgeNames", BadgeNames); }

 protected:
  virtual std::vector<std::string> Markers() const { return BadgeNames; }

 private:
  void OnStart() override;
  void Refresh();

  engine::Inject<BadgeManager> badgeManager;
  engine::Inject<engine::SignalBus> signalBus;
  std::vector<std::string> BadgeNames;
};

// A dot for one marker.
class Badge : public MultipleBadge {
 public:
  void Fields(engine::Archive& a) override { a("BadgeName", BadgeName); }
  const std::string& GetBadgeName() const { return BadgeName; }

 private:
  std::vector<std::string> Markers() const override { return {BadgeName}; }

  std::string BadgeName;
};

}  // namespace quimbrell
