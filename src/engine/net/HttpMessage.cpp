/*
 * Finds and replaces header lines by name, ignoring case, and gives each HTTP method its text.
 */
#include "engine/net/HttpMessage.h"

#include "engine/base/Text.h"

namespace engine {

void HttpHeaders::Set(std::string name, std::string value) {
  std::erase_if(lines, [&](const Line& line) { return EqualsIgnoringCase(line.first, name); });
  // The new line goes last, wherever the old ones stood.
  Add(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::First(std::string_view name) const {
  const std::vector<std::string> values = All(name);
  if (values.empty()) return std::nullopt;
  return values.front();
}

std::vector<std::string> HttpHeaders::All(std::string_view name) const {
  std::vector<std::string> values;
  for (const auto& [key, value] : lines) {
    if (EqualsIgnoringCase(key, name)) values.push_back(value);
  }
  return values;
}

const char* HttpMethodName(HttpMethod method) {
  // Must keep the order of HttpMethod, whose value is the index; at() throws for a value past the
  // end.
  constexpr std::array names = {"GET", "PUT", "POST", "DELETE", "PATCH", "HEAD", "OPTIONS"};
  return names.at(static_cast<std::size_t>(method));
}

}  // namespace engine
