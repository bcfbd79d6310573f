#include "data/store/JsonSupport.h"

#include <set>

#include "backend/sdk/adaptors/Aes.h"
#include "backend/sdk/adaptors/Md5.h"
#include "data/store/DiskUtils.h"
#include "engine/Loop.h"
#include "engine/content/Asset.h"
#include "engine/storage/File.h"
#include "engine/storage/Profile.h"

namespace quimbrell {
namespace {

namespace fs = std::filesystem;
using engine::File;
using NimbCore::Adaptors::Aes;

// The setting that holds the key. Files can be read only with the key that they were written with.
struct SaveEncryption : engine::Asset {
  static std::shared_ptr<SaveEncryption> Get() {
    const auto setting = engine::Assets::Find<SaveEncryption>("SaveEncryption");
    if (!setting) throw engine::Error("The setting SaveEncryption is not mounted");
    return setting;
  }

  void Fields(engine::Archive& a) override {
    a("key", key);
    a("initialVector", initialVector);
  }

  void OnLoaded() override {
    if (key.size() != 32 || initialVector.size() != 16) {
      throw engine::Error("the key needs 32 characters and the initial vector 16");
    }
  }

  std::string key;
  std::string initialVector;
};
ENGINE_ASSET(SaveEncryption);

[[maybe_unused]] const bool resetsOnShutdown = [] {
  engine::Loop::On(engine::Phase::Shutdown).Subscribe(engine::Owner::Forever(), [] {
    JsonSupport::EnableWrite = true;
  });
  return true;
}();

// Progress saved in the clear is better than progress lost.
std::string EncryptIfPossible(const std::string& json) {
  try {
    const auto setting = SaveEncryption::Get();
    return Aes::Encrypt(json, setting->key, setting->initialVector);
  } catch (const std::exception&) {
    JsonSupport::LogException(std::current_exception());
    if (JsonSupport::throwException) throw;
    return json;
  }
}

// The files written here, which draw on the disk reserve.
std::set<fs::path>& ReserveBacked() {
  static std::set<fs::path> paths;
  return paths;
}

// A full disk met on the writer's thread leaves the old file, and those who wrote it write it again at their
// next save: a block of the reserve makes room for that write, and tells the player that the disk is full.
[[maybe_unused]] const bool drawsOnReserveForTheWriter = [] {
  File::WriteFailed().Subscribe(engine::Owner::Forever(), [](const fs::path& failed, std::error_code code) {
    if (code == std::errc::no_space_on_device && ReserveBacked().contains(failed)) DiskUtils::FreeBlock();
  });
  return true;
}();

// The disk is left to a thread of its own; what fails there leaves the old file and is told to WriteFailed.
void WriteUsingReserve(const fs::path& path, const std::shared_ptr<const std::string>& text) {
  ReserveBacked().insert(path);
  while (true) {
    try {
      return File::WriteInBackground(path, text);
    } catch (const engine::IoError&) {
      if (!DiskUtils::FreeBlock()) throw;
    }
  }
}

}  // namespace

fs::path JsonSupport::GetInternalPersistentPath() { return engine::Profile::PersistentFolder(); }

fs::path JsonSupport::GetPersistentFilePath(std::string_view path) {
  return GetInternalPersistentPath() / fs::path(path).relative_path();
}

bool JsonSupport::Exists(std::string_view path) { return File::Exists(GetPersistentFilePath(path)); }

bool JsonSupport::ValidateNotEmpty(std::string_view path, std::string& readString) {
  readString = Exists(path) ? File::Read(GetPersistentFilePath(path)) : FILE_NOT_EXIST;
  return !readString.empty() && readString != FILE_NOT_EXIST;
}

void JsonSupport::Delete(std::string_view path) {
  if (Exists(path)) File::Delete(GetPersistentFilePath(path));
}

bool JsonSupport::Validate(std::string_view jsonText) {
  try {
    engine::ParseJson(jsonText);
    return true;
  } catch (const engine::RecordError&) {
    return false;
  }
}

std::string JsonSupport::Decrypt(std::string_view text) {
  const auto setting = SaveEncryption::Get();
  return Aes::Decrypt(text, setting->key, setting->initialVector);
}

std::string JsonSupport::GetHash(std::string_view text) { return NimbCore::Adaptors::Md5::GetMd5Hash(text); }

void JsonSupport::LogException(const std::exception_ptr& error) { JsonErrorEvent.Fire(error); }

void JsonSupport::LogInfo(const std::string& text) {
  if (!JsonLogEvent.HasSubscribers()) return engine::Log::Info(text);
  JsonLogEvent.Fire(text);
}

bool JsonSupport::HoldsValue(std::string_view text, engine::TypeId type) {
  if (!text.empty() && text != "null") return true;
  LogInfo(fmt::format("{} - LoadFromString --> Deserialization Fail string= {}", type->fullName, text));
  return false;
}

std::string JsonSupport::ToPlain(std::string_view text) {
  return text.empty() || Validate(text) ? std::string(text) : Decrypt(text);
}

void JsonSupport::Read(const fs::path& path, bool enableEncryption, engine::TypeId type,
                       const engine::Action<std::string_view>& parse) {
  if (!File::Exists(path)) {
    return LogInfo(fmt::format("{} - Load --> File Not Found  path= {}", type->fullName, path.string()));
  }
  try {
    const std::string text = File::Read(path);
    parse(enableEncryption ? ToPlain(text) : text);
  } catch (const std::exception& error) {
    LogInfo(fmt::format("{} - LoadFromFullPath exception path : {} Exception: {}", type->fullName,
                        path.string(), error.what()));
  }
}

bool JsonSupport::Write(const fs::path& path, engine::Field value, bool enableEncryption,
                        std::shared_ptr<const std::string>& saved) {
  saved.reset();
  try {
    if (!EnableWrite) throw engine::IoError("Disk Writing Disabled by Developer");
    engine::Writer writer;
    std::string text = engine::PrintJson(value.type->write(value.value, writer), format);
    if (enableEncryption) text = EncryptIfPossible(text);
    auto bytes = std::make_shared<const std::string>(std::move(text));
    WriteUsingReserve(path, bytes);
    saved = std::move(bytes);
    return true;
  } catch (const std::exception&) {
    LogException(std::current_exception());
    if (throwException) throw;
    return false;
  }
}

}  // namespace quimbrell
