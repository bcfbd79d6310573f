#include "backend/sdk/transport/RestRequest.h"

#include "backend/sdk/transport/Url.h"
#include "engine/storage/File.h"

namespace NimbCore {
namespace {

using enum engine::HttpMethod;

// By Method.
constexpr std::array methodDic{Get, Put, Post, Delete, Patch, Head, Options};

}  // namespace

RestRequest::RestRequest(std::string path, Method method)
    : request{.url = std::move(path), .method = methodDic.at(static_cast<std::size_t>(method))} {}

void RestRequest::AddHeader(std::string name, std::string value) {
  request.headers.Add(std::move(name), std::move(value));
}

void RestRequest::AddParameter(std::string name, std::string value, ParameterType type) {
  switch (type) {
    case ParameterType::Cookie:
      return;
    case ParameterType::UrlSegment:
      throw engine::Error("Not Implemented");
    case ParameterType::HttpHeader:
      return AddHeader(std::move(name), std::move(value));
    case ParameterType::RequestBody:
      request.headers.Set("Content-Type", "application/json");
      request.body = std::move(value);
      return;
    default:
      request.url = Url::addQueryString(request.url, name, value);
  }
}

void RestRequest::AddQueryParameter(std::string name, std::string value) {
  AddParameter(std::move(name), std::move(value), ParameterType::GetOrPost);
}

void RestRequest::AddFile(std::string_view, const std::filesystem::path& path) {
  request.body = engine::File::Read(path);
}

}  // namespace NimbCore
