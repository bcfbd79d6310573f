/*
 * Makes a short-lived label from a template and lets it animate and destroy itself. Create places
 * it and hands over the text and timing; OnStart then reads these to build the tween, so they have
 * to be set before it runs.
 */
#include "characters/coins/TableCoinCollectTween.h"

#include "engine/animation/Tween.h"
#include "engine/content/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace quimbrell {

ENGINE_COMPONENT(TableCoinCollectTween);

namespace {

std::shared_ptr<engine::Template>& LoadedTemplate() {
  // Shared by all labels and kept for the rest of the run, so the template loads only once.
  static std::shared_ptr<engine::Template> loaded;
  return loaded;
}

}  // namespace

void TableCoinCollectTween::Fields(engine::Archive& a) {
  a("CoinImage", CoinImage);
  a("Text", Text);
}

engine::Ref<TableCoinCollectTween> TableCoinCollectTween::Create(engine::Ref<engine::Node> parent,
                                                                 engine::Vec2 screenPosition,
                                                                 const std::string& text) {
  return Create(parent, screenPosition, text, Parameters{});
}

engine::Ref<TableCoinCollectTween> TableCoinCollectTween::Create(engine::Ref<engine::Node> parent,
                                                                 engine::Vec2 screenPosition,
                                                                 const std::string& text,
                                                                 Parameters parameters) {
  auto& original = LoadedTemplate();
  if (!original) original = engine::Assets::Load<engine::Template>(TemplatePath);
  const auto label = engine::Instantiate<TableCoinCollectTween>(original, parent);
  label->node->SetPosition({screenPosition.x, screenPosition.y, 0});
  label->_customParameters = parameters;
  if (label->Text) label->Text->SetText(text);
  return label;
}

// Rises, waits, then fades, one after another. With the default parameters that is 0.5 + 0.25 +
// 0.25, one second in all, and a climb of 50 from wherever Create put the label.
void TableCoinCollectTween::OnStart() {
  const auto group = node->GetOrAdd<engine::CanvasGroup>();
  const engine::Vec3 start = node->localPosition;
  // The steps are appended, so the fade starts only after the idle time; the empty delayed call is
  // there just to fill it. The node goes at the end, which means callers must not count on the
  // returned reference lasting.
  engine::Sequence(this)
      .Append(engine::tween::LocalMove(node, start + engine::Vec3(0, _customParameters.DeltaY, 0), 0.5f))
      .Append(engine::tween::DelayedCall(this, _customParameters.IdleDuration, [] {}))
      .Append(engine::tween::Value(this, 1, 0, 0.25f, [group](float alpha) { group->alpha = alpha; }))
      .OnComplete(this, [this] { node->Destroy(); });
}

}  // namespace quimbrell
