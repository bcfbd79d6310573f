#pragma once

#include "clans/emblem/ClanEmblemData.h"
#include "core/popups/BasePopup.h"

namespace engine {
class Image;
class ScrollView;
class SignalBus;
class SpriteAtlas;
class Toggle;
}  // namespace engine

namespace quimbrell {

class ClanEmblem;
class SpriteAtlasLoader;

// A screen that takes an emblem back from the editor.
class IClanEmblemSettable {
 public:
  virtual ~IClanEmblemSettable() = default;
  virtual void SetEmblem(const ClanEmblemData& emblem) = 0;
};

// One picture to choose for one part.
class ClanEmblemPartEditItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(std::shared_ptr<engine::SpriteAtlas> atlas, ClanEmblemData::Part part, int number, bool selected);

  engine::Ref<engine::Toggle> Toggle;
  engine::Ref<engine::Image> Image;
  engine::Ref<ClanEmblem> Emblem;  // the preview

 private:
  void OnStart() override;
  void ShowSprite();

  ClanEmblemData::Part _part = ClanEmblemData::Part::Background;
  int _id = 1;
  std::shared_ptr<engine::SpriteAtlas> _emblemAtlas;
};

// The pictures of one part, side by side, scrolled once to the one the preview shows.
class ClanEmblemPartEditScroller : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  ClanEmblemData::Part Part = ClanEmblemData::Part::Background;
  engine::Ref<ClanEmblemPartEditItem> TemplateItem;  // picture 1
  engine::Ref<engine::Node> DividerTemplate;
  engine::Ref<engine::ScrollView> ScrollRect;
  engine::Ref<ClanEmblem> Emblem;  // the preview
  float ScrollRectHorizontalNormalizedPosition = 0;

 private:
  void OnStart() override;
  engine::Routine ApplyScroll();

  engine::Inject<SpriteAtlasLoader> atlasLoader;
};

// Picks a background, a frame and an icon on a preview, and hands the result to its owner on Finish.
class ClanEmblemEditPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  // Before the popup starts. `alive` is the owner's lifetime: an owner that has gone gets nothing.
  void Init(IClanEmblemSettable* owner, engine::Owner alive, const ClanEmblemData& emblem);
  void OnClose() override;

  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> FinishButton;
  engine::Ref<ClanEmblem> Emblem;

 private:
  void OnStart() override;
  void Finish();

  engine::Inject<engine::SignalBus> signalBus;
  engine::Owner _owner;
  IClanEmblemSettable* _emblemOwner = nullptr;
};

}  // namespace quimbrell
