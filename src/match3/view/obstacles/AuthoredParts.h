#pragma once

#include <vector>

#include "engine/render/Visual.h"

namespace Match3 {

// Where a pooled view's parts hang and how they sort, as its template had it. In use, parts are raised,
// taken out and flown about; the next use must not begin with that.
class AuthoredParts {
 public:
  void Record(const engine::Node& root);
  void Restore() const;

 private:
  struct Part {
    engine::Ref<engine::Node> node;
    engine::Ref<engine::Node> parent;
    engine::Vec3 position;
    engine::Vec3 scale;
    engine::Ref<engine::Renderer> renderer;
    int order;
  };

  std::vector<Part> parts;
};

}  // namespace Match3
