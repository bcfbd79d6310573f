/*
 * Logs the player in and keeps the identity, account detail and app settings. OnStart finds the
 * identity and configuration, creates the client and logs in; OnLoggedIn then creates the helpers,
 * fetches the account and asks for the settings, whose first arrival sets isReady. Until the
 * client or a helper exists, its getter throws, so callers wait for activation first. Identity,
 * account detail and settings are also kept in Preferences, where IsLocalCacheAvailable looks for
 * them.
 */
#include "backend/sdk/NimbManager.h"

#include "backend/sdk/adaptors/Base64.h"
#include "backend/sdk/adaptors/Debugger.h"
#include "backend/sdk/adaptors/Json.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "backend/sdk/client/VersionHelper.h"
#include "backend/sdk/data/DataProvider.h"
#include "backend/sdk/payment/AdsManager.h"
#include "backend/sdk/services/UserHelper.h"
#include "backend/sdk/transport/RestClient.h"
#include "backend/sdk/transport/ServerStatusHandler.h"
#include "data/logs/LogManager.h"
#include "data/store/JsonSupport.h"
#include "engine/Engine.h"
#include "engine/content/TextAsset.h"
#include "engine/crypto/Utf8.h"
#include "engine/crypto/Uuid.h"
#include "engine/storage/Preferences.h"
#include "host/Device.h"

namespace NimbCore {
namespace {

using namespace Core::Model;
using Adaptors::Debugger;
using engine::Preferences;
using quimbrell::JsonSupport;

constexpr std::string_view identityKey = NimbManager::IdentityKey;
constexpr std::string_view platformKey = "DevelopmentPlatform";
constexpr std::string_view appUserIdKey = "NimbAppUserID";
constexpr std::string_view settingsKey = "NimbSettings";
constexpr std::string_view userDetailKey = "TarskUserDetail";
constexpr std::string_view deviceIdKey = "DeviceUniqueIdentifier";

constexpr double settingsDelay = 10;
constexpr double settingsPeriod = 300;

// The id goes into request headers and file names as it is.
bool IsUsableId(const Text& id) {
  if (!id || id->empty()) return false;
  // The text is decoded first because single bytes mislead: À is stored as C3 80, and the byte 80
  // alone would look like a control character.
  return std::ranges::none_of(engine::Utf8::Decode(*id), [](char32_t c) {
    return c == '/' || c == '\\' || c < 0x20 || (c >= 0x7f && c <= 0x9f);
  });
}

// Sixteen bytes make 24 Base64 characters, two of them padding, so the id has at most 22 once the
// three signs are taken out. Its length varies with how many are removed.
std::string RandomDeviceId() {
  const std::string digits = engine::ReplaceAll(engine::Uuid::New(), "-", "");
  std::string bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  }
  std::string id = Adaptors::Base64::encodeFromBytes(bytes);
  std::erase_if(id, [](char c) { return c == '=' || c == '+' || c == '/'; });
  return id;
}

template <class Entry>
std::shared_ptr<Entry> FindEntry(const std::shared_ptr<UserDetail>& detail, List<Entry> UserDetail::* entries,
                                 Text Entry::* id, std::string_view part) {
  if (!detail) throw engine::Error("There is no user detail yet");
  if (!(*detail.*entries)) return nullptr;
  for (Entry& entry : *(*detail.*entries)) {
    // The pointer shares ownership of the whole detail while pointing at one entry, so the entry
    // stays valid after SetUserDetail puts a new detail in place; it then shows the old values.
    // The id need only contain the part, and the first match wins.
    if ((entry.*id).value_or("").find(part) != std::string::npos) return {detail, &entry};
  }
  return nullptr;
}

template <class T>
T& Existing(const std::unique_ptr<T>& part) {
  if (!part) throw engine::Error("NimbManager has no {} yet: wait until it is ready", engine::TypeName<T>());
  return *part;
}

}  // namespace

