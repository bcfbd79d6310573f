#pragma once

#include <any>
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "engine/signals/Event.h"

namespace quimbrell {

// The request to show a popup. It has no virtual functions, so that a popup's own request can be a plain
// struct that is filled in by name:
//
//   struct GiftPopupData : PopupData { int Coins = 0; };
//   popups->Show<GiftPopup>({.Coins = 50});
//
// The popup may outlive whoever asked for it: wrap callbacks that capture `this` in engine::Guard.
struct BasePopupData {
  static constexpr int defaultPriority = 100;

  std::string Name;               // of the popup's node; only one popup of a name is open at a time
  std::string PopupTemplateName;  // under "Popups/"
  int QueuePriority = defaultPriority;
  engine::Action<> Callback;  // only called by popups that say so
  std::vector<std::any> Parameters;
};

struct PopupData : BasePopupData {
  PopupData() = default;
  explicit PopupData(const std::string& name, engine::Action<> callback = nullptr)
      : PopupData(name, name, defaultPriority, std::move(callback)) {}
  PopupData(std::string name, std::string templateName, int queuePriority, engine::Action<> callback,
            std::vector<std::any> parameters = {})
      : BasePopupData{std::move(name), std::move(templateName), queuePriority, std::move(callback),
                      std::move(parameters)} {}
};

// Holds a request of any kind. Copies share it.
class PopupRequest {
 public:
  PopupRequest() : PopupRequest(PopupData()) {}
  template <std::derived_from<BasePopupData> D>
  PopupRequest(D data) : holder(std::make_shared<HolderOf<D>>(std::move(data))) {}

  BasePopupData* operator->() const { return As<BasePopupData>(); }
  // Null when it is of another kind.
  template <class D>
  D* As() const {
    return dynamic_cast<D*>(holder.get());
  }

 private:
  struct Holder {
    virtual ~Holder() = default;
  };
  template <class D>
  struct HolderOf : Holder, D {
    explicit HolderOf(D data) : D(std::move(data)) {}
  };

  std::shared_ptr<Holder> holder;
};

}  // namespace quimbrell
