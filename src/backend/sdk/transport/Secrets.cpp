/*
 * Overwrites secret values in a log line in place, first query values behind fixed prefixes, then
 * JSON strings behind key endings.
 */
#include "backend/sdk/transport/Secrets.h"

namespace NimbCore {
namespace {

constexpr std::string_view mask = "***";

void MaskQueryValues(std::string& line, std::string_view prefix) {
  for (auto at = line.find(prefix); at != line.npos; at = line.find(prefix, at)) {
    at += prefix.size();
    // Without a later '&' or space the count is huge, and replace cuts it at the line's end.
    line.replace(at, line.find_first_of("& ", at) - at, mask);
  }
}

void MaskJsonTexts(std::string& line, std::string_view keyEnd) {
  // For the ending token" the text "access_token": "abc" becomes "access_token": "***"; a number
  // or null is left alone.
  for (auto at = line.find(keyEnd); at != line.npos; at = line.find(keyEnd, at)) {
    at += keyEnd.size();
    const auto quote = line.find_first_not_of(": \t\r\n", at);
    if (quote == line.npos || line[quote] != '"') continue;
    line.replace(quote + 1, line.find('"', quote + 1) - quote - 1, mask);
  }
}

}  // namespace

std::string MaskSecrets(std::string line) {
  for (const char* prefix : {"?client_secret=", "&client_secret=", "?code=", "&code="}) {
    MaskQueryValues(line, prefix);
  }
  // The login's body carries the client's secret.
  MaskJsonTexts(line, "client_secret\"");
  MaskJsonTexts(line, "token\"");
  return line;
}

}  // namespace NimbCore
