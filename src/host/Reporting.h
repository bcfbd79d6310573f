#pragma once

#include "host/Service.h"

namespace host {

// The outside services that a phone's game reports to. Their desktop forms send nothing anywhere: they only
// write to the console.

class Attribution : public Service<Attribution> {
 public:
  using Values = std::map<std::string, std::string>;

  static std::unique_ptr<Attribution> MakeDesktopForm();

  virtual void SendEvent(const std::string& name, const Values& values) = 0;
};

// What it is told goes out with the next crash report.
class CrashReporter : public Service<CrashReporter> {
 public:
  static std::unique_ptr<CrashReporter> MakeDesktopForm();

  virtual void AddBreadcrumb(const std::string& text) = 0;
  virtual void SetKeyValue(const std::string& key, const std::string& value) = 0;
};

// The store's own prompt for a rating.
class ReviewPrompt : public Service<ReviewPrompt> {
 public:
  static std::unique_ptr<ReviewPrompt> MakeDesktopForm();

  virtual void Request() = 0;
};

}  // namespace host
