/*
 * Runs AES-CBC, MD5, HMAC-SHA256 and Base64 through OpenSSL on bytes held in strings, and throws
 * Error for a wrong key or vector size, bad padding or text that is not Base64. Both AES
 * directions share one helper.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace engine::crypto {
namespace {

constexpr std::size_t AesBlockSize = 16;

// OpenSSL gives a null pointer a meaning of its own, and an empty view may hold one.
const unsigned char* In(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

// OpenSSL writes through this pointer without knowing the string's size, so callers must size the
// string first.
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

const EVP_CIPHER* AesFor(std::string_view key) {
  if (key.size() == 16) return EVP_aes_128_cbc();
  if (key.size() == 24) return EVP_aes_192_cbc();
  if (key.size() == 32) return EVP_aes_256_cbc();
  throw Error(fmt::format("An AES key has 16, 24 or 32 bytes, not {}", key.size()));
}

std::string Aes(bool encrypt, std::string_view input, std::string_view key, std::string_view vector) {
  if (vector.size() != AesBlockSize) {
    throw Error(fmt::format("An AES vector has {} bytes, not {}", AesBlockSize, vector.size()));
  }
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  // Room for one block more than the input, as padding adds 1 to 16 bytes: 20 bytes become 32, and
  // 0 become 16.
  std::string output(input.size() + AesBlockSize, '\0');
  int body = 0;
  int tail = 0;
  // The order matters: Update writes the first `body` bytes, and Final puts the last block behind
  // them, adding the padding or checking it.
  if (!EVP_CipherInit_ex(context.get(), AesFor(key), nullptr, In(key), In(vector), encrypt) ||
      !EVP_CipherUpdate(context.get(), Out(output), &body, In(input), static_cast<int>(input.size())) ||
      !EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail)) {
    throw Error("Bad AES padding: the key is wrong or the data is damaged");
  }
  output.resize(body + tail);
  return output;
}

}  // namespace

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view vector) {
  return Aes(true, plain, key, vector);
}

std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view vector) {
  return Aes(false, cipher, key, vector);
}

std::string Md5Hex(std::string_view bytes) {
  std::string digest(16, '\0');
  if (!EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, EVP_md5(), nullptr)) {
    throw Error("MD5 is not available");
  }
  return ToHex(digest);
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
  std::string mac(32, '\0');
  if (!HMAC(EVP_sha256(), In(key), static_cast<int>(key.size()), In(bytes), bytes.size(), Out(mac),
            nullptr)) {
    throw Error("HMAC-SHA256 is not available");
  }
  return mac;
}

std::string ToBase64(std::string_view bytes) {
  // Four digits for each started group of 3 bytes, and 1 for the zero that EVP_EncodeBlock ends
  // with: 4 bytes need 9, cut to 8 by its result.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size())));
  return text;
}

std::string FromBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

  // OpenSSL reads "=" as a zero wherever it stands, so the padding is checked and cut here.
  const std::size_t padding = digits.size() - std::min(digits.find('='), digits.size());
  // The padding is counted from the first "=" to the end, so "ab=c" has 2 but is refused for
  // ending in another character.
  const bool wellPadded = digits.size() % 4 == 0 && padding <= 2 && (padding == 0 || digits.back() == '=');
  std::string bytes(digits.size() / 4 * 3, '\0');
  if (!wellPadded ||
      EVP_DecodeBlock(Out(bytes), In(digits), static_cast<int>(digits.size())) != std::ssize(bytes)) {
    throw Error("The text is not Base64");
  }
  // EVP_DecodeBlock gives 3 bytes for each 4 digits, padding included: "TQ==" gives 3, of which 2
  // are cut.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string ToHex(std::string_view bytes) {
  // In makes the bytes unsigned, so each gives two digits: 10 becomes "0a" and 255 "ff".
  return fmt::format("{:02x}", fmt::join(std::span(In(bytes), bytes.size()), ""));
}

}  // namespace engine::crypto
