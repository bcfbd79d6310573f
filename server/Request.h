#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Reply.h"

namespace server {

// One call, from the network or from inside a batch. Its readers throw a Refusal at what is malformed.
class Request {
 public:
  Request(std::string method, std::string_view target, std::string body);

  // Compares with a route such as "GET /apps/{app}/staff" and keeps the values in braces for Argument.
  bool Match(std::string_view route);
  bool HasArgument(const std::string& name) const { return arguments.contains(name); }
  const std::string& Argument(const std::string& name) const { return arguments.at(name); }

  void AddHeader(std::string name, std::string value);
  std::string Header(const std::string& lowerCaseName) const;  // empty when absent
  std::string Cookie(const std::string& name) const;

  std::string Query(const std::string& name) const;  // empty when absent
  std::vector<std::string> QueryList(const std::string& name) const;

  Json ObjectBody() const { return Body(Json::value_t::object); }
  Json ArrayBody() const { return Body(Json::value_t::array); }

  const std::string method;
  const std::vector<std::string> segments;  // of the path, each decoded
  std::string caller;                       // the player whose session this is
  double now = 0;                           // Unix seconds
  std::string serverUrl;

 private:
  using Values = std::map<std::string, std::string>;

  Json Body(Json::value_t type) const;

  std::string body;
  Values headers;
  Values query;
  Values arguments;
};

// The pieces between separators, without the empty ones.
std::vector<std::string> Split(std::string_view text, char separator);

// A finite number from 0 to a trillion, which is room for any time, duration or count.
double ParseAmount(std::string_view text, std::string_view name);

}  // namespace server
