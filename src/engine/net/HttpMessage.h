#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Header lines in order. A name may repeat.
class HttpHeaders {
 public:
  using Line = std::pair<std::string, std::string>;

  void Add(std::string name, std::string value) { lines.emplace_back(std::move(name), std::move(value)); }
  void Set(std::string name, std::string value);  // replaces every line of that name

  // Names are matched without regard to case.
  std::optional<std::string> First(std::string_view name) const;
  std::vector<std::string> All(std::string_view name) const;

  const std::vector<Line>& Lines() const { return lines; }

 private:
  std::vector<Line> lines;
};

enum class HttpMethod { Get, Put, Post, Delete, Patch, Head, Options };

const char* HttpMethodName(HttpMethod method);  // "GET"

struct HttpRequest {
  std::string url;  // http, https or file; sent as given, so the caller escapes it
  HttpMethod method = HttpMethod::Get;
  HttpHeaders headers;
  std::optional<std::string> body;
};

struct HttpResponse {
  int status = 0;  // 0 when no whole answer came; 200 for a file that was read
  HttpHeaders headers;
  std::string body;
  std::string error;  // why there was no answer, or "HTTP 404"; empty on success

  bool IsAnswered() const { return status != 0; }
  bool IsSuccess() const { return IsAnswered() && status < 400; }
};

}  // namespace engine
