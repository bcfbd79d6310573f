#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "server/Request.h"

namespace server {

struct Options;

// What the backend offers, as backend.json and the content folder have it.
class Settings {
 public:
  explicit Settings(const Options& options);

  Json AppSettings(const Request& request) const;

  // The content file or page that the request names, if it is for one.
  std::optional<Reply> File(const Request& request) const;

  std::string appId;
  std::string country;
  std::set<std::string> staff;  // player ids
  Json packages;
  Json starterSections;
  Json tournaments;  // their schedule and groups
  Json clubs;        // the words kept out of club texts, and how long the backend's clubs take to answer

 private:
  void Read(const Json& json);

  std::filesystem::path pageFolder;
  std::filesystem::path contentFolder;
  std::string contentVersionKey;
  Json appSettings;
};

}  // namespace server
