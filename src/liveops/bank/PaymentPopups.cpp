/*
 * Fills in the two popups that end a purchase from the request they were opened with. The success
 * popup may swap its picture for the package's own, while the failure popup picks its text by the
 * support flag.
 */
#include "liveops/bank/PaymentPopups.h"

#include "core/localization/LocalizedLabelUI.h"
#include "data/store/JsonSupport.h"
#include "engine/Engine.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/ui/Ui.h"
#include "liveops/bank/BankPackage.h"

namespace quimbrell {

ENGINE_COMPONENT(PaymentSuccessPopup);
ENGINE_COMPONENT(PaymentFailPopup);

void PaymentSuccessPopup::Fields(engine::Archive& a) {
  a("OkButton", OkButton);
  a("PackageImage", PackageImage);
}

void PaymentSuccessPopup::OnStart() {
  OnTap(OkButton, &PaymentSuccessPopup::Close);
  // The package's own picture, when its data names one that the bank's icons hold; else the template's.
  const std::string& appData = Request().Package.appData.value_or("");
  // Each missing piece from here on ends the search early and leaves the template's picture in
  // place: no data, no sprite name, no atlas, or no such sprite in it.
  if (appData.empty()) return;
  const std::string spriteName = JsonSupport::LoadFromString<BankPackageAppData>(appData).SpriteName;
  if (spriteName.empty()) return;
  const auto icons = engine::Assets::Load<engine::SpriteAtlas>("Atlases/BankPackageIcons");
  // The atlas itself may be null, so it is checked before it is asked for the sprite.
  if (const auto sprite = icons ? icons->GetSprite(spriteName) : nullptr) PackageImage->SetSprite(sprite);
}

void PaymentFailPopup::Fields(engine::Archive& a) { a("Message", Message); }

void PaymentFailPopup::OnStart() {
  Message->SetLocalizationTextKey(Request().IsSupport ? "ui.popup.paymentfail.text"
                                                      : "ui.popup.supportpaymentfail.text");
}

}  // namespace quimbrell
