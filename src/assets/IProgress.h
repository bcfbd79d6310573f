/*
 * Common view of work in progress, in which a non-empty error text is what marks failure.
 */
#pragma once

#include <string>

namespace quimbrell {

struct IProgress {
  virtual ~IProgress() = default;
  virtual bool IsBusy() const = 0;
  virtual bool HaveError() const { return !GetError().empty(); }
  virtual std::string GetError() const = 0;
  virtual float GetProgress() const = 0;  // 0 to 1
};

}  // namespace quimbrell
