#include "app/installers/JoxInstaller.h"

#include "backend/sdk/data/TmpCounterHelper.h"
#include "backend/sdk/payment/NimbPaymentManager.h"
#include "backend/sdk/payment/PaymentSignals.h"
#include "core/config/GameConfigurationManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/languages/LocalizationFontChanger.h"
#include "core/sound/SoundManager.h"
#include "data/timers/TimeManager.h"
#include "social/MessageManager.h"

namespace quimbrell {

void JoxInstaller::Install(engine::Container& container) {
  container.Bind<GameConfigurationManager>();
  container.Bind<MessageManager>();
  container.Bind<NimbCore::TmpCounterHelper>().Transient();
  container.Bind<TimeManager>();

  container.Signals().Declare<LanguageChangedSignal>();
  container.Bind<LocalizationManager>();
  container.Bind<LocalizationFontChanger>().FromTemplate("FontChanger");

  container.Signals().Declare<SoundToggleSignal, MusicToggleSignal>();
  container.Bind<SoundManager>();

  container.Signals().Declare<NimbCore::PaymentSuccessSignal, NimbCore::PaymentFailSignal>();
  container.Bind<NimbCore::NimbPaymentManager>();
}

}  // namespace quimbrell
