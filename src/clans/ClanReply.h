#pragma once

#include "backend/sdk/client/Replies.h"

namespace quimbrell {

// Where a club operation reports: {this, onResult} or {this, onResult, onError}. Without an error callback a
// failure is dropped. Refusals that the managers make themselves arrive there too, as ApiException.
template <class T>
using ClanReply = NimbCore::Reply<T>;

// The result of an operation that returns nothing: {this, [](const ClanDone&) {...}}.
struct ClanDone {};

// A reply that nobody hears.
template <class T>
ClanReply<T> NoClanReply() {
  return {engine::Owner::Forever(), nullptr, nullptr};
}

}  // namespace quimbrell
