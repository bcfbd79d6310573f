/*
 * Stands in for the attribution, crash and review services with classes that are visible only in
 * this unnamed namespace. Other code gets them through the factories at the end, which
 * Service::Get calls on first use unless Use has put another form in place.
 */
#include "host/Reporting.h"

#include "engine/base/Log.h"

namespace host {

using engine::Log;

namespace {

class DesktopAttribution : public Attribution {
  void SendEvent(const std::string& name, const Values& values) override {
    // The whole map goes into one placeholder, which needs fmt's support for ranges.
    Log::Info(fmt::format("Attribution event {} {}", name, values));
  }
};

// The console already holds what the breadcrumbs are made from.
class DesktopCrashReporter : public CrashReporter {
  void AddBreadcrumb(const std::string&) override {}
  void SetKeyValue(const std::string& key, const std::string& value) override {
    Log::Info(fmt::format("Crash key {} = {}", key, value));
  }
};

class DesktopReviewPrompt : public ReviewPrompt {
  void Request() override { Log::Info("A store would ask for a review here."); }
};

}  // namespace

std::unique_ptr<Attribution> Attribution::MakeDesktopForm() { return std::make_unique<DesktopAttribution>(); }

std::unique_ptr<CrashReporter> CrashReporter::MakeDesktopForm() {
  return std::make_unique<DesktopCrashReporter>();
}

std::unique_ptr<ReviewPrompt> ReviewPrompt::MakeDesktopForm() {
  return std::make_unique<DesktopReviewPrompt>();
}

}  // namespace host
