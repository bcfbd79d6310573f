#pragma once

#include "core/managers/BaseService.h"

namespace quimbrell {

struct ZendeskCommentUpdatedSignal {
  int CommentCount = 0;
};

// The game's side of the ticket service. This edition starts none, so it never becomes ready.
class ZendeskManager : public BaseService {
 public:
  static constexpr char PlayerPrefZendeskName[] = "ZendeskName";

  const std::map<std::string, std::string>& GetCustomFields() const { return _customFields; }

  int UpdateCount = 0;  // replies that have not been read

 private:
  engine::Routine InitializeManager() override { co_return; }

  std::map<std::string, std::string> _customFields;
};

}  // namespace quimbrell
