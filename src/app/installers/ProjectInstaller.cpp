/*
 * Fills the project container with what must outlast any single scene: managers, data holders,
 * notification setters and the signal types they exchange. InstallBindings is one list run from
 * top to bottom, and the migrations, the areas and one shared installer are brought in by calls of
 * their own. Its own lines register types and values, apart from the newspaper sprites, which are
 * loaded on the spot. The main scene's objects come and go while these stay.
 */
#include "app/installers/ProjectInstaller.h"

#include "app/TutorialManager.h"
#include "app/analytics/FirebaseInit.h"
#include "app/device/DeviceQualityManager.h"
#include "app/failures/DiskFullListener.h"
#include "app/failures/GlobalExceptionHandler.h"
#include "app/failures/MultipleSessionListener.h"
#include "app/hud/HudDisplaySignal.h"
#include "app/installers/AreaInstaller.h"
#include "app/installers/JoxInstaller.h"
#include "app/loading/LoadingHintManager.h"
#include "app/loading/LoadingManager.h"
#include "app/migrations/VersionPatches.h"
#include "app/migrations/VersionUpdaterSettings.h"
#include "app/notifications/NotificationListener.h"
#include "app/startup/ProgressTracker.h"
#include "app/support/ZendeskManager.h"
#include "app/support/ZendeskNotificationSetter.h"
#include "characters/animation/CharacterAnimationManager.h"
#include "characters/catalogue/CharacterInfoManager.h"
#include "characters/customers/CustomerGroup.h"
#include "characters/food/FoodManager.h"
#include "characters/idles/IdleManager.h"
#include "characters/screens/PetNameEnterSignal.h"
#include "characters/wildlife/WildlifeManager.h"
#include "core/popups/PopupManager.h"
#include "core/popups/PopupTemplateManager.h"
#include "core/tweens/UITweenHelper.h"
#include "economy/exchange/ExchangeHandlers.h"
#include "economy/lives/LifeManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "economy/unlocks/BadgeManager.h"
#include "economy/unlocks/UnlockManager.h"
#include "liveops/achievements/SocialPlatformAchievementsEventListener.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "liveops/ads/AdManager.h"
#include "liveops/ads/IAdProvider.h"
#include "liveops/balloons/InfoBalloon.h"
#include "liveops/bank/PaymentListener.h"
#include "liveops/comeback/ComebackManager.h"
#include "liveops/dailygift/DailyGiftManager.h"
#include "liveops/dailygift/DailyGiftNotificationSetter.h"
#include "liveops/events/EventNotificationSetters.h"
#include "liveops/events/OrangeEvent.h"
#include "liveops/events/WeeklyEventManager.h"
#include "liveops/news/CommunityNewsManager.h"
#include "liveops/news/NewspaperManager.h"
#include "liveops/news/SpriteCollection.h"
#include "liveops/news/UpdateRewardManager.h"
#include "liveops/offers/SpecialOfferManager.h"
#include "liveops/offers/SpecialOfferNotificationSetter.h"
#include "liveops/sessions/SessionCounter.h"
#include "liveops/streak/StreakEventArea.h"
#include "liveops/tournaments/TournamentManager.h"
#include "liveops/tournaments/TournamentNotificationSetter.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/boosters/OutOfMovesOfferManager.h"
#include "session/MockScoreManager.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/tips/TipManager.h"
#include "social/accounts/BannedPopup.h"
#include "social/gifts/SocialInteractionManager.h"
#include "social/inbox/InboxLifeManager.h"
#include "social/lives/LifeFullNotificationSetter.h"
#include "social/names/NameEnterPopup.h"
#include "story/balloons/SpeechManager.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/dialogs/DialogData.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/tasks/TaskIconProvider.h"
#include "tools/CheatActivateListener.h"
#include "tools/CheatManager.h"
#include "tools/leveltest/LevelTestManager.h"
#include "world/atlases/AtlasManager.h"
#include "world/atlases/SpriteAtlasLoader.h"
#include "world/seasons/SeasonManager.h"
#include "world/skins/SkinSelectionHelper.h"

