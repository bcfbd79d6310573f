#include "data/logs/LogExtraHandler.h"

#include "backend/sdk/client/NimbApiClient.h"
#include "data/logs/LogManager.h"
#include "data/sections/LiveSections.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/Application.h"
#include "engine/scene/Scenes.h"
#include "host/Device.h"

namespace quimbrell {
namespace {

constexpr const char* CoinId = "1";
constexpr const char* StarId = "2";
constexpr const char* LifeId = "3";

std::string_view PlatformName() {
  const host::DeviceFacts& device = host::Device::Get().Facts();
  if (device.isApplePhone) return "IOS";
  return device.apiLevel > 0 ? "Android" : "";
}

}  // namespace

void LogExtraHandler::Initialize() { LogManager::SetExtraHandler(this); }

void LogExtraHandler::Dispose() { LogManager::RemoveExtraHandler(this); }

template <class T>
std::shared_ptr<T> LogExtraHandler::GetDataSafe() const {
  return dataManager && dataManager->IsReady() ? dataManager->GetData<T>() : nullptr;
}

int LogExtraHandler::GetScoreValue(const std::string& id) const {
  const auto inventory = GetDataSafe<NimbInventoryData>();
  return inventory && inventory->Score.contains(id) ? inventory->Score.at(id) : -1;
}

LogExtra LogExtraHandler::GenerateLog(LogType kind) const {
  constexpr int analytics = Access | Action | State | Payment | Diff;
  const auto common = GetDataSafe<NimbCommonData>();
  const auto payment = GetDataSafe<NimbPaymentData>();
  const auto appInfo = GetDataSafe<NimbAppInfoData>();

  LogExtra extra;
  const auto add = [&](const char* key, int kinds, const auto& value) {
    if (kinds & kind) extra[key] = value;
  };
  add("appVersion", analytics | Dev, engine::Application::Version());
  add("platform", analytics | Dev, PlatformName());
  add("gatewayKey", Access, NimbCore::NimbApiClient::appGatewayKey);
  add("bundleVersion", analytics, BundleVersion);
  add("levelVersionCode", Action | State, LevelVersionCode);
  add("levelUpdateTime", Action | State, LevelUpdateTime);
  add("dataVersion", analytics, common ? common->Version : "");
  add("level", analytics, common ? common->Level : -1);
  add("coin", analytics, GetScoreValue(CoinId));
  add("star", analytics, GetScoreValue(StarId));
  add("life", analytics, GetScoreValue(LifeId));
  add("totalPayment", analytics, payment ? payment->TotalPayment : -1);
  add("appLang", Access | State | Payment, appInfo ? appInfo->Language : "");
  add("scene", Dev, engine::Scenes::Active().Name());
  return extra;
}

}  // namespace quimbrell