ENGINE_COMPONENT(NimbManager);

NimbManager::NimbManager() = default;
// Defined here, where the headers above give the full types that the unique_ptr members need for
// deletion.
NimbManager::~NimbManager() = default;

engine::Routine NimbManager::WaitForActivation(engine::Action<> callback) {
  co_await engine::Until([self = engine::Ref(this)] { return self && self->isReady; });
  engine::CallOnce(callback);
}

NimbCoreClient& NimbManager::Client() const { return Existing(client); }

UserHelper& NimbManager::GetUserHelper() const { return Existing(userHelper); }

DataProvider& NimbManager::GetDataProvider() const { return Existing(dataProvider); }

// Logging in.

void NimbManager::OnStart() {
  const std::string identity = GetNimbUniqueIdentifier();
  const std::optional<NimbConfig> config = PrepareNimbConfig();
  // With no configuration there is no login: client stays null, and Client() throws.
  if (!config) return;

  client = std::make_unique<NimbCoreClient>(*config, identity);
  const auto onFailed = [this](const ApiException& error) {
    // Of a login that got no answer the transport has told already.
    if (error.ErrorCode != RestClient::noAnswerStatus)
      OnLoginFailed(fmt::format("status {}", error.ErrorCode));
  };
  client->LoginOrRegister(identity, adsManager->channel,
                          {this, std::bind_front(&NimbManager::OnLoggedIn, this), onFailed});
}

std::optional<NimbConfig> NimbManager::PrepareNimbConfig() const {
  const auto resource = engine::Assets::Find<engine::TextAsset>(PlatformName() + "NimbConfig");
  if (!resource) {
    Debugger::error("NimbManager",
                    fmt::format("--> Something is wrong with {}NimbConfig.json", PlatformName()));
    return std::nullopt;
  }
  NimbConfig config = NimbConfig::Parse(resource->text);
  if (!NimbConfig::backendAddress.empty()) {
    config.endPoint = config.analysis = config.payment = config.brocker = NimbConfig::backendAddress;
  }
  return config;
}

void NimbManager::OnLoggedIn(const UserCreateResponse& answer) {
  if (!IsUsableId(answer.user_id)) return OnLoginFailed("no usable user id");
  client->appuid = *answer.user_id;
  userHelper = std::make_unique<UserHelper>(*client);
  dataProvider = std::make_unique<DataProvider>(*client);
  settingsRoutine = Run(RefreshSettings());
  adsManager->Sendappuid(client->appuid);
  FetchUserDetail();
  // Without its settings the game cannot start, so a failure is told as that of the login.
  getSettingsAsync([this](const TextMap&) { OnFirstSettings(); },
                   [this](const ApiException& error) {
                     if (error.ErrorCode != RestClient::noAnswerStatus)
                       OnLoginFailed(fmt::format("settings, status {}", error.ErrorCode));
                   });
}

void NimbManager::OnLoginFailed(std::string_view reason) {
  Debugger::error("NimbManager", fmt::format("Login failed: {}", reason));
  // Goes the same way as a lost connection, so ConnectionManager decides between a failed start
  // and a loss, by whether the backend has answered before.
  ServerStatusHandler::onConnectionLoss.Fire();
}

void NimbManager::OnFirstSettings() {
  isReady = true;
  offlineReady = false;
  // The backend has let this user in, so a ban mark left from earlier no longer holds.
  if (IsLocalUserBanned()) UnBanLocalUser();
  UpdateDeviceInfo();
}

void NimbManager::UpdateDeviceInfo() {
  host::Device::Get().RequestAdvertisingIdentifier(this, [this](const std::string&,
                                                                const std::string& error) {
    if (error.empty()) return FetchUserDetail();
    quimbrell::LogManager::sendLogErrorEvent("RequestAdvertisingIdentifierAsync error , Message : " + error);
  });
}

