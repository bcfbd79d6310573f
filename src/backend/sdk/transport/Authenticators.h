#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/sdk/TextMap.h"
#include "backend/sdk/transport/RestRequest.h"
#include "engine/signals/Event.h"

namespace NimbCore::Authenticators {

// Signs the requests of the API client that holds it.
struct AuthenticatorInterface {
  virtual ~AuthenticatorInterface() = default;
  virtual RestRequest authorize(RestRequest request, const std::string& basePath, const std::string& path,
                                Method method, const TextMap& query, const std::optional<std::string>& body,
                                const TextMap& headers) = 0;
  // The backend has said that the token has expired.
  virtual void AtExpired() = 0;
};

// An authenticator whose token runs out. It is also the record of an OAuth token answer.
struct TokenAuthenticator : AuthenticatorInterface {
  void Fields(engine::Archive& a);
  void AtExpired() override;

  std::string access_token;
  std::int64_t expires_at = 0;  // Unix seconds
  engine::Action<> atExpired;   // also called, ahead of time, at signing

 protected:
  void CheckExpiry(int marginSeconds);
};

struct BEARERAuthenticator : TokenAuthenticator {
  RestRequest authorize(RestRequest request, const std::string& basePath, const std::string& path,
                        Method method, const TextMap& query, const std::optional<std::string>& body,
                        const TextMap& headers) override;
};

struct MACAuthenticator : TokenAuthenticator {
  void Fields(engine::Archive& a);
  RestRequest authorize(RestRequest request, const std::string& basePath, const std::string& path,
                        Method method, const TextMap& query, const std::optional<std::string>& body,
                        const TextMap& headers) override;

  // Decrypts mac_key with a Base64 key, to 48 bytes: the plain key, then zeros.
  std::string getPlainKey(std::string_view key) const;

  std::string mac_key;  // Base64 of the initialisation vector and the encrypted key
  std::string mac_algorithm;
  std::string mac_key_enc_alg;
  std::string kid;
  std::string plain_mac_key;
};

}  // namespace NimbCore::Authenticators
