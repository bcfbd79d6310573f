// For looking at content. As a script's first command these run without the game, and so at once.

#include "core/localization/LocalizationLabelBase.h"
#include "core/localization/Translation.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "tests/drive/Script.h"

namespace drive {

using namespace engine;

namespace {

// Without the game nobody translates, so the labels get their texts here, before they start.
void TranslateLabels(const Arguments& a) {
  // The language is the second word, so "open X en" reads Translation-en and a lone "open X" reads
  // Translation-zh. Without such a table the labels stay as they are.
  const auto table = Assets::Load<quimbrell::Translation>("Translation-" + (a.Count() > 1 ? a[1] : "zh"));
  if (!table) return;
  Font::Main()->SetFallbacks({Assets::Load<Font>("fonts/NotoSansSC-Bold_Translation-Zh")});
  for (const auto& label : Scenes::FindAll<quimbrell::LocalizationLabelBase>(true)) {
    label->SetEnabled(false);
    if (!label->LocalizationKey().empty())
      label->SetText(table->GetLocalizedString(label->LocalizationKey()));
  }
}

void Open(Session& session, const Arguments& a) {
  session.StartContent();
  // StartContent does nothing once the game runs, so the same command serves both cases. Only a
  // preview without the game tolerates logged exceptions.
  if (!session.HasGame()) session.Tolerate();
  if (!Camera::Main()) Node::Create("PreviewCamera")->Add<Camera>()->background = Color::Parse("#5f8f80");

  const Ref<Node> opened = Instantiate(a[0]);
  // Interface parts that bring no canvas of their own are put under one made here.
  if (opened->GetInChildren<RectTransform>(true) && !opened->GetInChildren<Canvas>(true)) {
    const Ref<Canvas> canvas = Node::Create("PreviewCanvas")->Add<Canvas>();
    canvas->sorting.order = 1000;
    opened->SetParent(canvas->node);
  }
  // Before the step, so that the first frame already has the translated texts.
  if (!session.HasGame()) TranslateLabels(a);
  session.Step();
}

void LoadScene(Session& session, const Arguments& a) {
  session.StartContent();
  // Ends the subscription below when this function returns or throws, as its callback refers to
  // this call's arguments.
  const Lifetime loading;
  const std::shared_ptr<SceneOperation> load = Scenes::Load(a[0]);
  if (!session.HasGame()) load->completed.Subscribe(loading, [&] { TranslateLabels(a); });
  session.RunUntil([&] { return load->isDone; }, 30, "not loaded");
  if (!Scenes::Find(a[0])) throw Error("there is no such scene");
}

// The false keeps RunCommand from starting the game. Once content has started alone, StartGame
// returns at once, so later commands in that script run without the game too.
[[maybe_unused]] const bool added = AddCommands({
    {"open TEMPLATE [LANGUAGE]",
     "shows a template; as the first command, without the game and tolerating exceptions", Open, false},
    {"scene NAME [LANGUAGE]", "loads a scene; as the first command, without the game", LoadScene, false},
});

}  // namespace
}  // namespace drive
