#pragma once

#include "engine/scene/Component.h"
#include "engine/signals/Event.h"

namespace engine {
struct Sprite;
}

namespace quimbrell {

ENGINE_ENUM(DropFloatTerminalType, Coin, Star, Level, Life);

// Marks the counter that icons of its type fly to. Of two of one type the first counts.
class DropFloatTerminal : public engine::Component {
 public:
  void Fields(engine::Archive& a) override { a("Type", Type); }

 private:
  void OnStart() override;

  DropFloatTerminalType Type = DropFloatTerminalType::Coin;
};

// Flies an icon along a bow, to or from a counter. The callback gets the icon, which is the caller's to
// destroy.
class DropFloatController {
 public:
  using NodeRef = engine::Ref<engine::Node>;

  // Either end of a flight.
  struct Place {
    Place(NodeRef node) : node(node) {}
    Place(DropFloatTerminalType type);  // throws when there is no such terminal

    NodeRef node;
  };

  static constexpr float DEFAULT_DURATION = 0.5f;

  static void Play(Place start, Place end, NodeRef flown, float duration = DEFAULT_DURATION,
                   engine::Action<NodeRef> callback = {});
  static void Play(Place start, Place end, std::shared_ptr<engine::Sprite> sprite,
                   float duration = DEFAULT_DURATION, engine::Action<NodeRef> callback = {});
  static NodeRef GetDefaultObject(std::shared_ptr<engine::Sprite> sprite, Place start);

  static inline std::map<DropFloatTerminalType, engine::Ref<DropFloatTerminal>> Terminals;
};

}  // namespace quimbrell
