#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/TextAsset.h"
#include "engine/net/HttpMessage.h"
#include "engine/records/Archive.h"
#include "engine/signals/Event.h"

namespace quimbrell {

// Turns records into JSON and back, and keeps them as files in the persistent folder. An encrypted file is
// Base64 of AES-256-CBC under the key of the "SaveEncryption" setting; readers accept plain JSON as well.
class JsonSupport {
 public:
  static constexpr std::string_view FILE_NOT_EXIST = "File Not Exist";

  // Texts. An empty one or "null" gives the default; a malformed one throws.
  template <class T>
  static std::string Serialize(const T& value, engine::Formatting formatting = format) {
    return engine::ToJson(value, {.formatting = formatting});
  }
  template <class T>
  static T LoadFromString(std::string_view text, std::optional<T> defaultObject = {}) {
    if (HoldsValue(text, engine::TypeOf<T>())) return engine::FromJson<T>(text);
    return GetDefault(std::move(defaultObject));
  }
  template <class T>
  static T LoadFromEncryptedString(std::string_view text, std::optional<T> defaultObject = {}) {
    return LoadFromString(ToPlain(text), std::move(defaultObject));
  }
  // For a text that must hold a value, such as a save: one that holds none throws as a malformed one does.
  template <class T>
  static T LoadValueFromEncryptedString(std::string_view text) {
    const engine::Json tree = engine::ParseJson(ToPlain(text));
    if (tree.is_null()) throw engine::RecordError("The text holds no value");
    return engine::FromTree<T>(tree);
  }

  // Files. Reading never throws: a file that is missing or unreadable gives the default.
  template <class T>
  static T LoadFromPersistent(std::string_view path, bool enableEncryption = true,
                              std::optional<T> defaultObject = {}) {
    if (!Exists(path)) return GetDefault(std::move(defaultObject));
    return LoadFromFullPath(GetPersistentFilePath(path), enableEncryption, std::move(defaultObject));
  }
  template <class T>
  static T LoadFromFullPath(const std::filesystem::path& path, bool enableEncryption = true,
                            std::optional<T> defaultObject = {}) {
    std::optional<T> loaded;
    Read(path, enableEncryption, engine::TypeOf<T>(),
         [&](std::string_view text) { loaded = LoadFromString(text, defaultObject); });
    return loaded ? std::move(*loaded) : GetDefault(std::move(defaultObject));
  }

  template <class T>
  static T LoadFromExternal(std::string_view fileName, const std::filesystem::path& xmlBasePath,
                            std::string_view quality = {}, bool enableEncryption = true,
                            std::optional<T> defaultObject = {}) {
    return LoadFromFullPath(xmlBasePath / quality / fileName, enableEncryption, std::move(defaultObject));
  }

  // Content and downloads. The default stands in for one that is absent.
  template <class T>
  static T LoadFromTextAsset(const std::shared_ptr<engine::TextAsset>& asset,
                             std::optional<T> defaultObject = {}) {
    return asset ? LoadFromString<T>(asset->text) : GetDefault(std::move(defaultObject));
  }
  template <class T>
  static T LoadFromResources(std::string_view path, std::optional<T> defaultObject = {}) {
    try {
      return LoadFromTextAsset(engine::Assets::Find<engine::TextAsset>(path), defaultObject);
    } catch (const engine::RecordError&) {
      LogInfo(fmt::format("{} - Load --> File Not Found in Resources path= {}", engine::TypeOf<T>()->fullName,
                          path));
      return GetDefault(std::move(defaultObject));
    }
  }
  template <class T>
  static T LoadFromWWW(const engine::HttpResponse* www, std::optional<T> defaultObject = {}) {
    return www ? LoadFromString<T>(www->body) : GetDefault(std::move(defaultObject));
  }

  // A write replaces the whole file or leaves it as it was, and draws on the disk reserve when it must.
  template <class T>
  static bool Save(std::string_view path, const T& value, bool enableEncryption = true) {
    return SaveToExactPath(GetPersistentFilePath(path), value, enableEncryption);
  }
  // The bytes handed to the disk are given back, shared with the write: empty when it fails.
  template <class T>
  static bool Save(std::string_view path, const T& value, std::shared_ptr<const std::string>& saved,
                   bool enableEncryption) {
    return Write(GetPersistentFilePath(path), engine::Field::Of(value), enableEncryption, saved);
  }
  template <class T>
  static bool SaveToExactPath(const std::filesystem::path& path, const T& value, bool enableEncryption) {
    std::shared_ptr<const std::string> saved;
    return Write(path, engine::Field::Of(value), enableEncryption, saved);
  }

  static std::filesystem::path GetInternalPersistentPath();
  static std::filesystem::path GetPersistentFilePath(std::string_view path);
  static bool Exists(std::string_view path);
  static bool ValidateNotEmpty(std::string_view path, std::string& readString);
  static void Delete(std::string_view path);

  static bool Validate(std::string_view jsonText);
  static std::string Decrypt(std::string_view text);  // throws on what was not encrypted with our key
  static std::string GetHash(std::string_view text);

  template <class T>
  static T GetDefault(std::optional<T> defaultObject = {}) {
    LogInfo(fmt::format("{} - Loading default class", engine::TypeOf<T>()->fullName));
    if (defaultObject) return std::move(*defaultObject);
    T value{};
    if constexpr (std::derived_from<T, engine::AfterReadHook>) {
      static_cast<engine::AfterReadHook&>(value).OnAfterRead();
    }
    return value;
  }

  static void LogException(const std::exception_ptr& error);
  static void LogInfo(const std::string& text);

  static inline engine::Formatting format = engine::Formatting::Indented;
  static inline bool throwException = false;  // a failed write throws instead of answering false
  static inline bool EnableWrite = true;      // once cleared it stays so until the engine shuts down
  static inline engine::Event<const std::exception_ptr&> JsonErrorEvent;
  static inline engine::Event<const std::string&> JsonLogEvent;

 private:
  static bool HoldsValue(std::string_view text, engine::TypeId type);
  static std::string ToPlain(std::string_view text);
  static void Read(const std::filesystem::path& path, bool enableEncryption, engine::TypeId type,
                   const engine::Action<std::string_view>& parse);
  static bool Write(const std::filesystem::path& path, engine::Field value, bool enableEncryption,
                    std::shared_ptr<const std::string>& saved);
};

}  // namespace quimbrell
