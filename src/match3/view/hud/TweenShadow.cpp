/*
 * Moves a shadow along with something that flies. StartShadow hangs the shadow's root under a
 * flight parent and places it with Step(0); the caller then steps it with the progress, and Reset
 * hangs it back. Curves over the progress give its offset and opacity. The two subclasses differ
 * in what they copy and in the flight parent.
 */
#include "match3/view/hud/TweenShadow.h"

#include "app/device/DeviceQualityManager.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/level/ServiceProvider.h"
#include "match3/rules/goals/TargetManager.h"

namespace Match3 {

ENGINE_COMPONENT(TweenShadowUIComponent);
ENGINE_COMPONENT(TweenShadowSpriteComponent);

void TweenShadow::Fields(engine::Archive& a) {
  a("shadowRootTransform", shadowRootTransform);
  a("xDistanceCurve", xDistanceCurve);
  a("yDistanceCurve", yDistanceCurve);
  a("alphaCurve", alphaCurve);
}

void TweenShadow::StartShadow() {
  // Low quality only switches the node off. The rest still runs, so Step and Reset find tweenRoot
  // set.
  if (ServiceProvider::Instance->deviceQualityManager->IsLowQuality()) node->SetActive(false);
  // Taken on the first flight only: on a second start without a Reset, the current parent would be
  // the flight parent.
  if (!tweenRoot) tweenRoot = shadowRootTransform->Parent();
  shadowRootTransform->SetParent(FlightParent());
  shadowRootTransform->localScale = engine::Vec3(1);
  Step(0);
}

void TweenShadow::Reset() {
  if (tweenRoot) shadowRootTransform->SetParent(tweenRoot);
}

void TweenShadowUIComponent::Fields(engine::Archive& a) {
  TweenShadow::Fields(a);
  a("shadowImage", shadowImage);
}

void TweenShadowUIComponent::Step(float t) {
  // Needs StartShadow to have set tweenRoot. The sprite is read at each step, so a picture that
  // changes in flight changes its shadow too.
  const auto referenceImage = tweenRoot->Get<engine::Image>();
  shadowImage->SetSprite(referenceImage->GetSprite());
  shadowImage->color.a = alphaCurve.Evaluate(t);
  shadowImage->rect->SetAnchoredPosition(DistanceAt(t));
  shadowRootTransform->Get<engine::RectTransform>()->SetSize(referenceImage->rect->Size());
  // These are local values, so the shadow lines up only while the parent of tweenRoot and the
  // flight parent share the same space.
  shadowRootTransform->localPosition = tweenRoot->localPosition;
  shadowRootTransform->localEuler = tweenRoot->localEuler;
  shadowRootTransform->localScale = tweenRoot->localScale;
}

engine::Ref<engine::Node> TweenShadowUIComponent::FlightParent() const {
  return TargetManager::Instance->tweenShadowContainer;
}

void TweenShadowSpriteComponent::Fields(engine::Archive& a) {
  TweenShadow::Fields(a);
  a("referenceTransform", referenceTransform);
  a("shadowTransform", shadowTransform);
  a("referenceImage", referenceImage);
  a("shadowImage", shadowImage);
}

void TweenShadowSpriteComponent::Step(float t) {
  shadowImage->sprite = referenceImage->sprite;
  shadowImage->color.a = alphaCurve.Evaluate(t);
  // The offset is added in world space: with a distance of (0.2, -0.3), a plane at (4, 5) has its
  // shadow at (4.2, 4.7) however it is turned.
  shadowRootTransform->SetPosition(referenceTransform->Position() + engine::Vec3(DistanceAt(t), 0));
  shadowRootTransform->localEuler = referenceTransform->localEuler;
  shadowRootTransform->localScale = referenceTransform->localScale;
  shadowTransform->localScale = shadowRootTransform->localScale;
}

engine::Ref<engine::Node> TweenShadowSpriteComponent::FlightParent() const {
  return BoardManager::Instance->animationsRoot;
}

}  // namespace Match3
