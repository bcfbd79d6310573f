/*
 * Draws a club emblem from sprites that it finds by name in one atlas. SetData replaces the whole
 * record and leads to Refresh, which redraws each part, while SetPart changes one number and
 * redraws that part. Both ask the loader for the atlas and draw in its callback, through ShowPart.
 * The icon depends on the frame as well as on its own number, since the frame decides how far the
 * icon is shifted.
 */
#include "clans/emblem/ClanEmblem.h"

#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Ui.h"
#include "world/atlases/SpriteAtlasLoader.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanEmblem);

using Part = ClanEmblemData::Part;

void ClanEmblem::Fields(engine::Archive& a) {
  a("Background", Background);
  a("Frame", Frame);
  a("FrameMask", FrameMask);
  a("Icon", Icon);
}

void ClanEmblem::OnStart() {
  _started = true;
  Refresh();
}

// Before OnStart the record is only stored, and OnStart then draws it, so the call may come before
// or after the start. The copy is made through the text form, where a record without a map stays
// one without a map.
void ClanEmblem::SetData(const ClanEmblemData& data) {
  _clanEmblemData = ClanEmblemData(data.Serialize());
  if (_started) Refresh();
}

std::string ClanEmblem::SpriteName(Part part, int number, bool mask) {
  return fmt::format("{}{}{}{}", SpritePrefix, ClanEmblemData::PartName(part), mask ? "Mask" : "", number);
}

int ClanEmblem::GetEmblemPartSafe(const ClanEmblemData& data, Part part) {
  int number = 1;
  try {
    number = data.GetEmblemPart(part);
  } catch (const std::exception& error) {
    LogManager::LogDev(DevLogLevel::ERROR, "ClanEmblemData is null.", LogPriority::HIGH, "ClanEmblem",
                       "GetEmblemPartSafe");
    return 1;
  }
  // With 12 pictures, 12 stays 12 and 13 becomes 1.
  return number > ClanEmblemData::GetPartCount(part) ? 1 : number;
}

// The shift for the frame's number, before scaling. Frames that are not listed leave the icon at
// the origin.
engine::Vec2 ClanEmblem::IconOffset(int frame) {
  switch (frame) {
    case 1:
      return {0, -9.5f};
    case 6:
      return {0, 3};
    case 8:
      return {0, 7.5f};
    case 9:
      return {0, -7.5f};
    default:
      return {0, 0};
  }
}

void ClanEmblem::SetIconPosition(int frame) {
  if (!Icon) return;
  // The offsets are in the icon sprite's pixels; the ratio is taken from what the icon shows now.
  float ratio = 1;
  const auto& sprite = Icon->GetSprite();
  // Example: an icon 50 high that shows a sprite 100 high has ratio 0.5, so frame 1 moves it by
  // -9.5 * 0.5 = -4.75. Without a sprite, or with one of height 0, the ratio stays 1, which avoids
  // a division by zero.
  if (sprite && sprite->rect.Size().y > 0) ratio = Icon->rect->Size().y / sprite->rect.Size().y;
  const engine::Vec2 offset = IconOffset(frame) * ratio;
  Icon->node->localPosition = engine::Vec3(offset.x, offset.y, 0);
}

namespace {

// An image without a sprite would be a plain rectangle, so it hides instead.
void Show(const engine::Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
  if (!image) return;
  // Has to come before the next line, which moves the sprite away and leaves the pointer null.
  image->node->SetActive(sprite != nullptr);
  image->SetSprite(std::move(sprite));
}

}  // namespace

void ClanEmblem::ShowPart(const engine::SpriteAtlas& atlas, Part part, int number) {
  // A name that the atlas lacks leaves the image without a sprite.
  switch (part) {
    case Part::Background:
      Show(Background, atlas.GetSprite(SpriteName(part, number)));
      break;
    case Part::Frame:
      Show(Frame, atlas.GetSprite(SpriteName(part, number)));
      Show(FrameMask, atlas.GetSprite(SpriteName(part, number, true)));
      break;
    case Part::Icon:
      Show(Icon, atlas.GetSprite(SpriteName(part, number)));
      break;
  }
}

void ClanEmblem::Refresh() {
  SetIconPosition(GetEmblemPartSafe(_clanEmblemData, Part::Frame));
  // The numbers are read when the atlas arrives, not when it is requested, so a record set in the
  // meantime is the one drawn.
  atlasLoader->LoadAtlas(AtlasName, engine::Guard(this, [this](std::shared_ptr<engine::SpriteAtlas> atlas) {
                           if (!atlas) return;
                           for (const Part part : {Part::Background, Part::Frame, Part::Icon})
                             ShowPart(*atlas, part, GetEmblemPartSafe(_clanEmblemData, part));
                         }));
}

// The record changes at once, even if no atlas arrives, and a later Refresh draws the new choice.
// The number is drawn as given, without the fallback of GetEmblemPartSafe, so the caller must pass
// one that has a picture.
void ClanEmblem::SetPart(Part part, int number) {
  _clanEmblemData.SetEmblemPart(part, number);
  atlasLoader->LoadAtlas(
      AtlasName, engine::Guard(this, [this, part, number](std::shared_ptr<engine::SpriteAtlas> atlas) {
        if (!atlas) return;
        ShowPart(*atlas, part, number);
        if (part == Part::Frame) SetIconPosition(GetEmblemPartSafe(_clanEmblemData, Part::Frame));
      }));
}

}  // namespace quimbrell
