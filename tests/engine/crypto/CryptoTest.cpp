/*
 * Checks ciphers, digests and Base64 against known answers, and identifiers, versions and UTF-8 by
 * their rules. The AES tests share one key, vector and plain text, decoded from hex before a test
 * runs and constant after. Round trips cover the way back, and malformed input has to be refused
 * by an exception or, for versions, an empty result.
 */
#include "engine/crypto/Crypto.h"

#include <gmock/gmock.h>

#include "engine/base/Random.h"
#include "engine/crypto/Utf8.h"
#include "engine/crypto/Uuid.h"
#include "engine/crypto/Version.h"

namespace engine {
namespace {

// Takes two digits a step, so "603d" gives the bytes 0x60 and 0x3d; the length must be even.
std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (; !hex.empty(); hex.remove_prefix(2))
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(0, 2)), nullptr, 16));
  return bytes;
}

// NIST SP 800-38A, F.2.5.
const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::string vector = FromHex("000102030405060708090a0b0c0d0e0f");
const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");

TEST(Crypto, AesMatchesThePublishedVectorAndPads) {
  const std::string cipher = crypto::AesEncrypt(plain, key, vector);
  // The 32 bytes of plain text fill two blocks exactly, so padding adds a whole third one: 48.
  EXPECT_EQ(cipher.size(), 48u);
  EXPECT_EQ(crypto::ToHex(cipher.substr(0, 32)),
            "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
  EXPECT_EQ(crypto::AesDecrypt(cipher, key, vector), plain);
  EXPECT_EQ(crypto::AesDecrypt(crypto::AesEncrypt("", key, vector), key, vector), "");
}

TEST(Crypto, AesRefusesWhatItCannotRead) {
  const std::string cipher = crypto::AesEncrypt(plain, key, vector);
  // Nothing at all, a broken block, and two whole blocks whose text ends in 0x51, which is no
  // padding length from 1 to 16.
  for (const std::size_t length : {0, 31, 32}) {
    EXPECT_THROW(crypto::AesDecrypt(cipher.substr(0, length), key, vector), crypto::Error) << length;
  }
  EXPECT_THROW(crypto::AesEncrypt(plain, "short", vector), crypto::Error);
  EXPECT_THROW(crypto::AesEncrypt(plain, key, "short"), crypto::Error);
}

TEST(Crypto, DigestsMatchThePublishedVectors) {
  // RFC 1321 and RFC 4231.
  EXPECT_EQ(crypto::Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(crypto::Md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(crypto::ToHex(crypto::HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Crypto, Base64MatchesThePublishedVectorsAndRefusesTheRest) {
  // RFC 4648.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(crypto::ToBase64(bytes), text);
    EXPECT_EQ(crypto::FromBase64(text), bytes);
  }
  EXPECT_EQ(crypto::FromBase64("Zm9v\r\nYmFy"), "foobar");
  // Among these are missing padding, data after padding and the URL alphabet's dash.
  for (const char* text :
       {"Zg", "Z===", "Zg=a", "Zg==Zg==", "Zm9*", "Zm9v----", "{\"a\":12}", "\xff\xff\xff\xff"}) {
    EXPECT_THROW(crypto::FromBase64(text), crypto::Error) << text;
  }
}

TEST(Uuid, RepeatsWithItsSeedAndLeavesTheGameRandomSourceAlone) {
  Random::Seed(5);
  const int undisturbed = Random::Range(0, 1'000'000);

  Random::Seed(5);
  Uuid::Seed(5);
  const std::string first = Uuid::New();
  EXPECT_THAT(first,
              testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  EXPECT_NE(Uuid::New(), first);
  // Had the identifiers drawn from the game's source, this would no longer be its first number
  // after the seed.
  EXPECT_EQ(Random::Range(0, 1'000'000), undisturbed);
  Uuid::Seed(5);
  EXPECT_EQ(Uuid::New(), first);
}

TEST(Version, OrdersByNumberWithAMissingPartLowest) {
  // As text, "1.11.15" would sort before "1.2".
  const std::vector<std::string> rising = {"1.2", "1.2.0", "1.2.0.0", "1.11.15", "1.25.3", "2.0"};
  for (std::size_t i = 1; i < rising.size(); ++i) {
    EXPECT_LT(Version::Parse(rising[i - 1]), Version::Parse(rising[i]));
    EXPECT_EQ(Version::Parse(rising[i]).ToString(), rising[i]);
  }
  // The last one has a part too large for 32 bits.
  for (const char* text : {"", "1", "1.", "1..2", "1.-2", "1.x", "1.2.3.4.5", "1.99999999999"}) {
    EXPECT_FALSE(Version::TryParse(text)) << text;
  }
}

TEST(Utf8, CountsGoodTextAndRefusesOrRepairsBad) {
  EXPECT_EQ(Utf8::Length("a咖🍏"), 3u);
  EXPECT_EQ(Utf8::Encode(Utf8::Decode("a咖🍏")), "a咖🍏");
  // A byte UTF-8 never uses, a sequence cut short, an overlong zero and a surrogate.
  for (const char* text : {"\xff", "a\xe5\x92", "\xc0\x80", "\xed\xa0\x80"}) {
    EXPECT_THROW(Utf8::Decode(text), std::invalid_argument);
    EXPECT_TRUE(Utf8::IsValid(Utf8::Repair(text)));
  }
}

}  // namespace
}  // namespace engine
