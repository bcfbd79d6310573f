#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace quimbrell {

class Character;

// A named point of the café: its node's position and rotation are the point. Characters walk, sit and stand
// at locators, and cutscenes address them by area and name.
class MapLocator : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // The debug label and the marker, each when present.
  void Show();
  void Hide();
  // Removes the authoring helpers (label, marker, collider) for good.
  void Trim();
  // For a locator that came without them: the label and marker of the authoring tools.
  bool HasHelpers() const { return _label || _marker; }
  void SetHelpers(engine::Ref<engine::Node> label, engine::Ref<engine::Renderer> marker);

 protected:
  engine::Ref<engine::Node> _label;       // a text shown while authoring
  engine::Ref<engine::Renderer> _marker;  // a small mark at the point
};

// A point that one character at a time may hold.
class ReservableMapLocator : public MapLocator {
 public:
  // Refused, with an error naming the holder, while another holds it.
  void Reserve(engine::Ref<Character> character);
  // Refused, with an error, unless the character holds it.
  void Relase(engine::Ref<Character> character);
  bool IsReserved() const { return _reserved; }
  engine::Ref<Character> GetCharacter() const { return _character; }

 private:
  bool _reserved = false;
  engine::Ref<Character> _character;
};

// A walk target at an item that offers neither seat nor standing spot.
class IdleWalkMapLocator : public ReservableMapLocator {};
// Where a character walks before it sits.
class ItemPreSitMapLocator : public ReservableMapLocator {};
// The seat: a sitter is placed at its position, with its rotation.
class ItemSitMapLocator : public ReservableMapLocator {};
// Where a character stands at an item.
class ItemStandMapLocator : public ReservableMapLocator {};

}  // namespace quimbrell
