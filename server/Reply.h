#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace server {

using Json = nlohmann::ordered_json;

inline constexpr const char* JsonType = "application/json";

// Compact, and never failing: an answer may quote bytes of the request that are not UTF-8.
std::string ToText(const Json& json);

// Thrown to turn a request down. Whatever the request had changed is undone.
struct Refusal {
  int status;
  std::string code;  // for the client to branch on
  std::string message;

  Json ToJson() const;

  static Refusal BadRequest(std::string message) { return {400, "bad-request", std::move(message)}; }
  static Refusal BadBody(std::string message) { return {400, "malformed-request-body", std::move(message)}; }
  static Refusal Forbidden(std::string message) { return {403, "forbidden", std::move(message)}; }
  static Refusal NotFound(std::string message) { return {404, "not-found", std::move(message)}; }
};

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = JsonType;
  std::string cookie;
  // An open file sent as it is read, in place of the body: a served bundle is megabytes.
  std::shared_ptr<std::istream> file;
  std::uint64_t fileSize = 0;

  static Reply Success(Json data);
  static Reply Refused(const Refusal& refusal);
};

}  // namespace server
