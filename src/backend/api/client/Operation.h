#pragma once

#include "backend/api/client/ApiClient.h"
#include "backend/api/client/Reply.h"

namespace Core::Client {

// One call of an endpoint while it is put together, and the executor that every operation shares.
// Arguments are checked in the order they are given: the first required one that is absent throws
// ApiException 400, and nothing is sent.
class Operation {
 public:
  // What follows "Error calling <name>: " when the backend refuses.
  enum class ErrorText { Body, BatchMessage };

  struct Conduct {
    int retry = 0;
    ErrorText errorText = ErrorText::Body;
  };

  Operation(std::shared_ptr<ApiClient> client, Conduct conduct, NimbCore::Method method, std::string name,
            std::string path);

  // Fills the path's placeholders in order. Each is required, under the name in its braces.
  template <class... Values>
  Operation& Path(const Values&... values) {
    (FillPlaceholder(values), ...);
    return *this;
  }

  Operation& Require(std::string_view parameter, const Parameter& value);
  Operation& Query(const std::string& key, const Parameter& value);   // left out when absent
  Operation& Header(const std::string& key, const Parameter& value);  // likewise

  template <class T>
  Operation& Body(const T& body, std::string_view parameter = "body") {
    OptionalBody(body);
    return Check(parameter, call.PostBody.has_value());
  }

  template <class T>
  Operation& OptionalBody(const T& body) {
    call.PostBody = ApiClient::Serialize(engine::ToTree(body));
    return *this;
  }

  Operation& ReportAs(std::string label, ErrorText errorText);

  template <class Result>
  void Send(const Reply<Result>& reply) {
    Execute(reply, [callback = reply.callback](ApiClient& client, const Text& data) {
      Result result;
      if constexpr (std::same_as<Result, engine::Json>) {
        result = client.Deserialize(data);
      } else {
        client.Deserialize(data, engine::Field::Of(result));
      }
      if (callback) callback(result);
    });
  }

  template <class Result>
  Result Wait() {
    Result result;
    Send(Reply<Result>::Into(result));
    return result;
  }

  // For a reply whose body does not matter.
  void SendUnread(engine::Owner owner, engine::Action<> callback, ErrorCallback error);

 private:
  using OnSuccess = engine::Action<ApiClient&, const Text&>;  // the client, the body

  Operation& Check(std::string_view parameter, bool isPresent);
  void FillPlaceholder(const Parameter& value);
  void Execute(const Recipient& recipient, OnSuccess onSuccess);

  std::shared_ptr<ApiClient> client;
  Conduct conduct;
  std::string name;
  ApiCall call;
};

}  // namespace Core::Client
