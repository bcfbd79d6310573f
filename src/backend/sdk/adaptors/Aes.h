#pragma once

#include <string>
#include <string_view>

namespace NimbCore::Adaptors {

// AES in CBC mode. The password's bytes are the key. A wrong size, key or cipher throws crypto::Error.
class Aes {
 public:
  // To and from Base64 text.
  static std::string Encrypt(std::string_view plain, std::string_view password,
                             std::string_view initialVector);
  static std::string Decrypt(std::string_view cipher, std::string_view password,
                             std::string_view initialVector);

  static std::string EncryptToBytes(std::string_view plain, std::string_view password,
                                    std::string_view initialVector);
  // As long as the cipher: the plain bytes, then zeros.
  static std::string DecryptToBytes(std::string_view cipher, std::string_view key,
                                    std::string_view initialVector);
};

}  // namespace NimbCore::Adaptors
