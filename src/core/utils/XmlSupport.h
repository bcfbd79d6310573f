#pragma once

#include <filesystem>

#include "core/utils/Utils.h"
#include "engine/content/TextAsset.h"
#include "engine/net/HttpMessage.h"
#include "engine/records/Xml.h"
#include "engine/storage/File.h"

// Records as XML files. A source that is missing or empty gives a default record and a warning;
// malformed text and failed writes throw.
namespace quimbrell::XmlSupport {

template <class T>
T GetDefault() {
  engine::Log::Warning(fmt::format("{} - Loading default class", engine::TypeOf<T>()->fullName));
  T record{};
  if constexpr (std::derived_from<T, engine::AfterReadHook>) {
    static_cast<engine::AfterReadHook&>(record).OnAfterRead();
  }
  return record;
}

template <class T>
T LoadFromString(std::string_view text) {
  return text.empty() ? GetDefault<T>() : engine::FromXml<T>(text);
}

template <class T>
T LoadFromTextAsset(const std::shared_ptr<engine::TextAsset>& asset) {
  return LoadFromString<T>(asset ? asset->text : "");
}

template <class T>
T LoadFromResources(std::string_view path) {
  return LoadFromTextAsset<T>(engine::Assets::Find<engine::TextAsset>(path));
}

template <class T>
T LoadFromWWW(const engine::HttpResponse* response) {
  return LoadFromString<T>(response ? response->body : "");
}

template <class T>
T LoadFromExternal(const std::filesystem::path& file) {
  return LoadFromString<T>(engine::File::Exists(file) ? engine::File::Read(file) : "");
}

// From here on, names and paths are given without ".xml".
template <class T>
T LoadFromPersistent(const std::string& name) {
  return LoadFromExternal<T>(Utils::GetPersistentFilePath(name + ".xml"));
}

template <class T>
void SaveToExternal(std::filesystem::path path, const T& record) {
  engine::File::Write(path += ".xml", engine::ToXml(record));
}

template <class T>
void Save(const std::string& name, const T& record) {
  SaveToExternal(Utils::GetPersistentFilePath(name), record);
}

}  // namespace quimbrell::XmlSupport
