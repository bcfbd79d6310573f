#pragma once

namespace quimbrell {

// The player's level, for code that must not depend on whoever keeps it.
class ILevelGetter {
 public:
  virtual ~ILevelGetter() = default;
  virtual int GetLevel() const = 0;
};

class DefaultLevelGetter : public ILevelGetter {
 public:
  int GetLevel() const override { return 0; }
};

}  // namespace quimbrell
