/*
 * Shows or hides three HUD buttons from the state of the offer, payment and news managers, and
 * opens the matching popup on a tap. OnStart subscribes to the change signals and then refreshes
 * each button once; later refreshes follow a signal or the taking of an article. A refresh only
 * decides visibility and the countdown, so the Show methods look up their data again at the tap.
 */
#include "liveops/offers/HudOfferButtons.h"

#include "backend/sdk/payment/NimbPaymentManager.h"
#include "backend/sdk/payment/PaymentSignals.h"
#include "core/config/GameConfigurationManager.h"
#include "core/localization/time/SimpleTimeUI.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "liveops/news/NewspaperManager.h"
#include "liveops/news/NewspaperPopup.h"
#include "liveops/offers/SpecialOfferManager.h"
#include "liveops/offers/SpecialOfferPopup.h"
#include "session/MockScoreManager.h"
#include "world/seasons/SeasonManager.h"

namespace quimbrell {

ENGINE_COMPONENT(HudOfferButtons);

void HudOfferButtons::Fields(engine::Archive& a) {
  a("SpecialOfferButton", SpecialOfferButton);
  a("StarterPackButton", StarterPackButton);
  a("NewspaperButton", NewspaperButton);
  a("SpecialOfferCountdownUi", SpecialOfferCountdownUi);
}

// `seasons` may be null, which gives the plain look. In summer "SpecialOfferPopup" becomes
// "SpecialOfferPopupSummer".
std::string HudOfferButtons::PopupName(const SeasonManager* seasons, const std::string& name) {
  return seasons && seasons->ActiveSeason() == SeasonType::Summer ? name + "Summer" : name;
}

void HudOfferButtons::OnStart() {
  const auto guarded = [this](const engine::Ref<engine::Button>& button, void (HudOfferButtons::*show)()) {
    // `button` is needed only while subscribing. The handler keeps `this` and a copy of the member
    // pointer, so it holds no reference to this function's locals.
    button->onClick.Subscribe(this, [this, show] {
      if (!popups->IsAnyPopupOpen()) (this->*show)();
    });
  };
  guarded(SpecialOfferButton, &HudOfferButtons::ShowSpecialOffer);
  guarded(StarterPackButton, &HudOfferButtons::ShowStarterPack);
  NewspaperButton->onClick.Subscribe(this, [this] { ShowNewspaper(); });

  signalBus->Subscribe<SpecialOfferSignal>(this, [this] { RefreshSpecialOfferButton(); });
  signalBus->Subscribe<NimbCore::PaymentSuccessSignal>(this, [this] { RefreshStarterPackButton(); });
  newspapers->NewspaperArrived.Subscribe(this, [this](const Newspaper&) { RefreshNewspaperButton(); });
  // The signals report only changes, so an offer or article that is already there needs this first
  // pass.
  RefreshSpecialOfferButton();
  RefreshStarterPackButton();
  RefreshNewspaperButton();
}

void HudOfferButtons::RefreshSpecialOfferButton() {
  const bool isShown = offers->IsReady() && payments->HasInAppPackageInfos() && offers->HaveActiveOffer();
  SpecialOfferButton->node->SetActive(isShown);
  if (isShown) SpecialOfferCountdownUi->Set(offers->GetActiveOfferTimeLeft());
}

void HudOfferButtons::RefreshStarterPackButton() {
  const int level = progress->GetLevel();
  // The level range is half open: with the defaults 8 and 18, levels 8 to 17 qualify and 18 does
  // not. Exactly one package must be on sale, as ShowStarterPack takes the first without choosing.
  const bool isShown = progress->IsReady() && payments->HasInAppPackageInfos() &&
                       configuration->GetIntConfiguration("StarterPack.Popup.MinLevel", 8) <= level &&
                       level < configuration->GetIntConfiguration("StarterPack.Popup.MaxLevel", 18) &&
                       payments->GetPackages(SpecialOfferPopup::StarterPackCategory).size() == 1;
  StarterPackButton->node->SetActive(isShown);
}

void HudOfferButtons::RefreshNewspaperButton() {
  NewspaperButton->node->SetActive(
      newspapers->IsReady() &&
      (std::ranges::find(newspapers->MailboxNewspapers, NewspaperLayout::ZurudOriza, &Newspaper::Layout) !=
       std::ranges::end(newspapers->MailboxNewspapers)));
}

void HudOfferButtons::ShowSpecialOffer() {
  const SpecialOffer* offer = offers->GetActiveSpecialOffer();
  // The offer may have ended between the last refresh and the tap.
  if (!offer) return;
  popups->Show(
      SpecialOfferPopup::Request(PopupName(seasons ? &*seasons : nullptr, offer->PopupName), {*offer}));
}

void HudOfferButtons::ShowStarterPack() {
  const auto packages = payments->GetPackages(SpecialOfferPopup::StarterPackCategory);
  if (packages.empty()) return;
  // The empty first parameter makes the popup's cast to SpecialOffer yield null, so it reads the
  // package from index 1 and the discount from index 2. The order must match
  // SpecialOfferPopup::Present.
  popups->Show(SpecialOfferPopup::Request(
      PopupName(seasons ? &*seasons : nullptr, SpecialOfferPopup::TemplateName),
      {std::any(), packages.front(), configuration->GetIntConfiguration("StarterPack.OffAmount", 50)}));
}

// The newest story article, which leaves the mailbox as it is shown.
void HudOfferButtons::ShowNewspaper() {
  const auto& mailbox = newspapers->MailboxNewspapers;
  // The search runs backwards, so with matching articles at positions 0, 2 and 5 it takes the one
  // at 5.
  const auto last =
      std::ranges::find(mailbox | std::views::reverse, NewspaperLayout::ZurudOriza, &Newspaper::Layout);
  if (last == std::ranges::end(mailbox | std::views::reverse)) return;
  // A copy: the mailbox loses the article below, and a reference into it would be left dangling.
  Newspaper newspaper = *last;  // NOLINT(performance-unnecessary-copy-initialization)
  popups->Show<NewspaperPopup>(nullptr, newspaper);
  newspapers->RemoveNewspaper(newspaper);
  // Another article of this layout may remain, so the button is recomputed and not simply hidden.
  RefreshNewspaperButton();
}

}  // namespace quimbrell
