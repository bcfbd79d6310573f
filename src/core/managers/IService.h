#pragma once

namespace NimbCore {

// Something that takes a while to become usable.
class IService {
 public:
  virtual ~IService() = default;
  virtual bool IsReady() const = 0;
};

// Something that keeps state worth saving.
class IManager {
 public:
  virtual ~IManager() = default;
  virtual void Save() = 0;
};

}  // namespace NimbCore
