/*
 * Declares the popups for a paid and a failed purchase, both opened with the same kind of request.
 * Fields binds their parts under fixed names, and OnStart then fills them from that request.
 */
#pragma once

#include "backend/api/model/PaymentRecords.h"
#include "core/popups/BasePopup.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class Image;
}  // namespace engine

namespace quimbrell {

class LocalizedLabelUI;

// Both popups' data types are aliases of this one, so a field added here reaches both.
struct PaymentPopupData : PopupData {
  Core::Model::Package Package;
  bool IsSupport = false;
};

using PaymentSuccessPopupData = PaymentPopupData;
using PaymentFailPopupData = PaymentPopupData;

class PaymentSuccessPopup : public PopupOf<PaymentSuccessPopupData> {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Ref<engine::Button> OkButton;
  engine::Ref<engine::Image> PackageImage;
};

// A tap anywhere closes it.
class PaymentFailPopup : public PopupOf<PaymentFailPopupData>, public engine::PressHandler {
 public:
  void Fields(engine::Archive& a) override;
  void OnPointerClick(const engine::PointerEvent&) override { Close(); }

 private:
  void OnStart() override;

  engine::Ref<LocalizedLabelUI> Message;
};

}  // namespace quimbrell
