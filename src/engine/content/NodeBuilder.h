#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Template;

// Makes nodes from compiled markup or from other nodes. They are left held: see Lifecycle::Release.
// A compiled node is {"components": [names], "fields": {element}, "children": [nodes]}, each part optional.
class NodeBuilder {
 public:
  // Told of each node once its fields are read, with the element that they came from.
  using Inspector = Action<Node&, const Json&>;

  // With an inspector, a field that nothing has is an error too.
  static Node& Build(const Template& original, Node* parent, const Inspector& inspector = nullptr);
  static void BuildScene(const Template& content, Scene& scene);
  static Node& Copy(const Node& original, Node* parent);

 private:
  struct Pending {
    Node* node;
    const Json* fields;
  };

  static Node& CreateTree(const Json& tree, Node* parent, Scene* scene, std::vector<Pending>& pending);
  static void ReadFields(const std::vector<Pending>& pending, const Inspector& inspector);
};

}  // namespace engine
