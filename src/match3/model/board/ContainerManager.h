#pragma once

#include <unordered_map>

#include "engine/content/Template.h"
#include "match3/model/board/SquareModel.h"

namespace Match3 {

class ContainerController;

// Keeps the view of every container. Whoever removes a piece detaches its container at once, so that the
// square can be refilled, and destroys its views by the returned guid when their animation ends.
class ContainerManager : public engine::Component {
 public:
  static inline engine::Ref<ContainerManager> Instance;

  void Fields(engine::Archive& a) override;

  // Each makes only what the square does not have yet.
  void CreateContainerModel(SquareModel* square);
  void CreateContainerObjFromModel(SquareModel* square);
  void CreateContainer(SquareModel* square);

  // Empty when there is no square, no container or no view.
  engine::Ref<ContainerController> GetContainerController(const SquareModel* square) const;
  engine::Ref<ContainerController> GetContainerController(SquarePosition position) const;
  bool HasContainerAt(SquarePosition position) const;
  engine::Ref<engine::Node> GetContainerObject(const SquareModel* square) const;
  engine::Ref<engine::Node> GetContainerContentRoot(const SquareModel* square) const;

  // The container's guid, or IdGenerator::Undefined when there was none. The model keeps its content.
  int RemoveContainerAt(SquareModel* square);
  void DestroyContainerOf(int guid);

  // These two exchange the containers at once. For Swap, the caller holds the locks.
  void Swap(SquarePosition from, SquarePosition to, engine::Action<> onComplete);
  void UndoSwap(SquarePosition from, SquarePosition to, engine::Action<> onComplete);
  // These two only animate.
  void SwapCombo(SquarePosition from, SquarePosition to, engine::Action<> onComplete);
  void SwapUnavailable(SquarePosition from, SquarePosition to, engine::Action<> onComplete);

  void Clear();

 private:
  using Views = std::unordered_map<int, engine::Ref<ContainerController>>;  // by guid

  void OnAwake() override { Instance = this; }

  std::shared_ptr<engine::Template> containerTemplate;
  engine::Ref<engine::Node> containersRoot;
  Views containers;
  Views pendingRemovals;  // detached, and still animating
};

}  // namespace Match3
