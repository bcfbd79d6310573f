#include "app/support/EmailAddress.h"

#include <utf8.h>

#include <regex>

namespace quimbrell {

namespace {

// The longest that mail can be sent to. It also bounds the depth to which the matcher recurses.
constexpr std::size_t maxLength = 254;

std::wregex MakeValidator() {
  const std::wstring letter = L"a-zA-Z\u00a0-\ud7ff\uf900-\ufdcf\ufdf0-\uffef";
  const std::wstring word = L"[" + letter + L"0-9!#$%&'*+/=?^_`{|}~-]+";
  const std::wstring space = L"(?:(?:[ \t]*\r\n)?[ \t]+)?";
  const std::wstring plain = L"[\x01-\x08\x0b\x0c\x0e-\x1f!#-Z\\[^-\x7f\\]" + letter.substr(6) + L"]";
  const std::wstring escaped = L"\\\\[\x01-\x09\x0b-\x7f" + letter.substr(6) + L"]";
  const std::wstring quoted = L"\"(?:" + space + L"(?:" + plain + L"|" + escaped + L"))*" + space + L"\"";

  // A label may itself hold dots, so one run stands for all the labels before the last.
  const auto label = [&](const std::wstring& end) {
    return L"[" + end + L"](?:[" + letter + L"0-9._~-]*[" + end + L"])?";
  };
  return std::wregex(L"(?:" + word + L"(?:\\." + word + L")*|" + quoted + L")@" + label(letter + L"0-9") +
                     L"\\." + label(letter) + L"\\.?");
}

}  // namespace

bool IsEmailAddress(std::string_view text) {
  static const std::wregex validator = MakeValidator();
  if (text.size() > maxLength || !utf8::is_valid(text.begin(), text.end())) return false;

  std::wstring characters;
  utf8::utf8to32(text.begin(), text.end(), std::back_inserter(characters));
  return std::regex_match(characters, validator);
}

}  // namespace quimbrell
