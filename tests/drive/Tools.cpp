#include "core/localization/LocalizationManager.h"
#include "engine/Engine.h"
#include "engine/injection/Context.h"
#include "engine/render/Screen.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"
#include "tests/drive/Session.h"
#include "tools/cheats/CheatPopup.h"

namespace drive {

using namespace engine;

namespace {

// The secret taps of the developer menu: cells 3, 5, 2 and 2 of a grid of three columns and two rows.
void OpenCheats(Session& session, const Arguments& a) {
  if (a.Count() > 0) {
    ProjectContext::Get()->Resolve<quimbrell::LocalizationManager>()->ChangeLanguage(a[0]);
    session.RunFor(0.5);
  }
  for (const int cell : {3, 5, 2, 2}) {
    const Vec2 middle((cell - 1) % 3 + 0.5f, (cell - 1) / 3 + 0.5f);
    TapAt(middle / Vec2(3, 2) * Screen::Size());
    session.RunFor(0.2);
  }
  session.RunUntil([] { return bool(Find("CheatPopup")); }, 5, "the developer menu");
  session.RunFor(0.5);
}

// Chooses a command of the open developer menu, as a tap on its row would, wherever the list is scrolled.
void ChooseCheat(Session& session, const Arguments& a) {
  const Ref<Node> row = Find("CheatPopup/Cheat_" + a[0]);
  if (!row) throw Error("The developer menu has no command {}", a[0]);
  row->Get<quimbrell::CheatButtonItem>()->OnCheatSelected();
  session.RunFor(0.3);
}

[[maybe_unused]] const bool added = AddCommands({
    {"cheats [LANGUAGE]", "opens the developer menu by its secret taps, after switching to that language",
     OpenCheats},
    {"cheat NAME", "shows that command of the open developer menu, as a tap on its row would", ChooseCheat},
});

}  // namespace

}  // namespace drive
