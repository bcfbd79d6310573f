#pragma once

#include <initializer_list>
#include <vector>

#include "engine/records/Archive.h"

namespace engine {

ENGINE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
            InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
            InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack,
            InOutBack, InBounce, OutBounce, InOutBounce, Step);

// 0 at t = 0 and 1 at t = 1. Step stays at 0 until then.
float Evaluate(Ease ease, float t);

// A smooth line through keys. Authored as "time:value ...", where a key may add ":slope" or ":in:out",
// and the word PingPong or Loop says what lies beyond the ends.
class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inSlope = 0;
    float outSlope = 0;
    bool isSmooth = false;  // its slopes follow from its neighbours
  };
  ENGINE_NESTED_ENUM(Wrap, Clamp, Loop, PingPong);

  Curve() = default;
  Curve(std::initializer_list<Vec2> smoothKeys);

  // Keys are kept in order of time; a second key at the same time is ignored.
  void AddKey(float time, float value) { AddKey({time, value, 0, 0, true}); }
  void AddKey(Key key);

  float Evaluate(float time) const;  // 0 without keys
  int KeyCount() const { return static_cast<int>(keys.size()); }
  const Key& operator[](int index) const { return keys.at(index); }

  Wrap before = Wrap::Clamp;
  Wrap after = Wrap::Clamp;

 private:
  void Smooth(int index);

  std::vector<Key> keys;
};

ENGINE_DECLARE_CODEC(Curve);

// Cubic Bezier segments between points. The points may be moved at any time, also while it is walked.
class Spline {
 public:
  struct Point {
    void Fields(Archive& a);

    Vec3 position{0};
    Vec3 in{0};   // the handles, relative to the position
    Vec3 out{0};  //
  };

  void Fields(Archive& a) { a("points", points); }

  // t runs from 0 to 1 over the whole spline, each segment taking an equal share.
  Vec3 PointAt(float t) const;
  float Length() const;
  // The t that lies that much further along the line; 1 at the end.
  float Advance(float t, float distance) const;

  std::vector<Point> points;
};

}  // namespace engine
