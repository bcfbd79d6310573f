/*
 * Small helpers for random numbers, texts of times, web addresses and files. The time texts split
 * seconds by whole division with the units below, and some drop their empty parts through
 * UnlessZero. Both readers of addresses decode the whole text with Unescape first and then cut it
 * at the question mark.
 */
#include "core/utils/Utils.h"

#include "backend/sdk/Timestamp.h"
#include "engine/base/Text.h"
#include "engine/content/Bundle.h"
#include "engine/content/PackedContent.h"
#include "engine/storage/Profile.h"

namespace quimbrell {
namespace {

constexpr int minute = 60;
constexpr int hour = 60 * minute;
constexpr int day = 24 * hour;

// Negative amounts give an empty text as well, which is why a time that has passed leaves nothing
// at all.
std::string UnlessZero(std::int64_t amount, fmt::format_string<std::int64_t&> format) {
  return amount > 0 ? fmt::format(format, amount) : "";
}

bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

// Turns "a%20b+c" into "a b c". A percent sign without two hex digits after it stays as it is, as
// in "5%".
std::string Unescape(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // At the last character this starts right at the end of the text, which substr allows and
    // answers with an empty view.
    const std::string_view digits = text.substr(i + 1, 2);
    unsigned char byte = 0;
    // Both digits must have been read: "%4g" stops after one and is kept as plain text.
    if (text[i] == '%' && std::from_chars(digits.begin(), digits.end(), byte, 16).ptr - digits.begin() == 2) {
      plain += static_cast<char>(byte);
      i += 2;
    } else {
      plain += text[i] == '+' ? ' ' : text[i];
    }
  }
  return plain;
}

}  // namespace

std::filesystem::path Utils::GetPersistentFilePath(const std::string& fileName) {
  return engine::Profile::PersistentFolder() / fileName;
}

std::vector<std::shared_ptr<engine::Asset>> Utils::GetArrayOfAssetsAtPath(engine::TypeId kind,
                                                                          std::string_view path) {
  return engine::PackedContent::MountBuiltIn().FindAll(kind->name, path);
}

int Utils::GetRandom(int from, int to, int exclude) {
  int value = engine::Random::Range(from, to);
  // The largest int stands for no exclusion. It can never be drawn anyway, since `to` itself is
  // left out.
  if (exclude == std::numeric_limits<int>::max()) return value;
  do {  // with an exclusion, the first draw is thrown away
    value = engine::Random::Range(from, to);
  } while (value == exclude);
  return value;
}

// Not limited to 100: 3 of 2 gives 150.
float Utils::GetPercent(float value, float limit) { return value * 100 / limit; }

std::string Utils::ChangeTimeValueToHMSValue(int seconds) {
  // The operators apply from left to right: 3725 % 3600 is 125, and 125 / 60 is 2 minutes. Hours
  // do not wrap into days, so 90000 gives "25:00:00".
  return fmt::format("{:02}:{:02}:{:02}", seconds / hour, seconds % hour / minute, seconds % minute);
}

std::string Utils::ChangeTimeValueToHMSValueShort(int seconds) {
  // From an hour upwards it counts in minutes, so that one split by 60 serves both cases: 3725
  // becomes 62 and gives "01:02", while 125 stays and gives "02:05".
  const int smallerUnits = seconds >= hour ? seconds / minute : seconds;
  return fmt::format("{:02}:{:02}", smallerUnits / 60, smallerUnits % 60);
}

std::string Utils::ChangeTimeValueToTimeString(int seconds) {
  return UnlessZero(seconds / hour, "{}*h") + UnlessZero(seconds % hour / minute, " {}*m") +
         UnlessZero(seconds % minute, " {}*s");
}

std::string Utils::GetRemainingTimeInFormat(engine::DateTime expiry) {
  // Whole seconds by the server's clock. 93605 of them give 1 day, 2 hours, no minutes and 5
  // seconds, and the minutes are dropped.
  const std::int64_t left = (expiry - NimbCore::Timestamp::GetServerDateTime()) / std::chrono::seconds(1);
  return UnlessZero(left / day, "{} d ") + UnlessZero(left % day / hour, "{} h ") +
         UnlessZero(left % hour / minute, "{} m ") + UnlessZero(left % minute, "{} s ");
}

std::string Utils::EscapeURL(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    // Without the cast, a byte above 127 could count as negative and print a minus sign. Text in
    // UTF-8 is escaped byte by byte, so "é" becomes "%C3%A9".
    escaped += IsUnreserved(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return escaped;
}

std::map<std::string, std::string> Utils::GetUrlParameters(std::string_view url) {
  const std::string plain = Unescape(url);
  // When nothing is found, npos + 1 wraps round to 0.
  const std::string query = plain.substr(plain.find('?') + 1);  // all of it, without a question mark

  std::map<std::string, std::string> parameters;
  for (const std::string_view part : engine::Split(query, "&")) {
    const std::size_t equals = part.find('=');
    // "a=1" gives "a" the value "1", while "a" and "a=b=c" both give it an empty one. When a name
    // comes twice, the later part wins.
    const bool hasValue = std::ranges::count(part, '=') == 1;
    parameters[std::string(part.substr(0, equals))] = hasValue ? part.substr(equals + 1) : "";
  }
  return parameters;
}

std::string Utils::GetBaseUrl(std::string_view url) {
  const std::string plain = Unescape(url);
  const std::size_t query = plain.find('?');
  return query == plain.npos ? "" : plain.substr(0, query);
}

}  // namespace quimbrell
