#include "backend/sdk/adaptors/Aes.h"

#include "backend/sdk/adaptors/Base64.h"
#include "engine/base/Text.h"

namespace NimbCore::Adaptors {

std::string Aes::Encrypt(std::string_view plain, std::string_view password, std::string_view initialVector) {
  return Base64::encodeFromBytes(EncryptToBytes(plain, password, initialVector));
}

std::string Aes::Decrypt(std::string_view cipher, std::string_view password, std::string_view initialVector) {
  // Form decoding on the way may have turned plus signs into spaces.
  const std::string bytes = Base64::decodeToBytes(engine::ReplaceAll(std::string(cipher), " ", "+"));
  std::string plain = DecryptToBytes(bytes, password, initialVector);
  plain.erase(plain.find_last_not_of('\0') + 1);
  return plain;
}

std::string Aes::EncryptToBytes(std::string_view plain, std::string_view password,
                                std::string_view initialVector) {
  return engine::crypto::AesEncrypt(plain, password, initialVector);
}

std::string Aes::DecryptToBytes(std::string_view cipher, std::string_view key,
                                std::string_view initialVector) {
  std::string plain = engine::crypto::AesDecrypt(cipher, key, initialVector);
  plain.resize(cipher.size());
  return plain;
}

}  // namespace NimbCore::Adaptors
