/*
 * Reads the backend's configuration from JSON and fills gaps from the defaults shipped as a text
 * asset. Of the members, backUpEndPoint and brocker may be missing; an empty brocker is then taken
 * from the defaults, while a missing backUpEndPoint stays empty.
 */
#include "backend/sdk/NimbConfig.h"

#include "engine/content/TextAsset.h"

namespace NimbCore {
namespace {

NimbConfig Defaults() {
  const auto resource = engine::Assets::Find<engine::TextAsset>("DefaultNimbConfig");
  // Without the asset there is nothing to fall back on, so the error reaches the caller of Parse.
  if (!resource) throw engine::Error("This build has no DefaultNimbConfig");
  return engine::FromJson<NimbConfig>(resource->text);
}

}  // namespace

NimbConfig NimbConfig::Parse(std::string_view text) {
  if (text.empty()) return Defaults();
  auto config = engine::FromJson<NimbConfig>(text);
  if (config.brocker.empty()) config.brocker = Defaults().brocker;
  return config;
}

void NimbConfig::Fields(engine::Archive& a) {
  using engine::Required;
  a("endPoint", endPoint, Required);
  a("analysis", analysis, Required);
  a("payment", payment, Required);
  a("backUpEndPoint", backUpEndPoint);
  a("brocker", brocker);
  a("clientId", clientId, Required);
  a("clientSecret", clientSecret, Required);
  a("clientKey", clientKey, Required);
  a("appId", appId, Required);
  a("tokenType", tokenType, Required);
  a("vendors", vendors, Required);
}

}  // namespace NimbCore
