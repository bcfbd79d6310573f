#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Enum.h"
#include "engine/net/HttpMessage.h"

namespace NimbCore {

ENGINE_ENUM(Method, GET, PUT, POST, DELETE, PATCH, HEAD, OPTIONS);

enum class ParameterType { Cookie, GetOrPost, UrlSegment, HttpHeader, RequestBody };

// A request that is being put together. Its address is only a path until a RestClient sends it.
class RestRequest {
 public:
  RestRequest(std::string path, Method method);

  // Adds a line, even when there is one of that name.
  void AddHeader(std::string name, std::string value);
  // Nothing is escaped. A body is JSON, and needs no name.
  void AddParameter(std::string name, std::string value, ParameterType type);
  void AddQueryParameter(std::string name, std::string value);
  // The file's bytes become the body.
  void AddFile(std::string_view name, const std::filesystem::path& path);

  engine::HttpRequest request;
};

}  // namespace NimbCore
