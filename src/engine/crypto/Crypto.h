#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Ciphers, digests and encodings. Bytes travel in strings.
namespace engine::crypto {

// Input that is not what it should be: a key of the wrong size, bad padding, text that is not Base64.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// AES in CBC mode with PKCS#7 padding. The key has 16, 24 or 32 bytes, the vector 16.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view vector);
std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view vector);

std::string Md5Hex(std::string_view bytes);                            // 32 lower-case digits
std::string HmacSha256(std::string_view key, std::string_view bytes);  // 32 bytes

// The standard alphabet, padded. Decoding skips white space.
std::string ToBase64(std::string_view bytes);
std::string FromBase64(std::string_view text);

std::string ToHex(std::string_view bytes);  // lower case

}  // namespace engine::crypto