namespace quimbrell {
namespace {

constexpr float cheatTapTimeout = 1;
constexpr glm::ivec2 cheatGrid{3, 2};

// A chain of three links: the patches go as VersionPatchBase to VersionUpdaterSettings alone, the
// settings go as IVersionUpdaterSettings to VersionUpdater alone, and the updater is bound without
// such a limit. It is also the one binding here that is not lazy. A new patch class needs its own
// line here to reach the settings.
void BindMigrations(engine::Container& container) {
  // Listed by rising version, each part compared as a number: 1.11.15 stands after 1.2.0 because
  // 11 is greater than 2, though as text it would sort first.
  container.Bind<VersionPatch_1_2_0>().As<VersionPatchBase>().OnlyFor<VersionUpdaterSettings>().Lazy();
  container.Bind<VersionPatch_1_11_15>().As<VersionPatchBase>().OnlyFor<VersionUpdaterSettings>().Lazy();
  container.Bind<VersionPatch_1_22_4>().As<VersionPatchBase>().OnlyFor<VersionUpdaterSettings>().Lazy();
  container.Bind<VersionPatch_1_25_3>().As<VersionPatchBase>().OnlyFor<VersionUpdaterSettings>().Lazy();
  container.Bind<VersionUpdaterSettings>().As<IVersionUpdaterSettings>().OnlyFor<VersionUpdater>().Lazy();
  container.Bind<VersionUpdater>();
}

}  // namespace

ENGINE_COMPONENT(ProjectInstaller);

// Signals are declared near the manager of their feature, sometimes before it, as with
// tournaments, and sometimes after it, as with the daily gift, so look on both sides before adding
// one.
void ProjectInstaller::InstallBindings(engine::Container& container) {
  JoxInstaller::Install(container);
  BindMigrations(container);
  container.Bind<FirebaseInit>();
  container.Bind<SessionCounter>();
  // A signal type although its name lacks the usual suffix: it is declared on the bus, not bound
  // as an object.
  container.Signals().Declare<ProgressTracker>();

  container.Bind<ScoreExchangeHandler>().Lazy();
  container.Bind<UnlimitedTypeExchangeHandler>().Lazy();
  container.Bind<BoosterExchangeHandler>().Lazy();
  container.Bind<MockScoreManager>();
  container.Signals().Declare<UnlockSignal>();
  container.Bind<UnlockManager>();
  AreaInstaller::Install(container);
  container.Bind<SeasonManager>();
  // The quests are lazy, and IdleManager and TaskIconProvider, which depend on them, are lazy for
  // the same reason. Change one of these and the others need another look.
  container.Bind<ExtendedQuestDataManager>().Lazy();
  container.Bind<ExtendedQuestManager>().Lazy();
  container.Bind<CutsceneDataManager>();
  container.Bind<DialogDataManager>();
  container.Bind<CharacterInfoManager>();
  container.Bind<CharacterAnimationManager>();
  container.Bind<FoodManager>();
  container.Signals().Declare<FoodUnlockSignal, PetNameEnterSignal, CutsceneSignal>();
  // Only the data is bound for the whole run. CustomerGroupManager and WildlifeManager, which
  // belong to the café, are bound by MainSceneInstaller, so the data stays while the player is in
  // a level.
  container.Bind<CustomerGroupDataManager>();
  container.Bind<WildlifeDataManager>();
  container.Bind<IdleManager>().Lazy();  // with the quests, which it follows
  container.Bind<SpeechManager>();
  container.Bind<TaskIconDataProvider>();
  container.Bind<TaskIconProvider>().Lazy();  // after the quests, whose icons it fetches

  container.Bind<AtlasManager>();
  container.Bind<SpriteAtlasLoader>();

  container.Bind<PopupManager>();
  container.Bind<PopupTemplateManager>();
  container.Bind<PaymentListener>();

  container.Bind<RewardPackManager>();
  container.Bind<NotificationListener>();
  container.Bind<SocialPlatformAchievementsManager>();
  container.Bind<SocialPlatformAchievementsEventListener>();
  // Loaded while the bindings are being installed, not on first use. The same id is both the
  // asset's path and the name of the binding, so whoever injects the sprites must ask by that
  // name.
  container.BindValue(engine::Assets::Load<SpriteCollection>(NewspaperManager::SpritesId))
      .Named(NewspaperManager::SpritesId);
  container.Bind<NewspaperManager>();
  container.Bind<CommunityNewsManager>();
  container.Bind<UpdateRewardManager>();
  container.Signals().Declare<SpecialOfferSignal>();
  container.Bind<SpecialOfferManager>();
  container.Bind<SpecialOfferNotificationSetter>();
  container.Signals().Declare<RewardAdOpenSignal, RewardAdCloseSignal, RewardAdClickSignal>();
  // Offered as the interface, and to AdService alone. Another implementation is put in by changing
  // the type on this line.
  container.Bind<AdMobAdProvider>().As<IAdProvider>().OnlyFor<AdService>();
  container.Bind<AdService>();
  container.Bind<AdManager>();
  container.Signals()
      .Declare<TournamentStartedSignal, TournamentOnlineSignal, TournamentOfflineSignal,
               TournamentJoinedSignal, TournamentFinishedSignal, TournamentResultsShownSignal>();
  container.Bind<TournamentManager>();
  container.Bind<TournamentNotificationSetter>();
  container.Bind<ComebackManager>();
  container.Bind<DailyGiftManager>();
  container.Bind<DailyGiftNotificationSetter>();
  container.Signals().Declare<DailyGiftReadySignal, DailyGiftClaimedSignal>();
  container.Bind<WeeklyEventManager>();
  container.Bind<OrangeEventHelper>();
  container.Bind<DeliveryEventNotificationSetter>();
  container.Bind<OrangeEventNotificationSetter>();
  // The one binding in this method made from a template; being lazy, its canvas is not built at
  // startup.
  container.Bind<InfoBalloonManager>().Lazy().FromTemplate("InfoBalloonCanvas");
  container.Signals()
      .Declare<StreakPlayRefreshSignal, WeeklyEventStartedSignal, WeeklyEventEndedSignal,
               WeeklyEventCompletedSignal, WeeklyEventRefreshUISignal>();
  container.Signals()
      .Declare<GiftReceivedSignal, GiftRequestReceivedSignal, GiftAcceptedSignal, GiftRequestAcceptedSignal,
               GiftSendAllSignal, NameEnterSignal>();
  container.Bind<SocialInteractionManager>();
  container.Bind<InboxLifeManager>();
  container.Bind<LocalUserBannedHandler>();

  container.Bind<GlobalExceptionHandler>();
  container.Bind<DiskFullListener>();
  container.Bind<MultipleSessionListener>();

  container.Bind<LifeManager>();
  container.Bind<LifeFullNotificationSetter>();
  container.Signals()
      .Declare<UnlimitedTypeActivatedSignal, UnlimitedTypeExtendedSignal, UnlimitedTypeFinishedSignal>();
  container.Bind<UnlimitedTypeManager>();
  // It unloads one scene and loads the next, so it cannot belong to either: it would go down in
  // the middle of the switch.
  container.Bind<LoadingManager>();
  container.Bind<BadgeManager>();
  container.Signals().Declare<BadgeSignal>();
  container.Bind<LoadingHintManager>();
  // LoadingManager lives by the first three. SceneReadySignal makes it open the curtain,
  // MainSceneLoaderCompleteSignal makes it prepare the next curtain's pictures and the level's
  // background, and it fires LoadingSceneAnimationFinishedSignal itself once the curtain's scene
  // is unloaded.
  container.Signals()
      .Declare<SceneReadySignal, LoadingSceneAnimationFinishedSignal, MainSceneLoaderCompleteSignal,
               HudDisplaySignal>();
  container.Signals().Declare<SkinSelectionSignal>();
  // LoadingManager needs it between scenes: it clears the editor's level data on the way to the
  // café, and has the level's managers disposed after the level's scene has been unloaded.
  container.Bind<Match3::LevelManager>();
  container.Bind<TutorialManager>();
  container.Bind<Match3ResultTracker>();
  container.Bind<Match3::OutOfMovesOfferManager>();

  container.Signals().Declare<ZendeskCommentUpdatedSignal>();
  container.Bind<ZendeskManager>();
  container.Bind<ZendeskNotificationSetter>();

  container.Bind<CheatManager>();
  // The timeout and the grid are compiled in, while the key is a field that the installer's stored
  // data can replace; without any, it is 3, 5, 2, 2.
  container.Bind<CheatActivateListener>(cheatTapTimeout, CheatKey, cheatGrid);
  container.Bind<Match3::LevelTestManager>();
  container.Bind<TipManager>();
  container.Signals().Declare<TipLevelActivationSignal>();
  container.Bind<UITweenHelper>();
  container.Bind<DeviceQualityManager>();
}

}  // namespace quimbrell
