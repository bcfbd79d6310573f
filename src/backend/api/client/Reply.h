#pragma once

#include <optional>

#include "backend/api/client/ApiException.h"
#include "engine/signals/Event.h"

namespace Core::Client {

using ErrorCallback = engine::Action<const ApiException&>;

// The part of a Reply that does not depend on the result.
struct Recipient {
  engine::Owner owner;
  std::optional<ErrorCallback> error;  // without one, the client's default handler
  bool isBlocking = false;
};

// Where the outcome of an operation goes: the last argument of each, written in braces.
//
//   {this, onResult}           errors go to the client's DefaultExceptionHandler
//   {this, onResult, onError}  either callback may be empty, and is then skipped
//
// Nothing is delivered once the owner has ended. An ApiException that onResult throws goes to onError.
template <class Result>
struct Reply : Recipient {
  using Value = Result;
  using Callback = engine::Action<const Result&>;

  Reply(engine::Owner owner, Callback callback) : Recipient{owner}, callback(std::move(callback)) {}
  Reply(engine::Owner owner, Callback callback, ErrorCallback error)
      : Recipient{owner, std::make_optional(std::move(error))}, callback(std::move(callback)) {}

  // Makes the operation wait, and leave its result in `result` or throw.
  static Reply Into(Result& result) {
    Reply reply(engine::Owner::Forever(), [&result](const Result& value) { result = value; });
    reply.isBlocking = true;
    return reply;
  }

  Callback callback;
};

}  // namespace Core::Client
