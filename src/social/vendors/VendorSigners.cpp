/*
 * Builds the string that a login carries for each kind of vendor. VendorFactory picks a signer by
 * code; depending on the vendor, the signer wraps the identity in a Base64 JSON payload, with or
 * without a signature, or works from the token alone. The signers hold no state, so one can serve
 * many requests.
 */
#include "social/vendors/VendorSigners.h"

#include "backend/sdk/Timestamp.h"
#include "backend/sdk/adaptors/Base64.h"
#include "backend/sdk/adaptors/Hmac.h"
#include "engine/Engine.h"

namespace quimbrell {
namespace {

using NimbCore::Adaptors::Base64;

// The fields are taken by value and completed here; an algorithm or issued_at given by the caller
// would be overwritten.
std::string Payload(engine::Json fields) {
  fields["algorithm"] = "HMAC-SHA256";
  fields["issued_at"] = NimbCore::Timestamp::GetServerTimeInSeconds();
  return Base64::encode(engine::PrintJson(fields));
}

std::string Signed(const std::string& payload, const std::string& secret) {
  // The HMAC covers the Base64 text, not the JSON, so the very same payload string has to follow
  // the point.
  std::string signature = Base64::encodeFromBytes(NimbCore::Adaptors::Hmac::GetHmac(secret, payload));
  // Standard Base64 becomes the URL-safe alphabet without padding: ab+/cQ== turns into ab-_cQ.
  std::ranges::replace(signature, '+', '-');
  std::ranges::replace(signature, '/', '_');
  std::erase(signature, '=');
  return signature + "." + payload;
}

}  // namespace

std::string ANONVendor::getSignedRequest(const std::string& uvid, const std::string& secret,
                                         const std::string&) {
  return Signed(Payload({{"user_id", uvid}}), secret);
}

std::string FBVendor::getSignedRequest(const std::string& uvid, const std::string& secret,
                                       const std::string& token) {
  return Signed(Payload({{"oauth_token", token}, {"user_id", uvid}}), secret);
}

std::string DUMVendor::getSignedRequest(const std::string& uvid, const std::string& secret,
                                        const std::string&) {
  return Payload({{"oauth_token", secret}, {"user_id", uvid}});
}

std::string APLVendor::getSignedRequest(const std::string&, const std::string&, const std::string& token) {
  return Base64::encode(token);
}

std::unique_ptr<VendorInterface> VendorFactory::Create(std::string vendorCode) {
  // toupper is undefined for negative values other than EOF, hence the unsigned char.
  std::ranges::transform(vendorCode, vendorCode.begin(), [](unsigned char c) { return std::toupper(c); });
  if (vendorCode == "ANON") return std::make_unique<ANONVendor>();
  if (vendorCode == "APL") return std::make_unique<APLVendor>();
  if (vendorCode == "DUM") return std::make_unique<DUMVendor>();
  if (vendorCode == "FB") return std::make_unique<FBVendor>();
  if (vendorCode == "GGL") return std::make_unique<GGLVendor>();
  if (vendorCode == "GGS") return std::make_unique<GGSVendor>();
  // Callers have to test for this null before they ask for a request.
  return nullptr;
}

}  // namespace quimbrell
