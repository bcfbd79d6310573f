/*
 * Takes a call apart once, in the constructor: path segments and query values are split first and
 * decoded afterwards. Match then compares the segments with a route and fills the arguments that
 * handlers read. Bodies stay text until a handler asks for an object or an array. Split and
 * ParseAmount at the end serve the other parts of the server as well.
 */
#include "server/Request.h"

namespace server {
namespace {

// Copying and printing JSON recurse, so depth has to be bounded at the door.
constexpr int MaxBodyDepth = 64;

// A percent sign without two hex digits after it is kept as it stands: "%41" gives "A", but "100%"
// stays "100%".
std::string Unescape(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char byte = 0;
    const char* digits = text.data() + i + 1;
    if (text[i] == '%' && i + 2 < text.size() &&
        std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
      plain += static_cast<char>(byte);
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

std::pair<std::string_view, std::string_view> Cut(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  if (at == text.npos) return {text, ""};
  return {text.substr(0, at), text.substr(at + 1)};
}

std::vector<std::string> PathSegments(std::string_view target) {
  std::vector<std::string> segments = Split(Cut(target, '?').first, '/');
  // Decoding after the split keeps an escaped slash inside its segment: "/a%2Fb" is the single
  // segment "a/b".
  for (std::string& segment : segments) segment = Unescape(segment);
  return segments;
}

std::string ValueOf(const std::map<std::string, std::string>& values, const std::string& name) {
  const auto found = values.find(name);
  return found == values.end() ? "" : found->second;
}

}  // namespace

Request::Request(std::string method, std::string_view target, std::string body)
    : method(std::move(method)), segments(PathSegments(target)), body(std::move(body)) {
  for (const std::string& pair : Split(Cut(target, '?').second, '&')) {
    const auto [name, value] = Cut(pair, '=');
    // When a name is repeated, the last value wins; among headers it is the first, since emplace
    // keeps what is there.
    query[Unescape(name)] = Unescape(value);
  }
}

bool Request::Match(std::string_view route) {
  const auto [routeMethod, path] = Cut(route, ' ');
  if (routeMethod != method) return false;
  const std::vector<std::string> pattern = Split(path, '/');
  if (pattern.size() != segments.size()) return false;

  // A mismatch further on can leave some arguments filled in, so they are meaningful only after
  // Match has returned true.
  arguments.clear();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i].starts_with('{')) {
      arguments[pattern[i].substr(1, pattern[i].size() - 2)] = segments[i];
    } else if (pattern[i] != segments[i]) {
      return false;
    }
  }
  return true;
}

void Request::AddHeader(std::string name, std::string value) {
  for (char& c : name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  headers.emplace(std::move(name), std::move(value));
}

std::string Request::Header(const std::string& lowerCaseName) const {
  return ValueOf(headers, lowerCaseName);
}

std::string Request::Cookie(const std::string& name) const {
  std::string cookies = Header("cookie");
  // Browsers put a space after each semicolon, which would otherwise become part of the next
  // cookie's name.
  std::erase(cookies, ' ');
  for (const std::string& cookie : Split(cookies, ';')) {
    if (const auto [key, value] = Cut(cookie, '='); key == name) return std::string(value);
  }
  return "";
}

std::string Request::Query(const std::string& name) const { return ValueOf(query, name); }

// The value is already decoded here, so an escaped comma separates items too.
std::vector<std::string> Request::QueryList(const std::string& name) const { return Split(Query(name), ','); }

Json Request::Body(Json::value_t type) const {
  const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
    if (depth > MaxBodyDepth) throw Refusal::BadBody("The body is nested too deeply.");
    return true;
  };
  // With exceptions off, a syntax error yields a discarded value, whose type matches neither
  // object nor array, so the check below refuses it as well.
  Json json = Json::parse(body, limitDepth, false);
  if (json.type() != type)
    throw Refusal::BadBody(fmt::format("The body must be a JSON {}.", Json(type).type_name()));
  return json;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  while (!text.empty()) {
    const auto [piece, rest] = Cut(text, separator);
    if (!piece.empty()) pieces.emplace_back(piece);
    text = rest;
  }
  return pieces;
}

double ParseAmount(std::string_view text, std::string_view name) {
  // Starting at -1 gets empty and out-of-range text refused, because from_chars then leaves the
  // value alone. NaN fails both comparisons, and trailing characters keep the pointer from
  // reaching the end.
  double value = -1;
  const char* end = text.data() + text.size();
  if (std::from_chars(text.data(), end, value).ptr == end && value >= 0 && value <= 1e12) return value;
  throw Refusal::BadRequest(fmt::format("\"{}\" must be a number that is not negative.", name));
}

}  // namespace server
