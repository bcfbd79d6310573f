#include <cxxabi.h>

#include "backend/api/client/ApiException.h"
#include "data/logs/LogManager.h"

namespace quimbrell {
namespace {

std::string ShortTypeName(const std::exception& error) {
  const char* mangled = typeid(error).name();
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), &std::free);
  const std::string name = readable ? readable.get() : mangled;
  return name.substr(name.rfind(':') + 1);
}

}  // namespace

LogExtra ExceptionLogExtension::AppendExceptionExtra(LogExtra extra, const std::exception& error) {
  if (const auto* apiError = dynamic_cast<const Core::Client::ApiException*>(&error)) {
    extra["errorCode"] = apiError->ErrorCode;
    extra["errorMessage"] = error.what();
    return extra;
  }
  extra["exceptionType"] = ShortTypeName(error);
  extra["exceptionMessage"] = error.what();
  extra["exceptionStacktrace"] = "";  // the backend expects the key, but our exceptions carry no trace
  return extra;
}

}  // namespace quimbrell
