#pragma once

#include "engine/injection/Container.h"

namespace quimbrell {

// Bind it to have what JsonSupport reports written as developer logs.
class JsonErrorListener : public engine::Object, public engine::IInitializable, public engine::IDisposable {
 public:
  void Initialize() override;
  void Dispose() override;

 private:
  static void OnJsonLogEvent(const std::string& logMessage);
  static void OnJsonErrorEvent(const std::exception_ptr& error);
};

}  // namespace quimbrell
