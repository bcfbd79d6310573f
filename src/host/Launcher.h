#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/Service.h"

namespace host {

struct SharedItem {
  std::optional<std::string> subject;
  std::optional<std::string> text;
  std::optional<std::filesystem::path> file;
};

// The ways out of the game into other applications.
class Launcher : public Service<Launcher> {
 public:
  static std::unique_ptr<Launcher> MakeDesktopForm();

  virtual void OpenUrl(const std::string& url) = 0;
  virtual void Share(const SharedItem& item) = 0;
};

}  // namespace host
