#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Enum.h"
#include "engine/records/Archive.h"
#include "host/Service.h"

namespace host {

ENGINE_ENUM(Reachability, NotReachable, CarrierData, LocalNetwork);

// What does not change while the game runs.
struct DeviceFacts {
  std::string model;
  std::string name;
  std::string type;    // "Handheld" or "Desktop"
  std::string locale;  // "zh_CN"
  bool isApplePhone = false;

  std::string systemName;       // "Linux"
  std::string systemVersion;    // "6.1.0"
  std::string systemBuild;      //
  std::string operatingSystem;  // for people to read: "Android OS 10 / API-29"
  int apiLevel = 0;             // Android's; 0 anywhere else

  int memoryMegabytes = 0;
  std::string processorType;
  int processorCount = 0;
  int processorMegahertz = 0;
};

struct Installation {
  int buildNumber = 0;
  std::int64_t installDate = 0;  // Unix seconds
  std::int64_t updateDate = 0;
};

struct Display {
  int width = 0;  // pixels
  int height = 0;
  float dotsPerInch = 0;
};

struct GraphicsFacts {
  std::string name;
  std::string version;
  int memoryMegabytes = 0;
  int maxTextureSize = 0;
  int shaderLevel = 0;
  int stencilBits = 0;
  bool isMultiThreaded = false;
  bool hasComputeShaders = false;
  bool has3DTextures = false;
  bool hasShadows = false;
  std::string nonPowerOfTwoSupport;
  engine::OrderedMap<std::string, bool> renderTargetFormats;
  engine::OrderedMap<std::string, bool> textureFormats;
};

// Of this process.
struct MemoryUse {
  std::int64_t allocatedBytes = 0;
  std::int64_t reservedBytes = 0;
};

// The machine that the game runs on.
class Device : public Service<Device> {
 public:
  static std::unique_ptr<Device> MakeDesktopForm();

  virtual const DeviceFacts& Facts() = 0;
  virtual Installation GetInstallation() = 0;
  virtual Display GetDisplay() = 0;
  virtual GraphicsFacts GetGraphics() = 0;
  virtual Reachability GetReachability() = 0;
  virtual MemoryUse GetMemoryUse() = 0;

  // Off: the screen sleeps as the system's settings say.
  virtual void KeepScreenAwake(bool awake) = 0;

  // The same at every start, even when the preferences are lost.
  virtual std::string UniqueIdentifier() = 0;
  // Answers in a later frame. The error is empty on success.
  virtual void RequestAdvertisingIdentifier(
      engine::Owner owner, engine::Action<std::string /*id*/, std::string /*error*/> answer) = 0;

  // Asks the system to end the process after a while in the background. False when it will not.
  virtual bool ScheduleTermination(int milliseconds) = 0;
  virtual bool CancelTermination() = 0;
};

}  // namespace host