void NimbManager::LateConnectionLoss() {
  if (!IsOfflineModeEnabled()) return;
  offlineReady = true;
  // The delay can run out before the login has made a client. isReady is not touched, so
  // offlineReady is the flag that tells this state.
  if (client) client->DisposeRequests();
  settingsRoutine.Stop();
}

// Identity.

std::string NimbManager::PlatformName() const { return engine::EnumName(*developmentPlatform); }

bool NimbManager::IsStoredForThisPlatform() const {
  // A missing key yields the present platform, so a first start passes here and is caught by the
  // test for an identity.
  return Preferences::GetString(platformKey, PlatformName()) == PlatformName();
}

std::string NimbManager::GetNimbUniqueIdentifier() {
  // A forced identity is returned without being stored, so the saved one is back once the force is
  // lifted.
  if (forcedUniqueIdentifier && !forcedUniqueIdentifier->empty()) return *forcedUniqueIdentifier;
  if (!IsStoredForThisPlatform() || !Preferences::HasKey(identityKey)) {
    brandNewUser = true;
    SetNimbUniqueIdentifier(host::Device::Get().UniqueIdentifier());
  }
  // Written after the test above, which has to see the platform of the former run.
  Preferences::SetString(platformKey, PlatformName());
  return Preferences::GetString(identityKey);
}

void NimbManager::SetNimbUniqueIdentifier(std::string_view key) {
  Preferences::SetString(identityKey, key);
  // The app user id belonged to the former identity. Without it HasLocalAPPUID and
  // IsLocalCacheAvailable turn false, so the old account's cache is not taken for the new
  // player's.
  Preferences::DeleteKey(appUserIdKey);
}

void NimbManager::ResetNimbUniqueIdentifier() {
  Preferences::DeleteKey(identityKey);
  Preferences::DeleteKey(appUserIdKey);
}

void NimbManager::ChangeNimbUniqueIdentifier(std::string_view key) {
  // Fired while the old identity is still stored, so listeners that read it get the player who is
  // leaving.
  signalBus->Fire<PlayerChangedSignal>();
  SetNimbUniqueIdentifier(key);
  Preferences::Save();
}

std::string NimbManager::GetUserDeviceID() {
  if (!Preferences::HasKey(deviceIdKey)) Preferences::SetString(deviceIdKey, RandomDeviceId());
  return Preferences::GetString(deviceIdKey);
}

std::string NimbManager::GetAndroidId() { return host::Device::Get().UniqueIdentifier(); }

std::string NimbManager::GetNimbAppUID() const { return client ? client->appuid : ""; }

bool NimbManager::HasLocalAPPUID() const {
  return IsStoredForThisPlatform() && Preferences::HasKey(appUserIdKey);
}

std::optional<std::string> NimbManager::GetLocalAPPUID() const {
  return HasLocalAPPUID() ? std::optional(Preferences::GetString(appUserIdKey)) : std::nullopt;
}

bool NimbManager::IsLocalCacheAvailable() const {
  // The three are needed together, and HasLocalAPPUID also refuses an id stored for another
  // platform.
  return Preferences::HasKey(userDetailKey) && Preferences::HasKey(settingsKey) && HasLocalAPPUID();
}

// The account.

void NimbManager::FetchUserDetail() {
  userHelper->getUserDetails({this, std::bind_front(&NimbManager::SetUserDetail, this)});
}

// A stored record that cannot be read is as good as none: the login's answer replaces it.
std::shared_ptr<UserDetail> NimbManager::GetUserDetail() {
  // The stored text is read at the first request and kept; a failed read leaves userDetail null,
  // so the next call tries again.
  if (userDetail || !Preferences::HasKey(userDetailKey)) return userDetail;
  try {
    userDetail = std::make_shared<UserDetail>(
        JsonSupport::LoadFromString<UserDetail>(Preferences::GetString(userDetailKey)));
  } catch (const engine::RecordError& error) {
    Debugger::warn("NimbManager", fmt::format("The stored user detail is unreadable: {}", error.what()));
  }
  return userDetail;
}

