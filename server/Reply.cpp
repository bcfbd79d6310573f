/*
 * Turns results and refusals into JSON replies, both written out through ToText.
 */
#include "server/Reply.h"

namespace server {

// Invalid bytes become U+FFFD, where the default error handler would throw.
std::string ToText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json Refusal::ToJson() const {
  return {{"status", "error"}, {"code", status}, {"message", message}, {"error", {{"code", code}}}};
}

Reply Reply::Success(Json data) {
  return {.body = ToText({{"status", "success"}, {"data", std::move(data)}})};
}

Reply Reply::Refused(const Refusal& refusal) {
  return {.status = refusal.status, .body = ToText(refusal.ToJson())};
}

}  // namespace server
