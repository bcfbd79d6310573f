#include "backend/sdk/transport/Authenticators.h"

#include "backend/sdk/Timestamp.h"
#include "backend/sdk/adaptors/Aes.h"
#include "backend/sdk/adaptors/Base64.h"
#include "backend/sdk/adaptors/Hmac.h"
#include "backend/sdk/adaptors/Md5.h"
#include "backend/sdk/transport/Url.h"
#include "engine/base/Text.h"

namespace NimbCore::Authenticators {
namespace {

using namespace Adaptors;

constexpr int bearerMarginSeconds = 300;
constexpr int macValiditySeconds = 500;
constexpr std::size_t vectorSize = 16;
constexpr std::size_t encryptedKeySize = 48;

}  // namespace

void TokenAuthenticator::Fields(engine::Archive& a) {
  a("access_token", access_token);
  a("expires_at", expires_at);
}

void TokenAuthenticator::AtExpired() {
  if (atExpired) atExpired();
}

void TokenAuthenticator::CheckExpiry(int marginSeconds) {
  if (expires_at < Timestamp::GetServerTimeInSeconds() + marginSeconds) AtExpired();
}

RestRequest BEARERAuthenticator::authorize(RestRequest request, const std::string&, const std::string&,
                                           Method, const TextMap&, const std::optional<std::string>&,
                                           const TextMap&) {
  CheckExpiry(bearerMarginSeconds);
  request.AddHeader("Authorization", "bearer " + access_token);
  return request;
}

void MACAuthenticator::Fields(engine::Archive& a) {
  TokenAuthenticator::Fields(a);
  a("mac_key", mac_key);
  a("mac_algorithm", mac_algorithm);
  a("mac_key_enc_alg", mac_key_enc_alg);
  a("kid", kid);
}

RestRequest MACAuthenticator::authorize(RestRequest request, const std::string& basePath,
                                        const std::string& path, Method method, const TextMap& query,
                                        const std::optional<std::string>& body, const TextMap&) {
  CheckExpiry(macValiditySeconds);
  const std::int64_t now = Timestamp::GetServerTimeInMilliseconds();
  const std::int64_t expires = now + macValiditySeconds * 1000;
  const std::string bodyHash = Md5::GetMd5Hash(body.value_or(""));
  const std::string host = engine::ReplaceAll(engine::ReplaceAll(basePath, "http://", ""), "https://", "");
  const std::string content = fmt::format("{} {} HTTP/1.1\n{}\n{}\n{}\n{}", engine::EnumName(method),
                                          Url::getFullUrl(path, query), now, bodyHash, host, expires);
  const std::string mac = Base64::encodeFromBytes(Hmac::GetHmac(plain_mac_key, content));

  request.AddHeader(
      "Authorization",
      fmt::format(R"(mac kid={} ts="{}"  access_token="{}"   mac={} h=Content-MD5:host:x-expires )", kid, now,
                  access_token, mac));
  request.AddHeader("Content-MD5", bodyHash);
  request.AddHeader("x-expires", std::to_string(expires));
  return request;
}

std::string MACAuthenticator::getPlainKey(std::string_view key) const {
  std::string bytes = Base64::decodeToBytes(mac_key);
  bytes.resize(vectorSize + encryptedKeySize);
  return Aes::DecryptToBytes(bytes.substr(vectorSize), Base64::decodeToBytes(key),
                             bytes.substr(0, vectorSize));
}

}  // namespace NimbCore::Authenticators
