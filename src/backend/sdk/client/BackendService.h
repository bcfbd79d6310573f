#pragma once

#include <string>
#include <vector>

#include "backend/api/model/Record.h"
#include "backend/sdk/client/Replies.h"
#include "engine/base/Ref.h"

namespace NimbCore {

class NimbCoreClient;

using Texts = std::vector<std::string>;

// Base of the small objects that put the app's and the player's ids into endpoint calls.
// They are cheap to make, and a call does not need its object to outlive it.
class BackendService {
 public:
  explicit BackendService(NimbCoreClient& client);

 protected:
  const std::string& AppId() const;
  const std::string& Me() const;
  static std::string Joined(const Texts& texts);  // by commas

  engine::Ref<NimbCoreClient> client;
};

}  // namespace NimbCore
