#pragma once

#include "host/Device.h"

namespace host {

// Facts come from the machine. Each profile counts as a device of its own.
class DesktopDevice : public Device {
 public:
  DesktopDevice();

  const DeviceFacts& Facts() override { return facts; }
  Installation GetInstallation() override;
  Display GetDisplay() override;
  GraphicsFacts GetGraphics() override;
  MemoryUse GetMemoryUse() override;
  void KeepScreenAwake(bool awake) override;
  // The local backend is always within reach, so loopback counts as a network.
  Reachability GetReachability() override { return Reachability::LocalNetwork; }

  std::string UniqueIdentifier() override { return GetIdentity().id; }
  void RequestAdvertisingIdentifier(engine::Owner owner,
                                    engine::Action<std::string, std::string> answer) override;

  bool ScheduleTermination(int) override { return false; }
  bool CancelTermination() override { return false; }

 protected:
  DeviceFacts facts;

 private:
  // What a phone's system would remember, kept in a file of the profile.
  struct Identity {
    void Fields(engine::Archive& a);

    std::string id;
    std::string version;
    std::int64_t installDate = 0;
    std::int64_t updateDate = 0;
  };

  const Identity& GetIdentity();

  Identity identity;
};

}  // namespace host
