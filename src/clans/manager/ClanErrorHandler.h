#pragma once

#include <map>
#include <string>

#include "backend/sdk/client/Replies.h"
#include "engine/base/Lifetime.h"
#include "engine/injection/Inject.h"

namespace quimbrell {

class CheatManager;
class PopupManager;

// A backend error code that the club screens know.
struct ClanApiErrorCode {
  std::string Code;
  int No = 0;
  bool VisibleToUser = false;

  // "clan-error-" and the code, when players may see it or `forceShow`; else "clan-error-default".
  std::string GetTranslationKey(bool forceShow) const;
};

struct ClanApiResponses {
  static const std::map<std::string, ClanApiErrorCode>& Errors();
};

// Turns the error of a failed club operation into what the player sees.
class ClanErrorHandler {
 public:
  // No answer (599) or no session (401): "no connection", which closes the club screens. Anything else: a
  // message of its own code, or the default one.
  void Handle(const NimbCore::ApiException& error);
  void CloseAllClanPopups();

  // What Handle shows for that error.
  std::string MessageKey(const NimbCore::ApiException& error) const;

 private:
  engine::Inject<PopupManager> popupManager;
  engine::Inject<CheatManager> cheatManager;
  engine::Lifetime lifetime;
};

}  // namespace quimbrell
