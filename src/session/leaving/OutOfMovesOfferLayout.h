#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Image;
class Label;
struct Sprite;
}  // namespace engine

namespace Match3 {
struct OutOfMovesOfferInfo;
}  // namespace Match3

namespace quimbrell {

// One kind of power-up that comes with an offer.
class OutOfMovesOfferBoosterItem : public engine::Component {
 public:
  ENGINE_NESTED_ENUM(Kind, Plane, Firework, Bomb, Rainbow);  // in the order they are shown

  void Fields(engine::Archive& a) override;
  void Set(Kind kind, int amount);

 private:
  engine::Ref<engine::Label> amountText;
  engine::Ref<engine::Image> icon;
  std::array<std::shared_ptr<engine::Sprite>, 4> sprites;  // by Kind
};

// An offer's moves, and places for a fixed number of power-ups.
class OutOfMovesOfferLayout : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetOffer(const Match3::OutOfMovesOfferInfo& offer);

 private:
  engine::Ref<engine::Label> movesText;
  std::vector<engine::Ref<OutOfMovesOfferBoosterItem>> boosterItems;
};

// Shows the layout that has room for an offer. There is none for all four power-ups.
class OutOfMovesOfferLayoutsController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetOffer(const Match3::OutOfMovesOfferInfo& offer);

 private:
  std::array<engine::Ref<OutOfMovesOfferLayout>, 4> layouts;  // by their number of places
};

}  // namespace quimbrell
