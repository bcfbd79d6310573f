#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/sdk/IService.h"
#include "backend/sdk/NimbConfig.h"
#include "engine/scene/Component.h"

namespace engine {
class SignalBus;
}
namespace Core::Client {
class ApiException;
}  // namespace Core::Client
namespace Core::Model {
struct UserApp;
struct UserCreateResponse;
struct UserDetail;
struct UserVendor;
}  // namespace Core::Model
namespace quimbrell {
class AdsManager;
}

namespace NimbCore {

class DataProvider;
class NimbCoreClient;
class UserHelper;

// The login identity was replaced; the new one holds from the next start.
struct PlayerChangedSignal {};

struct AppUserIdConflictSignal {
  std::string OldUserId;
  std::string NewUserId;
};

// The backend session: logs the device in, then keeps the app settings and the player's account at hand.
// A login that fails for any reason is reported through ServerStatusHandler::onConnectionLoss.
class NimbManager : public engine::Component, public IManager, public IService {
 public:
  NimbManager();
  ~NimbManager() override;

  // From the first settings answer on.
  bool IsReady() const override { return isReady; }
  engine::Routine WaitForActivation(engine::Action<> callback = {});
  void Save() override {}

  // These throw when asked for too early: the client exists from the start, the other two from login.
  NimbCoreClient& Client() const;
  UserHelper& GetUserHelper() const;
  DataProvider& GetDataProvider() const;

  // The identity that the device logs in with, and the preference that holds it.
  static constexpr std::string_view IdentityKey = "NimbUniqueIdentifier";
  std::string GetNimbUniqueIdentifier();
  void SetNimbUniqueIdentifier(std::string_view key);
  void ResetNimbUniqueIdentifier();
  void ChangeNimbUniqueIdentifier(std::string_view key);
  // The identity was taken from the device in this run.
  bool BrandNewUser() const { return brandNewUser; }
  static std::string GetUserDeviceID();
  static std::string GetAndroidId();

  // The backend's id for the player; empty until login. It is safe in a header or a file name.
  std::string GetNimbAppUID() const;
  bool HasLocalAPPUID() const;
  std::optional<std::string> GetLocalAPPUID() const;
  bool IsLocalCacheAvailable() const;

  // This run's, else the last run's when it can be read, else null.
  std::shared_ptr<Core::Model::UserDetail> GetUserDetail();
  void SetUserDetail(const Core::Model::UserDetail& detail);
  // These throw without a user detail, and are null when it has no such entry.
  std::shared_ptr<Core::Model::UserApp> GetUserApp();
  std::shared_ptr<Core::Model::UserVendor> GetSocialDetails(std::string_view vendorCode);
  bool IsStaff() const { return isStaff; }

  bool IsLocalUserBanned() const;
  void BanLocalUser();
  void UnBanLocalUser();

  std::string getSettings(const std::string& key, std::string_view fallback) const;
  const TextMap& getSettings() const { return settings; }
  // The settings of the backend's reply; throws ApiException for one that is no map of texts.
  static TextMap ReadSettings(const engine::Json& answer);
  // Without `onFailed`, a failure is only logged.
  void getSettingsAsync(engine::Action<const TextMap&> callback,
                        engine::Action<const Core::Client::ApiException&> onFailed = {});
  std::string getTestGroup() const { return "A"; }
  // Keeps its first answer, so ask only when ready.
  int getTestId();
  static int getVersion();

  DevelopmentPlatform Platform() const { return *developmentPlatform; }
  bool IsOfflineModeEnabled() const { return offlineModeEnabled && *offlineModeEnabled; }
  // The game has given up on the backend and runs without it.
  bool OfflineReady() const { return offlineReady; }
  void LateConnectionLoss();

 private:
  void OnStart() override;
  std::optional<NimbConfig> PrepareNimbConfig() const;
  void OnLoggedIn(const Core::Model::UserCreateResponse& answer);
  void OnLoginFailed(std::string_view reason);
  void OnFirstSettings();
  void FetchUserDetail();
  void UpdateDeviceInfo();
  engine::Routine RefreshSettings();

  std::string PlatformName() const;
  bool IsStoredForThisPlatform() const;
  std::string BanKey() const;

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<quimbrell::AdsManager> adsManager;
  engine::Inject<DevelopmentPlatform> developmentPlatform;
  engine::InjectOptional<bool> offlineModeEnabled{"Enable Offline"};
  engine::InjectOptional<std::string> forcedUniqueIdentifier{"Forced Identifier"};

  std::unique_ptr<NimbCoreClient> client;
  std::unique_ptr<UserHelper> userHelper;
  std::unique_ptr<DataProvider> dataProvider;
  std::shared_ptr<Core::Model::UserDetail> userDetail;
  TextMap settings;
  engine::RoutineHandle settingsRoutine;
  std::optional<int> testId;
  bool isReady = false;
  bool isStaff = false;
  bool brandNewUser = false;
  bool offlineReady = false;
};

}  // namespace NimbCore
