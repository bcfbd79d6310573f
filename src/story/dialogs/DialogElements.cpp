/*
 * Drives the small parts of the dialog window: animations with an end callback, the name, the
 * touch target, and pictures that slide in and out. The sliding parts remember their image's
 * resting coordinate, start it 300 units away and tween it back; isEntered changes only when such
 * a tween completes. Stored callbacks are emptied or copied before they run, so an action may call
 * back into the same part. SpeakerBackground must be filled before Activate can show it.
 */
#include "story/dialogs/DialogElements.h"

#include "characters/catalogue/CharacterInfoManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "engine/animation/Animator.h"
#include "engine/content/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tools/CheatManager.h"

namespace quimbrell {

namespace {
// Shared by the slide and the scaling of SpeakerBackground, so both take equal time when Activate
// starts them together.
constexpr float slideSeconds = 0.3f;
constexpr float blockerSeconds = 0.5f;
}  // namespace

ENGINE_COMPONENT(AnimationControl);
ENGINE_COMPONENT(NameBanner);
ENGINE_COMPONENT(NextElement);
ENGINE_COMPONENT(DialogImage);
ENGINE_COMPONENT(DialogDebugTitle);
ENGINE_COMPONENT(BlockerArea);
ENGINE_COMPONENT(SpeakerBackground);

void AnimationControl::Fields(engine::Archive& a) { a("animator", animator); }

void AnimationControl::Events(engine::AnimationEvent& e) {
  e("OnAnimationCompleteWithName", [this] { OnAnimationCompleteWithName(_activeAnimation); });
  e("SafeCallback", [this] { SafeCallback(); });
}

void AnimationControl::Play(const std::string& state, std::function<void()> callback) {
  // The earlier action runs before the new state is recorded, so a caller waiting on an
  // interrupted animation still gets its call.
  if (auto pending = std::exchange(_callback, {})) pending();
  if (!animator) animator = node->Get<engine::Animator>();
  _activeAnimation = state;
  _callback = std::move(callback);
  // An animator that cannot play (asleep, or without that state) would never call back.
  if (!animator || !node->IsActive() || !animator->HasState(state)) return SafeCallback();
  animator->Play(state);
}

void AnimationControl::OnAnimationCompleteWithName(const std::string&) { SafeCallback(); }

void AnimationControl::SafeCallback() {
  _activeAnimation.clear();
  // Taken out before the call, so an action that starts another Play can store its own callback
  // without having it wiped afterwards.
  if (auto callback = std::exchange(_callback, {})) callback();
}

bool AnimationControl::IsIn(std::string_view state) const {
  return animator && node->IsActive() && animator->IsIn(state);
}

void BaseDialogElement::Fields(engine::Archive& a) { a("side", side); }

void NameBanner::Fields(engine::Archive& a) { a("label", text); }

void NameBanner::SetText(const std::string& key) {
  if (text) text->SetLocalizationTextKey(key);
}

void NameBanner::Show() { node->SetActive(true); }

void NameBanner::Hide() {
  if (node->IsActiveSelf()) node->SetActive(false);
}

void NextElement::OnPointerDown(const engine::PointerEvent&) {
  // Runs over a copy, because DialogWindow's action clears this list while it is being called,
  // which would destroy the running function and break the loop.
  for (const auto& callback : std::vector(callbacks)) callback();
}

// Adds to the list instead of replacing it, so DialogWindow calls ClearCallBack first to keep one
// touch from advancing twice.
void NextElement::SetCallBack(std::function<void()> action) { callbacks.push_back(std::move(action)); }

void DialogImage::Fields(engine::Archive& a) {
  a("SpriteName", SpriteName);
  a("Image", Image);
}

void DialogImage::OnStart() {
  if (Image && !SpriteName.empty())
    engine::Inject<CharacterInfoManager>()->SetCharacterDialogSprite(Image, SpriteName);
}

void DialogDebugTitle::Fields(engine::Archive& a) { a("Text", Text); }

void DialogDebugTitle::OnStart() { Apply(); }

void DialogDebugTitle::SetText(const std::string& value) {
  if (Text) Text->SetText(value);
  Apply();
}

void DialogDebugTitle::Apply() {
  const engine::InjectOptional<CheatManager> cheats;
  // Without a cheat manager that allows cheats, the node keeps whatever state it has and Active is
  // not consulted.
  if (cheats && cheats->CanCheat()) node->SetActive(Active);
}

void BlockerArea::Fields(engine::Archive& a) {
  a("side", side);
  a("image", image);
}

// Takes the image's current y as its resting place. With y at 40 and an offset of 300, the image
// jumps to 340 and slides back to 40, then the callback runs. If already entered, the callback
// runs at once.
void BlockerArea::Enter(std::function<void()> callback) {
  if (isEntered) {
    if (callback) callback();
    return;
  }
  positionY = image->node->Position().y;
  node->SetActive(true);
  engine::Vec3 start = image->node->Position();
  start.y = positionY + Offset();
  image->node->SetPosition(start);
  start.y = positionY;
  engine::tween::Move(image->node, start, blockerSeconds).OnComplete(this, [this, callback] {
    isEntered = true;
    if (callback) callback();
  });
}

void BlockerArea::Exit(std::function<void()> callback) {
  if (!isEntered) {
    node->SetActive(false);
    if (callback) callback();
    return;
  }
  engine::Vec3 end = image->node->Position();
  end.y = positionY + Offset();
  engine::tween::Move(image->node, end, blockerSeconds).OnComplete(this, [this, callback] {
    node->SetActive(false);
    // Put back at rest once hidden, because the next Enter reads this y as the resting place.
    engine::Vec3 back = image->node->Position();
    back.y = positionY;
    image->node->SetPosition(back);
    isEntered = false;
    if (callback) callback();
  });
}

void SpeakerBackground::Fields(engine::Archive& a) {
  BaseDialogElement::Fields(a);
  a("image", image);
}

void SpeakerBackground::Load(const std::string& spriteName) {
  if (auto sprite = engine::Assets::Find<engine::Sprite>(SpritesFolderName + spriteName))
    image->SetSprite(sprite);
  isFilled = true;
  activeSpriteName = spriteName;
}

void SpeakerBackground::Fill(const std::string& spriteName) {
  positionX = image->node->Position().x;
  // A different picture on show slides out before it is replaced. The isEntered test matters
  // because Exit runs its callback only after a slide; in other cases the picture is loaded
  // directly.
  if (!activeSpriteName.empty() && activeSpriteName != spriteName && isEntered) {
    Exit([this, spriteName] {
      Load(spriteName);
      Enter({});
    });
    return;
  }
  Load(spriteName);
}

void SpeakerBackground::Hide() {
  isActive = false;
  isFilled = false;
  positionX = image->node->Position().x;
  // With no name left, the next Fill loads its picture directly instead of sliding an old one out.
  activeSpriteName.clear();
  Exit({});
}

void SpeakerBackground::Activate() {
  if (!isFilled) return;
  if (!isEntered) Enter({});
  if (!isActive)
    engine::tween::Scale(image->node, engine::Vec3(1), slideSeconds).OnComplete(this, [this] {
      isActive = true;
    });
}

void SpeakerBackground::Deactivate() {
  // A filled background first shown through this method slides in and is marked active at once, so
  // that the block below runs and shrinks it to 0.8.
  if (!isEntered && isFilled) {
    Enter({});
    isActive = true;
  }
  if (isActive) {
    engine::tween::Scale(image->node, engine::Vec3(0.8f), slideSeconds).OnComplete(this, [this] {
      isActive = false;
    });
  }
}

// Starts at positionX plus the offset: on the left half, a resting x of 100 gives a start of -200.
void SpeakerBackground::Enter(std::function<void()>) {
  if (isEntered) return;
  node->SetActive(true);
  engine::Vec3 start = image->node->Position();
  start.x = positionX + Offset();
  image->node->SetPosition(start);
  start.x = positionX;
  engine::tween::Move(image->node, start, slideSeconds).OnComplete(this, [this] { isEntered = true; });
}

void SpeakerBackground::Exit(std::function<void()> callback) {
  if (!isEntered) {
    node->SetActive(false);
    return;
  }
  engine::Vec3 end = image->node->Position();
  end.x = positionX + Offset();
  engine::tween::Move(image->node, end, slideSeconds).OnComplete(this, [this, callback] {
    node->SetActive(false);
    engine::Vec3 back = image->node->Position();
    back.x = positionX;
    image->node->SetPosition(back);
    // Cleared before the callback, since the one from Fill calls Enter, which returns early while
    // isEntered is true.
    isEntered = false;
    if (callback) callback();
  });
}

}  // namespace quimbrell
