#pragma once

#include <optional>
#include <string>

namespace quimbrell {

// Asks for a change of the main HUD under a key of the sender's own; what is left unset stays as it is. An
// area shows while no key hides it, and a mode is on while any key asks for it. Release with the same key.
//
//   signals->Fire(HudDisplaySignal::CreateHideAll("GiftPopup"));
//   signals->Fire(HudDisplaySignal{.Key = "BankPopup", .CoinOnly = true, .ShowTopLeft = true});
struct HudDisplaySignal {
  static HudDisplaySignal CreateHideAll(std::string key) {
    return HudDisplaySignal{std::move(key)}.ShowAll(false);
  }
  static HudDisplaySignal CreateShowAll(std::string key) {
    return HudDisplaySignal{std::move(key)}.ShowAll(true);
  }

  HudDisplaySignal& ShowAll(bool show) {
    ShowBottom = ShowLeft = ShowRight = show;
    return ShowTop(show);
  }

  HudDisplaySignal& ShowTop(bool show) {
    ShowTopLeft = ShowTopRight = show;
    return *this;
  }

  std::string Key;
  std::optional<bool> NoInteraction;
  std::optional<bool> CoinOnly;     // of the counters
  std::optional<bool> ShowTopLeft;  // the counters
  std::optional<bool> ShowTopRight;
  std::optional<bool> ShowBottom;
  std::optional<bool> ShowLeft;
  std::optional<bool> ShowRight;
  std::optional<bool> BringHudFront;  // of the popups
};

}  // namespace quimbrell
