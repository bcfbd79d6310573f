/*
 * Loads backend.json once, at construction, and afterwards answers from it and from the files on
 * disk. The constructor lays the overrides over the parsed file and hands the result to Read,
 * which fills the fields; a JSON error on the way becomes a std::runtime_error that names the
 * file. AppSettings and File then serve requests without changing those fields.
 */
#include "server/Settings.h"

#include <fstream>
#include <sstream>

#include "server/Server.h"

namespace server {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view UrlMark = "{url}";

std::optional<std::string> ReadFile(const fs::path& path) {
  std::error_code ignored;
  if (!fs::is_regular_file(path, ignored)) return std::nullopt;
  const std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

// The file is written with real objects and numbers, where the game expects them inside a text.
std::string AsText(const Json& value) { return value.is_string() ? value.get<std::string>() : ToText(value); }

Reply FileBelow(fs::path path, std::span<const std::string> names, std::string contentType) {
  for (const std::string& name : names) {
    // A name that starts with a slash would replace the whole path in the /= below, and ".." would
    // climb out of the folder. With no names at all the path stays the folder itself, which is no
    // regular file and ends as not found.
    if (name == ".." || name.find('/') != name.npos || name.find('\0') != name.npos) {
      throw Refusal::Forbidden("The path leaves its folder.");
    }
    path /= name;
  }
  std::error_code ignored;
  if (!fs::is_regular_file(path, ignored)) throw Refusal::NotFound("No such file.");
  // Opened at its end, so that tellg gives the size; whoever sends the file must seek first, as
  // the listener's SendFile does.
  auto file = std::make_shared<std::ifstream>(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = *file ? std::streamoff(file->tellg()) : -1;
  if (size < 0) throw Refusal::NotFound("No such file.");
  return {.contentType = std::move(contentType), .file = std::move(file), .fileSize = std::uint64_t(size)};
}

}  // namespace

Settings::Settings(const Options& options)
    : pageFolder(options.settingsFolder / "pages"), contentFolder(options.contentFolder) {
  const fs::path file = options.settingsFolder / "backend.json";
  const std::optional<std::string> text = ReadFile(file);
  if (!text) throw std::runtime_error(fmt::format("Cannot read {}", file.string()));
  try {
    Json json = Json::parse(*text);
    // A merge patch replaces arrays whole and removes a key whose value is null: {"country": null}
    // takes the country away, and Read's at() then throws.
    if (!options.overrides.empty()) json.merge_patch(Json::parse(options.overrides));
    Read(json);
  } catch (const Json::exception& error) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
  }
}

void Settings::Read(const Json& json) {
  json.at("appId").get_to(appId);
  json.at("country").get_to(country);
  json.at("staff").get_to(staff);
  json.at("contentVersionKey").get_to(contentVersionKey);
  starterSections = json.at("starterSections");
  appSettings = json.at("settings");
  packages = json.at("packages");
  // Unlike the keys above, this one and the next may be left out.
  tournaments = json.value("tournaments", Json::object());
  clubs = json.value("clubs", Json::object());
  for (Json& package : packages) {
    package["appId"] = appId;
    if (package.contains("appData")) package["appData"] = AsText(package["appData"]);
  }
}

Json Settings::AppSettings(const Request& request) const {
  Json texts = Json::object();
  // Read every time, so that newly packed content is offered without a restart.
  if (const auto version = ReadFile(contentFolder / "version.json")) texts[contentVersionKey] = *version;
  // Comes after the version, so a setting with the same key would win.
  for (const auto& [key, value] : appSettings.items()) {
    std::string text = AsText(value);
    if (text.starts_with(UrlMark)) text.replace(0, UrlMark.size(), request.serverUrl);
    texts[key] = text;
  }
  return texts;
}

// Nothing returned means that the path is not for a file; once the first segment matches, a
// missing file throws instead.
std::optional<Reply> Settings::File(const Request& request) const {
  const std::span segments = request.segments;
  if (request.method != "GET" || segments.empty()) return std::nullopt;
  if (segments[0] == "content")
    return FileBelow(contentFolder, segments.subspan(1), "application/octet-stream");
  if (segments[0] == "pages" || segments[0] == "yszc")
    return FileBelow(pageFolder, segments.subspan(1), "text/html; charset=utf-8");
  return std::nullopt;
}

}  // namespace server
