/*
 * Binds the general services in one container, with the quest and clan groups split into helpers
 * that Install calls last. Signal types are declared on the container's bus beside the services
 * they go with, each declaration standing ahead of the bindings of its group. Values and filters
 * meant for a single class are limited to it with OnlyFor, so that their names or types do not
 * reach other classes.
 */
#include "app/installers/JoxInstaller.h"

#include "app/notifications/NotificationManager.h"
#include "app/notifications/PeriodicNotificationSetter.h"
#include "backend/sdk/data/TmpCounterHelper.h"
#include "backend/sdk/payment/NimbPaymentManager.h"
#include "backend/sdk/payment/PaymentSignals.h"
#include "clans/ClanSignals.h"
#include "clans/chat/ClanChatManager.h"
#include "clans/chat/ClanHelpManager.h"
#include "clans/chat/ClanMessageManager.h"
#include "clans/counters/ClanCounterManager.h"
#include "clans/manager/ClanErrorHandler.h"
#include "clans/manager/ClanJoinController.h"
#include "clans/manager/ClanManager.h"
#include "core/config/GameConfigurationManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/languages/LocalizationFontChanger.h"
#include "core/sound/SoundManager.h"
#include "data/timers/TimeManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/quests/QuestManager.h"
#include "economy/quests/QuestRequirementController.h"
#include "liveops/bank/PaymentHandler.h"
#include "liveops/rate/RateAppHandler.h"
#include "liveops/rate/RateAppManager.h"
#include "social/MessageManager.h"
#include "social/SocialApiManager.h"
#include "social/friends/FriendManager.h"
#include "social/vendors/FacebookApi.h"
#include "social/vendors/GoogleApi.h"
#include "social/vendors/VendorController.h"
#include "social/vendors/VendorHandler.h"

namespace quimbrell {
namespace {

// The task types are registered through static calls on TaskFactory, outside the container, so
// they are not tied to this container's lifetime. A new task type needs its own line here.
void BindQuestEngine(engine::Container& container) {
  TaskFactory::RegisterTaskType<PayXStar>();
  TaskFactory::RegisterTaskType<PayXStarWaitYMinute>();
  container.Bind<TaskTypeService>();
  container.Bind<TaskTraceService>();
  // Passes the member function IsRunning as the filter for active quests, and gives it to
  // QuestManager alone.
  container.Bind<ActiveQuestCollection::Filter>(&ActiveQuest::IsRunning).OnlyFor<QuestManager>();
  // This switch and the next are plain bools, so the name is what tells them apart when
  // QuestManager is built.
  container.BindValue(true).Named("DeleteEndedQuests").OnlyFor<QuestManager>();
  container.BindValue(true).Named("RemoveDeletedQuestState").OnlyFor<QuestManager>();
  container.Bind<QuestRequirementController>().As<IRequirementController>().Lazy();
  container.Bind<QuestManager>().Lazy();
}

// Declares the clan signals before binding the clan classes. The access and join controllers are
// bound to interfaces, so their users need not know the concrete classes.
void BindClans(engine::Container& container) {
  container.Signals()
      .Declare<ClanJoinSignal, ClanLeaveSignal, ClanUpdateSignal, ClanMemberUpdateSignal,
               ClanMessageArrivedSignal, ClanHelpCreateSignal, ClanHelpUpdateSignal, ClanHelpDeletedSignal>();
  container.Bind<ClanMemberAccessController>().As<IMemberAccessController>();
  container.Bind<ClanJoinController>().As<IClanJoinController>();
  container.Bind<ClanErrorHandler>();
  container.Bind<ClanManager>();
  container.Bind<ClanCounterManager>();
  container.Bind<ClanMessageBox>();
  container.Bind<ClanMessageManager>();
  container.Bind<ClanHelpManager>();
  container.Bind<ClanChatManager>();
}

}  // namespace

void JoxInstaller::Install(engine::Container& container) {
  container.Bind<InventoryManager>();
  container.Bind<ExchangeManager>();
  container.Bind<GameConfigurationManager>();
  // Both vendors are bound to SocialApi without a name, so the interface alone does not tell one
  // from the other.
  container.Bind<FacebookApi>().As<SocialApi>();
  container.Bind<GoogleApi>().As<SocialApi>();
  container.Bind<SocialApiManager>();
  container.Bind<FriendManager>();
  container.Bind<VendorHandler>().As<IVendorHandler>();
  container.BindValue(true).Named("OnlyLocalMergeIsOK").OnlyFor<VendorController>();
  container.Bind<VendorController>();
  container.Bind<MessageManager>();
  // Transient gives each requester its own instance, in contrast to the shared services around it.
  container.Bind<NimbCore::TmpCounterHelper>().Transient();
  container.Bind<TimeManager>();

  container.Signals().Declare<LanguageChangedSignal>();
  container.Bind<LocalizationManager>();
  // Made from the template called FontChanger, so the template and this string must be renamed
  // together.
  container.Bind<LocalizationFontChanger>().FromTemplate("FontChanger");

  container.Signals().Declare<SoundToggleSignal, MusicToggleSignal>();
  container.Bind<SoundManager>();
  container.Signals().Declare<NotificationClickedSignal, NotificationReceivedSignal>();
  container.Bind<NotificationManager>();
  container.Bind<PeriodicNotificationSetter>();

  container.Signals().Declare<NimbCore::PaymentSuccessSignal, NimbCore::PaymentFailSignal>();
  // Lazy puts off creating the handler until it is first asked for; the same holds for the rate
  // handler below.
  container.Bind<PaymentHandler>().As<NimbCore::IPaymentHandler>().Lazy();
  container.Bind<NimbCore::NimbPaymentManager>();

  container.Bind<RateAppHandler>().As<IRateAppHandler>().Lazy();
  container.Bind<RateAppManager>();

  BindQuestEngine(container);
  BindClans(container);
}

}  // namespace quimbrell
