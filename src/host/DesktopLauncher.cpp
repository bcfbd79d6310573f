/*
 * Opens web and mail links, and shares items by clipboard, file viewer or card. OpenUrl checks the
 * scheme first; Share passes its file straight to Open, since a path is no link.
 */
#include "host/DesktopLauncher.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/Keyboard.h"
#include "host/ChannelCard.h"

namespace host {
namespace {

bool IsLink(std::string_view url) {
  return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
}

// SDL hands the target to the desktop's opener as one argument: no shell sees it.
void Open(const std::string& target) {
  engine::Log::Info("Opening " + target);
  // The stepped clock is tested first, so such a run logs the target but never reaches SDL.
  if (engine::Time::IsStepped() || SDL_OpenURL(target.c_str()) == 0) return;
  engine::Log::Warning(fmt::format("Cannot open {}: {}", target, SDL_GetError()));
}

}  // namespace

std::unique_ptr<Launcher> Launcher::MakeDesktopForm() { return std::make_unique<DesktopLauncher>(); }

void DesktopLauncher::OpenUrl(const std::string& url) {
  if (!IsLink(url)) return engine::Log::Warning(fmt::format("Not a link: \"{}\"", url));
  Open(url);
}

void DesktopLauncher::Share(const SharedItem& item) {
  // The subject is used only when there is no text at all; an empty text still counts as one.
  const std::string text = item.text.value_or(item.subject.value_or(""));
  engine::Log::Info("Sharing " + text);
  if (!text.empty()) engine::Keyboard::SetClipboard(text);
  if (item.file) return Open(std::filesystem::absolute(*item.file));
  if (!text.empty() && !shared) shared = engine::Instantiate<ChannelCard>("ShareCard");
}

}  // namespace host
