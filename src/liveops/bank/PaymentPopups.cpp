#include "liveops/bank/PaymentPopups.h"

#include "backend/sdk/payment/PackageExtension.h"
#include "core/localization/LocalizedLabelUI.h"
#include "engine/Engine.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

ENGINE_COMPONENT(PaymentSuccessPopup);
ENGINE_COMPONENT(PaymentFailPopup);

void PaymentSuccessPopup::Fields(engine::Archive& a) {
  a("OkButton", OkButton);
  a("PackageImage", PackageImage);
}

void PaymentSuccessPopup::OnStart() {
  OnTap(OkButton, &PaymentSuccessPopup::Close);
  const std::string spriteName = NimbCore::PackageExtension::GetAppData(Request().Package).SpriteName;
  const auto icons = engine::Assets::Load<engine::SpriteAtlas>("Atlases/BankPackageIcons");
  if (const auto sprite = icons->GetSprite(spriteName)) PackageImage->SetSprite(sprite);
}

void PaymentFailPopup::Fields(engine::Archive& a) { a("Message", Message); }

void PaymentFailPopup::OnStart() {
  Message->SetLocalizationTextKey(Request().IsSupport ? "ui.popup.paymentfail.text"
                                                      : "ui.popup.supportpaymentfail.text");
}

}  // namespace quimbrell