void NimbManager::SetUserDetail(const UserDetail& detail) {
  // A new object replaces the old one instead of being copied over it, because entries handed out
  // earlier still point into the old one.
  userDetail = std::make_shared<UserDetail>(detail);
  Preferences::SetString(userDetailKey, userDetail->ToJson());
  Preferences::Save();
  const auto app = GetUserApp();
  isStaff = app && app->sdt == "staff";
}

std::shared_ptr<UserApp> NimbManager::GetUserApp() {
  return FindEntry(GetUserDetail(), &UserDetail::apps, &UserApp::appuid, Client().config.appId);
}

std::shared_ptr<UserVendor> NimbManager::GetSocialDetails(std::string_view vendorCode) {
  // With the code abc, the id u1.abc matches and u1abc does not.
  return FindEntry(GetUserDetail(), &UserDetail::vendors, &UserVendor::vuid, fmt::format(".{}", vendorCode));
}

std::string NimbManager::BanKey() const { return "Banned:" + GetLocalAPPUID().value_or(""); }

// Without a local id the key would be the bare prefix and belong to no account, hence the first
// test.
bool NimbManager::IsLocalUserBanned() const { return HasLocalAPPUID() && Preferences::HasKey(BanKey()); }

void NimbManager::BanLocalUser() {
  Preferences::SetInt(BanKey(), 1);
  Preferences::Save();
}

void NimbManager::UnBanLocalUser() {
  Preferences::DeleteKey(BanKey());
  Preferences::Save();
}

// App settings.

std::string NimbManager::getSettings(const std::string& key, std::string_view fallback) const {
  return settings.contains(key) ? settings.at(key) : std::string(fallback);
}

TextMap NimbManager::ReadSettings(const engine::Json& answer) {
  try {
    if (!answer.is_object()) throw engine::RecordError("expected an object, not {}", answer.type_name());
    return engine::FromTree<TextMap>(answer);
  } catch (const engine::RecordError& error) {
    // Turned into the exception of a failed call, so that callers have one kind of failure to
    // handle.
    throw ApiException(500, fmt::format("Error calling GetAppSettings: {}", error.what()));
  }
}

// A reply that is no map of settings fails as the call would, and leaves the settings as they were.
void NimbManager::getSettingsAsync(engine::Action<const TextMap&> callback, ErrorCallback onFailed) {
  const auto onAnswer = [this, callback = std::move(callback)](const JsonObject& answer) {
    // Comes first because it may throw; past it, the stored and the live settings are both
    // replaced.
    TextMap answered = ReadSettings(answer);
    Preferences::SetString(settingsKey, Adaptors::Json::toJson(answer));
    Preferences::Save();
    settings = std::move(answered);
    if (callback) callback(settings);
  };
  if (!onFailed) return Client().appsApi.GetAppSettingsAsync(client->config.appId, {this, onAnswer});
  Client().appsApi.GetAppSettingsAsync(client->config.appId, {this, onAnswer, std::move(onFailed)});
}

engine::Routine NimbManager::RefreshSettings() {
  // The first refresh comes 10 + 300 = 310 seconds after the login, later ones after a further 300
  // each.
  co_await engine::Seconds(settingsDelay);
  while (true) {
    co_await engine::Seconds(settingsPeriod);
    getSettingsAsync(nullptr);
  }
}

int NimbManager::getTestId() {
  // Parsed once and kept, so a later refresh does not change the id within a run. Ask after the
  // settings have arrived, as an earlier answer would be 0 and be kept. A missing or unreadable
  // value gives 0 too.
  if (!testId) testId = engine::ParseNumber<int>(getSettings("TestId", "0")).value_or(0);
  return *testId;
}

int NimbManager::getVersion() { return VersionHelper::getGameVersion(); }

}  // namespace NimbCore
