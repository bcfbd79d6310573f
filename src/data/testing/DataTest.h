#pragma once

#include "backend/sdk/data/DataSyncer.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}
namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

struct SerializableCommon : CloneableData<SerializableCommon> {
  void Fields(engine::Archive& a) override;

  int coin = 0;
  int diamond = 0;
};

// A developer's check by hand: loads a small record from the backend, changes it and sends it back.
class DataTest : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void IncreaseCoin(int amount) { record->coin += amount; }
  void DecreaseCoin(int amount) { record->coin -= amount; }
  void Persist();

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnApplicationQuit() override;
  engine::Routine Load();

  engine::Inject<NimbCore::NimbManager> nimb;
  engine::Ref<engine::Label> DataText;
  engine::Ref<engine::Label> Sync;  // the value last sent

  std::optional<NimbCore::DataSyncer> CommonDataSyncer;
  std::shared_ptr<SerializableCommon> record = std::make_shared<SerializableCommon>();
  bool isInit = false;
};

}  // namespace quimbrell
