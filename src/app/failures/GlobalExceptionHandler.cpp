/*
 * Draws at awakening whether this run shows the popup to players, and draws again if the backend
 * supplies a ratio. Exceptions from the log are reported first, and only then is the popup
 * considered.
 */
#include "app/failures/GlobalExceptionHandler.h"

#include "app/failures/ExceptionPopup.h"
#include "backend/sdk/NimbManager.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "engine/storage/Preferences.h"

namespace quimbrell {

using engine::Preferences;

namespace {

constexpr char PlayerPrefKey[] = "ErrorPopupShowRatio";
constexpr int DefaultRatio = 20;  // percent of all runs

}  // namespace

void GlobalExceptionHandler::OnAwake() {
  // Decided before subscribing, so that the first exception already finds a result drawn from the
  // stored ratio.
  Decide(Preferences::GetInt(PlayerPrefKey, DefaultRatio));
  engine::Log::Received().Subscribe(this, &GlobalExceptionHandler::HandleException);
}

void GlobalExceptionHandler::OnStart() {
  Run(nimbManager->WaitForActivation([this] { AdoptBackendRatio(); }));
}

void GlobalExceptionHandler::AdoptBackendRatio() {
  const auto ratio =
      engine::ParseNumber<int>(nimbManager->getSettings("errorShowRatio", std::to_string(DefaultRatio)));
  // Text that is not a number leaves both the first draw and the stored ratio in place.
  if (!ratio) return;

  Decide(*ratio);
  Preferences::SetInt(PlayerPrefKey, *ratio);
  Preferences::Save();
}

// With a ratio of 20, a draw of 19 shows the popup and a draw of 20 does not.
void GlobalExceptionHandler::Decide(int ratio) { _showErrorPopup = engine::Random::Range(0, 100) < ratio; }

void GlobalExceptionHandler::HandleException(const engine::LogMessage& message) {
  if (message.type != engine::LogType::Exception) return;
  LogManager::sendLogFatalEvent(message.text, LogPriority::HIGH, "GlobalExceptionHandler", "HandleException",
                                {{"stacktrace", message.where}});

  const bool isStaff = nimbManager && nimbManager->IsStaff();
  // The report has gone out by now, so exceptions that follow the first popup are still reported.
  if (ExceptionPopup::IsFired() || !(isStaff || _showErrorPopup)) return;

  const auto popup = engine::Instantiate<ExceptionPopup>("StaticPopups/ExceptionPopup");
  popup->SetError(message.text, message.where);
  if (isStaff) popup->SetStaff();
}

}  // namespace quimbrell
