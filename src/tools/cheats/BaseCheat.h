#pragma once

#include "engine/base/Lifetime.h"
#include "engine/base/Type.h"
#include "tools/cheats/CheatArguments.h"

namespace quimbrell {

// One command of the cheat menu. Its collaborators are Inject members, looked up in the scene that is active
// when it is used.
class BaseCheat {
 public:
  virtual ~BaseCheat() = default;

  // Acts with the current values. Many act only through their buttons and leave this empty.
  virtual void ApplyCheat() = 0;
  // Declares the arguments, or refreshes their values, each time the command is chosen.
  virtual void Prepare() = 0;
  // The class name without "Cheat".
  virtual std::string GetCheatName() const;
  virtual std::string_view ClassName() const = 0;

  CheatArgumentDictionary argumentDictionary;

 protected:
  engine::Lifetime lifetime;  // owns the command's subscriptions and routines
};

// The base of a command: gives it its class name.
template <class Derived>
class Cheat : public BaseCheat {
 public:
  std::string_view ClassName() const override {
    const std::string_view name = engine::TypeName<Derived>();
    const std::size_t scope = name.rfind("::");
    return scope == std::string_view::npos ? name : name.substr(scope + 2);
  }
};

// The explicit table of commands, in no order: CheatManager sorts them by class name.
std::vector<std::unique_ptr<BaseCheat>> CreateAllCheats();

}  // namespace quimbrell
