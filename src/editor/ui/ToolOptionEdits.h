#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Component.h"

namespace engine {
class InputField;
}  // namespace engine

namespace Match3Editor {

struct PaletteEntry;
struct ToolData;

// The spawn limits of the chosen tool's piece: an obstacle's when it has one, else a drop's. Hidden for a
// tool without either.
class LimitArea : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetToolButton(PaletteEntry* button);
  void SaveData();

 private:
  void OnAwake() override;

  engine::Ref<engine::InputField> LevelLimit;
  engine::Ref<engine::InputField> BoardLimit;
  engine::Ref<engine::InputField> ImmediateProbability;
  PaletteEntry* toolButton = nullptr;
  bool doNotSave = false;  // while the area fills its own fields
};

// A field that sets an option of one palette tool, which painting then copies. Shown while that tool is
// chosen.
class ToolOptionEdit : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  virtual bool IsFor(const ToolData& tool) const = 0;
  // The field shows the option as the tool has it now.
  void Show();

 protected:
  virtual int Read(const ToolData& tool) const = 0;
  // What is not a whole number comes as none.
  virtual void Write(std::optional<int> value) = 0;
  // While the tool is chosen, an Alt key with digits held writes the highest of them into the field.
  void TakeAltDigits();
  static void EditEntries(const std::function<bool(const ToolData&)>& which,
                          const std::function<void(ToolData&)>& edit);

  engine::Ref<engine::InputField> InputField;

 private:
  void OnAwake() override;

  bool showing = false;
};

// The cupcakes of a cupcake block; 8 when the field holds no number.
class CupcakeAmountEdit : public ToolOptionEdit {
 public:
  bool IsFor(const ToolData& tool) const override;

 private:
  void OnUpdate() override { TakeAltDigits(); }
  int Read(const ToolData& tool) const override;
  void Write(std::optional<int> value) override;
};

// The normal or the special count of an ice-cream machine.
class IceCreamMachineCountEdit : public ToolOptionEdit {
 public:
  void Fields(engine::Archive& a) override;
  bool IsFor(const ToolData& tool) const override;

 private:
  int Read(const ToolData& tool) const override;
  void Write(std::optional<int> value) override;

  bool NormalIceCream = true;
};

// The index that pairs a portal's entrance with its exit: both tools take it.
class PortalIndexEdit : public ToolOptionEdit {
 public:
  bool IsFor(const ToolData& tool) const override;

 private:
  void OnUpdate() override { TakeAltDigits(); }
  int Read(const ToolData& tool) const override;
  void Write(std::optional<int> value) override;
};

// The width, or with Vertical the height, of a table cloth; 2 when the field holds no number.
class TableClothSizeEdit : public ToolOptionEdit {
 public:
  void Fields(engine::Archive& a) override;
  bool IsFor(const ToolData& tool) const override;

 private:
  int Read(const ToolData& tool) const override;
  void Write(std::optional<int> value) override;

  bool Vertical = false;
};

}  // namespace Match3Editor
