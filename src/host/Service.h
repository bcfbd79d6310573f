#pragma once

#include <memory>

#include "engine/Loop.h"

namespace host {

// Access to one of the things that a phone would supply. It is the desktop form, made on first use by
// Interface::MakeDesktopForm, unless another was put in its place. Either lasts until the engine shuts down.
template <class Interface>
class Service {
 public:
  virtual ~Service() = default;

  static Interface& Get() { return current ? *current : Keep(Interface::MakeDesktopForm()); }

  template <class Form, class... Args>
  static Form& Use(Args&&... args) {
    return Keep(std::make_unique<Form>(std::forward<Args>(args)...));
  }

 protected:
  engine::Lifetime lifetime;

 private:
  template <class Form>
  static Form& Keep(std::unique_ptr<Form> form) {
    Form& kept = *form;
    engine::Loop::On(engine::Phase::Shutdown).Subscribe(kept.lifetime, [] { current.reset(); });
    current = std::move(form);
    return kept;
  }

  static inline std::unique_ptr<Interface> current;
};

}  // namespace host
