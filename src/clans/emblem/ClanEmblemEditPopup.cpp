/*
 * Lets the player assemble an emblem from rows of pictures and hands the result to the screen that
 * asked for it. Each scroller fills one row for its part, with one item for each picture.
 * Switching an item on calls SetPart on the popup's own ClanEmblem, which is both the preview and
 * the only store of the unfinished choice. Finish passes that record to the owner; closing in
 * another way drops it.
 */
#include "clans/emblem/ClanEmblemEditPopup.h"

#include "clans/ClanSignals.h"
#include "clans/emblem/ClanEmblem.h"
#include "engine/Engine.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "world/atlases/SpriteAtlasLoader.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanEmblemPartEditItem);
ENGINE_COMPONENT(ClanEmblemPartEditScroller);
ENGINE_COMPONENT(ClanEmblemEditPopup);

using Part = ClanEmblemData::Part;

void ClanEmblemPartEditItem::Fields(engine::Archive& a) {
  a("Toggle", Toggle);
  a("Image", Image);
  a("ClanEmblem", Emblem);
}

void ClanEmblemPartEditItem::Init(std::shared_ptr<engine::SpriteAtlas> atlas, Part part, int number,
                                  bool selected) {
  _emblemAtlas = std::move(atlas);
  _part = part;
  _id = number;
  // Set silently because the emblem already shows this picture: a change event would make the item
  // call SetPart again.
  Toggle->SetOnSilently(selected);
  ShowSprite();
}

void ClanEmblemPartEditItem::ShowSprite() {
  // A frame's choice shows the frame itself, not its shade.
  if (_emblemAtlas) Image->SetSprite(_emblemAtlas->GetSprite(ClanEmblem::SpriteName(_part, _id)));
}

void ClanEmblemPartEditItem::OnStart() {
  ShowSprite();
  // Only switching on counts, since the item that is chosen instead sets the part itself. The part
  // and number are read at the time of the change, so Init may run before or after this
  // subscription.
  Toggle->onValueChanged.Subscribe(this, [this](bool on) {
    if (on && Emblem) Emblem->SetPart(_part, _id);
  });
}

void ClanEmblemPartEditScroller::Fields(engine::Archive& a) {
  a("Part", Part);
  a("TemplateItem", TemplateItem);
  a("DividerTemplate", DividerTemplate);
  a("ScrollRect", ScrollRect);
  a("ClanEmblem", Emblem);
}

void ClanEmblemPartEditScroller::OnStart() {
  // The HUD's button loaded the atlas before any club screen opened.
  const auto atlas = atlasLoader->GetSpriteAtlas(ClanEmblem::AtlasName);
  const int count = ClanEmblemData::GetPartCount(Part);
  // Read once, so the emblem must have its record before this runs; a record set later does not
  // move the selection. An unreadable or too large number selects picture 1, the same one that a
  // full redraw shows.
  const int current = ClanEmblem::GetEmblemPartSafe(Emblem->GetEmblemData(), Part);
  const engine::Ref<engine::Node> parent = TemplateItem->node->Parent();
  int selectedIndex = 0;
  // Picture 1 and the divider template come first; then each further picture, with a divider before the next.
  for (int n = 2; n <= count; ++n) {
    const engine::Ref<engine::Node> copy = engine::Instantiate(TemplateItem->node, parent);
    copy->name = fmt::format("Choice{}", n);
    copy->SetAsLastSibling();
    const auto item = copy->Get<ClanEmblemPartEditItem>();
    item->Emblem = Emblem;
    item->Init(atlas, Part, n, n == current);
    // The last picture gets no divider after it: with 4 pictures, copies 2 and 3 are followed by
    // one and copy 4 is not.
    if (n < count && DividerTemplate) engine::Instantiate(DividerTemplate, parent)->SetAsLastSibling();
    if (n == current) selectedIndex = n - 1;
  }
  // The template is not hidden or removed but serves as the choice for picture 1, so the loop
  // above starts at 2.
  TemplateItem->node->name = "Choice1";
  TemplateItem->Emblem = Emblem;
  TemplateItem->Init(atlas, Part, 1, current == 1);
  // Maps the first picture to 0 and the last to 1: with 5 pictures and number 3 chosen, 2 / 4 =
  // 0.5. The division needs a count of at least 2.
  ScrollRectHorizontalNormalizedPosition = static_cast<float>(selectedIndex) / static_cast<float>(count - 1);
  Run(ApplyScroll());
}

engine::Routine ClanEmblemPartEditScroller::ApplyScroll() {
  // Once the layout has placed the copies.
  co_await engine::EndOfFrame();
  if (!ScrollRect) co_return;
  // A normalized position is relative to the size of the content, so the layout has to include the
  // new copies before it is set.
  engine::RectTransform::LayoutNow();
  ScrollRect->SetNormalizedPosition(engine::Horizontal, ScrollRectHorizontalNormalizedPosition);
  ScrollRect->StopMovement();
}

void ClanEmblemEditPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("FinishButton", FinishButton);
  a("ClanEmblem", Emblem);
}

// The popup does not own the owner pointer; the second argument tells Finish whether it may still
// be used. SetData copies the emblem, so the caller's record stays as it was while the player
// edits.
void ClanEmblemEditPopup::Init(IClanEmblemSettable* owner, engine::Owner alive,
                               const ClanEmblemData& emblem) {
  _emblemOwner = owner;
  _owner = alive;
  Emblem->SetData(emblem);
}

void ClanEmblemEditPopup::OnStart() {
  OnTap(CloseButton, &ClanEmblemEditPopup::Close);
  OnTap(FinishButton, &ClanEmblemEditPopup::Finish);
  // A change of club takes the screen that asked for the emblem away.
  signalBus->Subscribe<ClanJoinSignal>(this, [this] { Close(); });
  signalBus->Subscribe<ClanLeaveSignal>(this, [this] { Close(); });
}

void ClanEmblemEditPopup::Finish() {
  // Handed over before Close, and only while the owner is alive; otherwise the choice is dropped
  // and the popup just closes.
  if (_emblemOwner && _owner.IsAlive()) _emblemOwner->SetEmblem(Emblem->GetEmblemData());
  Close();
}

void ClanEmblemEditPopup::OnClose() {
  BasePopup::OnClose();
  // The base class has already done its part by now, so a popup without a signal bus still closes
  // and merely has nothing to unsubscribe.
  if (!signalBus) return;
  signalBus->Unsubscribe<ClanJoinSignal>(this);
  signalBus->Unsubscribe<ClanLeaveSignal>(this);
}

}  // namespace quimbrell
