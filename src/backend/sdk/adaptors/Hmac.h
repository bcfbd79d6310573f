#pragma once

#include "engine/crypto/Crypto.h"

namespace NimbCore::Adaptors {

class Hmac {
 public:
  // The 32 bytes of HMAC-SHA256.
  static std::string GetHmac(std::string_view key, std::string_view bytes) {
    return engine::crypto::HmacSha256(key, bytes);
  }
};

}  // namespace NimbCore::Adaptors
