#pragma once

namespace quimbrell {

// A condition that must hold before a service may start.
class IDependency {
 public:
  virtual ~IDependency() = default;
  virtual bool IsSatisfied() const = 0;
};

}  // namespace quimbrell
