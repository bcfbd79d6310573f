#pragma once

#include <string>
#include <string_view>

#include "backend/sdk/TextMap.h"

namespace NimbCore {

ENGINE_ENUM(DevelopmentPlatform, Development, Release, Test);

// Where the backend is and who the game is to it. Each platform has its own, in
// content/settings/<platform>NimbConfig.json.
struct NimbConfig {
  // An empty text gives the defaults of "DefaultNimbConfig". A malformed or incomplete one throws
  // RecordError.
  static NimbConfig Parse(std::string_view text);

  void Fields(engine::Archive& a);

  // Given by the program before login. Unless it is empty, it serves in place of all four services.
  static inline std::string backendAddress;

  std::string endPoint;
  std::string analysis;
  std::string payment;
  std::string brocker;
  std::string backUpEndPoint;
  std::string clientId;
  std::string clientSecret;
  std::string clientKey;
  std::string appId;
  std::string tokenType;
  TextMap vendors;  // keys, by sign-in vendor
};

}  // namespace NimbCore
