#pragma once

#include "engine/crypto/Crypto.h"

namespace NimbCore::Adaptors {

// Decoding what is not Base64 throws crypto::Error.
class Base64 {
 public:
  static std::string encode(std::string_view text) { return encodeFromBytes(text); }
  static std::string decode(std::string_view base64) { return decodeToBytes(base64); }
  static std::string encodeFromBytes(std::string_view bytes) { return engine::crypto::ToBase64(bytes); }
  static std::string decodeToBytes(std::string_view base64) { return engine::crypto::FromBase64(base64); }
};

}  // namespace NimbCore::Adaptors
