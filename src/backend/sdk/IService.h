#pragma once

namespace NimbCore {

// Something that takes a while to start, and that others wait for.
struct IService {
  virtual ~IService() = default;
  virtual bool IsReady() const = 0;
};

struct IManager {
  virtual ~IManager() = default;
  virtual void Save() = 0;
};

}  // namespace NimbCore
