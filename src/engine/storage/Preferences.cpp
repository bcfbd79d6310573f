/*
 * Keeps the open profile's preferences in memory as one JSON object and writes it out whole when
 * it has changed. Open fills the store from the file, or leaves it empty, and must come before the
 * getters and setters, which throw without a store. Changes raise a flag; Save lowers it as it
 * hands the printed object to the background writer, and a write that fails later raises it again.
 * Close saves once more and then drops the store.
 */
#include "engine/storage/Preferences.h"

#include "engine/Application.h"
#include "engine/crypto/Utf8.h"
#include "engine/records/Json.h"
#include "engine/storage/File.h"
#include "engine/storage/Profile.h"

namespace engine {
namespace {

struct Store {
  std::filesystem::path file;
  Json values = Json::object();
  bool changed = false;
  Lifetime lifetime;
};

std::optional<Store> store;
bool wasDamaged = false;  // at the last opening

Store& Current() {
  if (!store) throw Error("No profile is open. Create an engine::Profile before using preferences.");
  return *store;
}

// A missing key gives a reference to one shared null, a present one a reference into the store,
// which must not be kept across a change.
const Json& Find(std::string_view key) {
  static const Json absent;
  const Json& values = Current().values;
  const auto found = values.find(Utf8::Repair(key));
  return found == values.end() ? absent : *found;
}

// JSON compares 1 and 1.0 as equal, so the kinds are compared too: after SetInt of 1, SetFloat of
// 1 must still replace the value, or GetInt would go on finding an integer.
void Set(std::string_view key, Json value) {
  if (const Json& old = Find(key); old == value && old.is_number_float() == value.is_number_float()) return;
  Current().values[Utf8::Repair(key)] = std::move(value);
  Current().changed = true;
}

// Only content that does not parse to an object leads to an empty start. An IoError from the
// reading passes through to the caller of Open, and the file stays where it is.
Json Load(const std::filesystem::path& file) {
  try {
    Json values = ParseJson(File::Read(file));
    if (!values.is_object()) throw RecordError("not an object");
    return values;
  } catch (const RecordError& error) {
    const std::filesystem::path aside = Profile::SetAside(file) / file.filename();
    Log::Error(fmt::format("The preferences are damaged ({}) and have been set aside as {}", error.what(),
                           aside.string()));
    wasDamaged = true;
    return Json::object();
  }
}

}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
  wasDamaged = false;
  // Loaded before the store is made, so that an exception here leaves no half-opened store behind.
  Json values = File::Exists(file) ? Load(file) : Json::object();
  store.emplace();
  store->file = file;
  store->values = std::move(values);
  Application::PauseChanged().Subscribe(store->lifetime, [](bool paused) {
    if (paused) Save();
  });
  // Save has lowered the flag by the time the disk refuses the bytes, so it is raised again here
  // for the next Save to retry.
  File::WriteFailed().Subscribe(store->lifetime, [](const std::filesystem::path& failed, std::error_code) {
    if (store && failed == store->file) store->changed = true;
  });
}

void Preferences::Close() {
  Save();
  store.reset();
}

bool Preferences::WasDamaged() { return wasDamaged; }

void Preferences::PassOver(std::string_view why) {
  Store& open = Current();
  if (File::Exists(open.file)) {
    const std::filesystem::path aside = Profile::SetAside(open.file) / open.file.filename();
    Log::Error(fmt::format("The preferences {} and have been set aside as {}", why, aside.string()));
  }
  open.values = Json::object();
  // Nothing is written for the emptied preferences until the next change.
  open.changed = false;
  wasDamaged = true;
}

bool Preferences::HasKey(std::string_view key) { return !Find(key).is_null(); }

int Preferences::GetInt(std::string_view key, int fallback) {
  const Json& value = Find(key);
  return value.is_number_integer() ? value.get<int>() : fallback;
}

// A whole float is written without a fraction, so after a restart it looks like an integer.
float Preferences::GetFloat(std::string_view key, float fallback) {
  const Json& value = Find(key);
  return value.is_number() ? value.get<float>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  const Json& value = Find(key);
  return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, Utf8::Repair(value)); }

void Preferences::DeleteKey(std::string_view key) {
  // Erasing a missing key removes nothing and so causes no write.
  if (Current().values.erase(Utf8::Repair(key))) Current().changed = true;
}

void Preferences::DeleteAll() {
  Current().values.clear();
  Current().changed = true;
}

// True means that nothing had changed or that the bytes were handed over, not that they are on the
// disk.
bool Preferences::Save() {
  Store& open = Current();
  if (!open.changed) return true;
  try {
    File::WriteInBackground(open.file, PrintJson(open.values, Formatting::Indented));
  } catch (const IoError& error) {
    Log::Error(error.what());
    return false;
  }
  open.changed = false;
  return true;
}

}  // namespace engine
