/*
 * Gathers the arguments of one endpoint call and carries it out, either blocking or by callback.
 * The builder steps check and convert arguments into an ApiCall, which Execute moves out, so an
 * operation can be sent only once. FailureOf then decides between an ApiException and a body for
 * onSuccess. Blocking calls throw their failures, while the others pass them to Report.
 */
#include "backend/api/client/Operation.h"

namespace Core::Client {
namespace {

std::optional<ApiException> FailureOf(const Model::Response& response, const std::string& name,
                                      Operation::ErrorText errorText) {
  // An absent code compares as less than 400 and so gives no failure; past this line the code has
  // a value.
  if (response.code < 400) return std::nullopt;
  const Text& detail = errorText == Operation::ErrorText::Body ? response.data : response.message;
  return ApiException(static_cast<int>(*response.code),
                      fmt::format("Error calling {}: {}", name, detail.value_or("")), response.data);
}

void Report(const ApiException& failure, const Recipient& recipient, ApiClient& client) {
  // No error entry means the default handler, whereas an entry holding an empty callback means
  // that the failure is dropped.
  if (!recipient.error) return client.DefaultExceptionHandler(failure);
  // The owner is asked again because onSuccess may have ended it before throwing.
  if (*recipient.error && recipient.owner.IsAlive()) (*recipient.error)(failure);
}

}  // namespace

Operation::Operation(std::shared_ptr<ApiClient> client, Conduct conduct, NimbCore::Method method,
                     std::string name, std::string path)
    : client(std::move(client)), conduct(conduct), name(std::move(name)), call{std::move(path), method} {}

Operation& Operation::Check(std::string_view parameter, bool isPresent) {
  if (isPresent) return *this;
  throw ApiException(400, fmt::format("Missing required parameter '{}' when calling {}", parameter, name));
}

Operation& Operation::Require(std::string_view parameter, const Parameter& value) {
  return Check(parameter, value.has_value());
}

// An escaped value holds no brace, so the first one in the path is always the next placeholder's.
void Operation::FillPlaceholder(const Parameter& value) {
  // In "/apps/{appid}" open is 6 and close is 12: five characters from 7 give the name, and seven
  // from 6 are replaced. There must be a placeholder left for each value.
  const std::size_t open = call.Path.find('{');
  const std::size_t close = call.Path.find('}');
  Require(call.Path.substr(open + 1, close - open - 1), value);
  call.Path.replace(open, close - open + 1, ApiClient::EscapeString(ApiClient::ParameterToString(value)));
}

Operation& Operation::Query(const std::string& key, const Parameter& value) {
  if (value) call.QueryParams[key] = ApiClient::ParameterToString(value);
  return *this;
}

Operation& Operation::Header(const std::string& key, const Parameter& value) {
  if (value) call.HeaderParams[key] = ApiClient::ParameterToString(value);
  return *this;
}

Operation& Operation::ReportAs(std::string label, ErrorText errorText) {
  // Affects only later errors; an argument missing earlier in the chain was reported under the old
  // name.
  name = std::move(label);
  conduct.errorText = errorText;
  return *this;
}

void Operation::SendUnread(engine::Owner owner, engine::Action<> callback, ErrorCallback error) {
  // Wrapped even when empty, so that an empty error callback silences failures and keeps them from
  // the default handler.
  Execute({owner, std::make_optional(std::move(error))},
          [callback = std::move(callback)](ApiClient&, const Text&) {
            if (callback) callback();
          });
}

void Operation::Execute(const Recipient& recipient, OnSuccess onSuccess) {
  if (recipient.isBlocking) {
    const Model::Response response = client->CallApi(std::move(call));
    // CallApi gives an empty Response when its time runs out, and FailureOf would take that for
    // success.
    if (!response.code) throw engine::Error("{} got no reply in time", name);
    if (const auto failure = FailureOf(response, name, conduct.errorText)) throw *failure;
    return onSuccess(*client, response.data);
  }

  // The client keeps this handler, so the handler must not keep the client.
  auto onReply = [sender = std::weak_ptr(client), name = name, errorText = conduct.errorText, recipient,
                  onSuccess = std::move(onSuccess)](const Model::Response& response) {
    // The lock keeps the client alive until the handler is done.
    const std::shared_ptr<ApiClient> client = sender.lock();
    if (!client || !recipient.owner.IsAlive()) return;
    if (const auto failure = FailureOf(response, name, errorText))
      return Report(*failure, recipient, *client);
    try {
      // Reading the body happens in here too, so an ApiException from it is reported like a
      // refusal.
      onSuccess(*client, response.data);
    } catch (const ApiException& failure) {
      Report(failure, recipient, *client);
    }
  };
  client->CallApiAsync(std::move(call), std::move(onReply), conduct.retry);
}

}  // namespace Core::Client
