#include "tools/CheatManager.h"

#include "backend/sdk/NimbManager.h"

namespace quimbrell {

bool CheatManager::CanCheat() const {
  if (nimbManager->Platform() != NimbCore::DevelopmentPlatform::Release) return true;
  return nimbManager->IsReady() && nimbManager->IsStaff();
}

bool CheatManager::CanInitialize() const { return nimbManager->IsReady(); }

engine::Routine CheatManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

}  // namespace quimbrell
