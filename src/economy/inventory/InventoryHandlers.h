#pragma once

#include "economy/ExchangeData.h"

namespace quimbrell {

// The rules of one kind of holding. `amount` is what is held before the change; in OnProcessed, after it.
class IInventoryHandler {
 public:
  virtual ~IInventoryHandler() = default;

  virtual ExchangeType Type() const = 0;
  virtual DiffConstants GetDiffType(int subType) const = 0;
  virtual void OnProcessed(int amount, const ExchangeData& exchange, int reasonId, int reasonItemId) {}
  virtual bool IsValid(int amount, const ExchangeData& exchange, int reasonId, int reasonItemId) const;
  virtual int Clamp(int amount, const ExchangeData& exchange, int reasonId, int reasonItemId) const = 0;
};

class ScoreInventoryHandler : public IInventoryHandler {
 public:
  ExchangeType Type() const override { return ExchangeType::Score; }
  DiffConstants GetDiffType(int subType) const override;
  int Clamp(int amount, const ExchangeData& exchange, int reasonId, int reasonItemId) const override;
};

class BoosterInventoryHandler : public IInventoryHandler {
 public:
  static constexpr int maxCount = 99;  // of each booster that is chosen before a level

  ExchangeType Type() const override { return ExchangeType::Booster; }
  DiffConstants GetDiffType(int subType) const override { return DiffConstants::Booster; }
  int Clamp(int amount, const ExchangeData& exchange, int reasonId, int reasonItemId) const override;
};

}  // namespace quimbrell
