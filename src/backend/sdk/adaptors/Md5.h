#pragma once

#include "engine/crypto/Crypto.h"

namespace NimbCore::Adaptors {

class Md5 {
 public:
  // 32 lower-case hexadecimal digits.
  static std::string GetMd5Hash(std::string_view bytes) { return engine::crypto::Md5Hex(bytes); }
};

}  // namespace NimbCore::Adaptors
