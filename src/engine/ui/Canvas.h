#pragma once

#include "engine/ui/Widget.h"

namespace engine {

class Camera;

// The root of a tree of UI. It covers the screen, scaled so that all of the reference size is in view.
// A canvas inside another only sorts by itself. Disabling one hides what it holds.
class Canvas : public Widget {
 public:
  ENGINE_NESTED_ENUM(Mode, Overlay, Camera, World);

  // The outermost canvas round the node.
  static Ref<Canvas> Of(const Node& node);

  void Fields(Archive& a) override;
  void OnFieldsChanged() override { Fit(); }
  bool HidesNode() const override { return !IsEnabled(); }
  void Style(Brush& brush, DrawList& list) override;

  // Screen pixels for one canvas unit.
  float ScaleFactor() const;
  // The camera that draws it; none for an overlay.
  Ref<Camera> ViewCamera() const;
  // Between the screen and the world positions of this canvas's nodes.
  Mat4 WorldToScreenMatrix() const;
  Vec2 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec2 screen) const;
  // The world position on this canvas that covers a point that the camera shows.
  Vec3 FromCamera(const Camera& other, Vec3 world) const;

  // Overlay: over everything, by order alone; its nodes' world positions are screen pixels.
  // Camera: in front of its camera, sorted among the sprites; its nodes' world positions are the sprites'.
  // World: likewise, but it keeps the place and size that it is given.
  Mode mode = Mode::Overlay;
  Ref<Camera> camera;   // by default, the main one
  float distance = 10;  // from the camera
  Vec2 referenceSize{1920, 1080};
  Sorting sorting;
  bool takesTouches = true;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged(bool keptWorldPose) override;

  bool IsOutermost() const { return Of(*node).Get() == this; }
  void Fit();

  // The pose that covering the screen replaced, for when it is put inside another canvas.
  struct Pose {
    Vec2 anchoredPosition;
    Vec3 scale;
  };
  std::optional<Pose> ownPose;
  Sorting shownSorting;  // an inner canvas that names no layer is on the outermost one's
};

}  // namespace engine
