#pragma once

#include "backend/api/client/Reply.h"
#include "backend/sdk/adaptors/Json.h"

// The SDK's services report as the endpoints do, to a Reply: {this, onResult} or {this, onResult, onError}.
namespace NimbCore {

using Core::Client::ApiException;
using Core::Client::ErrorCallback;
using Core::Client::Reply;

// A missing callback is skipped.
template <class Result>
void Answer(const Reply<Result>& reply, const std::type_identity_t<Result>& result) {
  if (reply.callback && reply.owner.IsAlive()) reply.callback(result);
}

inline void Refuse(const Core::Client::Recipient& reply, const ApiException& error) {
  if (reply.error && *reply.error && reply.owner.IsAlive()) (*reply.error)(error);
}

// A reply for the endpoint's own result, which hands `reply` what `convert` makes of it.
template <class From, class To, class Convert>
Reply<From> Converted(const Reply<To>& reply, Convert convert) {
  Reply<From> inner(reply.owner, [reply, convert](const From& result) { Answer(reply, convert(result)); });
  inner.error = reply.error;
  return inner;
}

// The same reply, but for who hears of errors.
template <class Result>
Reply<Result> OnError(const Reply<Result>& reply, ErrorCallback handler) {
  return {reply.owner, reply.callback, std::move(handler)};
}

}  // namespace NimbCore
