#pragma once

#include "clans/emblem/ClanEmblemData.h"
#include "engine/scene/Node.h"

namespace engine {
class Image;
class SpriteAtlas;
}  // namespace engine

namespace quimbrell {

class SpriteAtlasLoader;

// A club's emblem: a background, a frame with its matching inner shade, and an icon, drawn from
// "ClanEmblemAtlas".
class ClanEmblem : public engine::Component {
 public:
  static constexpr char AtlasName[] = "ClanEmblemAtlas";
  static constexpr char SpritePrefix[] = "UI_clan_image_logo";

  void Fields(engine::Archive& a) override;

  // Keeps a copy, so that later changes to the caller's record do not reach the view.
  void SetData(const ClanEmblemData& data);
  // From a club record's emblem text.
  void SetData(const std::string& emblemText) { SetData(ClanEmblemData(emblemText)); }
  const ClanEmblemData& GetEmblemData() const { return _clanEmblemData; }
  // Changes one part and redraws only that.
  void SetPart(ClanEmblemData::Part part, int number);
  void Refresh();

  // "UI_clan_image_logoFrameMask3" and the like.
  static std::string SpriteName(ClanEmblemData::Part part, int number, bool mask = false);
  // The number that a full redraw shows: 1 where the record cannot be read or the number is past the last
  // picture.
  static int GetEmblemPartSafe(const ClanEmblemData& data, ClanEmblemData::Part part);
  static engine::Vec2 IconOffset(int frame);

  engine::Ref<engine::Image> Background;
  engine::Ref<engine::Image> Frame;
  engine::Ref<engine::Image> FrameMask;
  engine::Ref<engine::Image> Icon;

 private:
  void OnStart() override;
  void SetIconPosition(int frame);
  void ShowPart(const engine::SpriteAtlas& atlas, ClanEmblemData::Part part, int number);

  engine::Inject<SpriteAtlasLoader> atlasLoader;
  ClanEmblemData _clanEmblemData;
  bool _started = false;
};

}  // namespace quimbrell
