#pragma once

#include "engine/scene/Component.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

// Knows whether the crash-reporting service can be used. This edition starts none.
class FirebaseInit : public engine::Component {
 public:
  // For whoever connects a service, when it reports how its start went.
  void OnServiceStarted(bool succeeded);

  bool IsReady() const { return isReady; }
  bool IsCrashlyticsReady() const { return isCrashlyticsReady; }

 private:
  engine::Routine AllowReports();

  engine::Inject<NimbCore::NimbManager> nimbManager;

  bool isReady = false;
  bool isCrashlyticsReady = false;
};

}  // namespace quimbrell
