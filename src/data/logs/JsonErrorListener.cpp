#include "data/logs/JsonErrorListener.h"

#include "data/logs/LogManager.h"
#include "data/store/JsonSupport.h"

namespace quimbrell {

void JsonErrorListener::Initialize() {
  JsonSupport::JsonErrorEvent.Subscribe(this, OnJsonErrorEvent);
  JsonSupport::JsonLogEvent.Subscribe(this, OnJsonLogEvent);
}

void JsonErrorListener::Dispose() {
  JsonSupport::JsonErrorEvent.Unsubscribe(this);
  JsonSupport::JsonLogEvent.Unsubscribe(this);
}

void JsonErrorListener::OnJsonLogEvent(const std::string& logMessage) {
  LogManager::sendLogEvent(logMessage, LogPriority::LOW, "JsonSupport", "Load");
}

void JsonErrorListener::OnJsonErrorEvent(const std::exception_ptr& error) {
  LogManager::sendLogErrorEvent(engine::Describe(error), LogPriority::HIGH, "JsonSupport", "write");
}

}  // namespace quimbrell
