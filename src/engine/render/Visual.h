#pragma once

#include "engine/render/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

class Camera;
class DrawList;
class Painter;

ENGINE_ENUM(Look, Normal, Additive, Grey);
// Whether something shows only inside, or only outside, the sprite masks.
ENGINE_ENUM(Masking, None, Inside, Outside);

// Things are drawn by layer (in the camera's order), then by order, then from far to near.
struct Sorting {
  void Fields(Archive& a);

  std::string layer;  // "sortingLayer" in content
  int order = 0;
};

// What a node hands down to its descendants while a frame is put together.
struct Brush {
  enum class Space { World, CameraCanvas, Overlay };

  Mat4 WorldToScreen() const;

  Mat4 toWorld{1};
  Space space = Space::World;
  const Camera* camera = nullptr;  // a canvas's own
  int group = -1;                  // in the draw list
  std::optional<Rect> clip;        // on the screen
  float alpha = 1;
  bool grey = false;
  bool touchable = true;
};

// A component that has a part in what is seen and touched. Visuals are only asked when a frame is drawn or
// the pointer is used, so they cost a run without drawing nothing.
class Visual : public Component {
 public:
  Visual() : Component(Drawn{}) {}

  // Whether its node and all below are left out. Asked of disabled visuals too.
  virtual bool HidesNode() const { return false; }
  // Changes how its node and the descendants are drawn.
  virtual void Style(Brush& brush, DrawList& list) {}
  // Takes a place in the list, to be drawn or touched there.
  virtual void Enlist(const Brush& brush, DrawList& list) {}
  virtual void Draw(Painter& painter) {}
  virtual bool TakesTouchAt(Vec2 localPoint) const { return false; }
};

// A visual with a colour: the base of sprites, particles, images and labels.
class Drawable : public Visual {
 public:
  void Fields(Archive& a) override;

  Color color;  // "tint" in content
  Look look = Look::Normal;
  Masking masking = Masking::None;
};

// Something drawn in the world. Under a canvas it is drawn in the canvas's own order, unless it names a
// sorting layer and a camera draws the canvas.
class Renderer : public Drawable {
 public:
  void Fields(Archive& a) override;
  void Enlist(const Brush& brush, DrawList& list) override;

  Sorting sorting;
};

// Sorts the renderers on and below its node among themselves, and all of them as one against the rest.
class SortingGroup : public Visual {
 public:
  void Fields(Archive& a) override { sorting.Fields(a); }
  void Style(Brush& brush, DrawList& list) override;

  Sorting sorting;
};

}  // namespace engine
