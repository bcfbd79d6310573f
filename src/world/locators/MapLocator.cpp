/*
 * Toggles and strips a locator's authoring helpers, and keeps the one holder of a reservable
 * locator. Reserve and Relase check the present state first and only log when they refuse, so a
 * caller has to ask IsReserved or GetCharacter to learn the outcome.
 */
#include "world/locators/MapLocator.h"

#include "characters/character/Character.h"
#include "engine/input/Collider.h"
#include "engine/render/Visual.h"

namespace quimbrell {
namespace {

std::string NameOf(const engine::Ref<Character>& character) { return character ? character->node->name : ""; }

}  // namespace

ENGINE_COMPONENT(MapLocator);
ENGINE_COMPONENT(ReservableMapLocator);
ENGINE_COMPONENT(IdleWalkMapLocator);
ENGINE_COMPONENT(ItemPreSitMapLocator);
ENGINE_COMPONENT(ItemSitMapLocator);
ENGINE_COMPONENT(ItemStandMapLocator);

void MapLocator::Fields(engine::Archive& a) {
  a("label", _label);
  a("marker", _marker);
}

void MapLocator::Show() {
  if (_label) _label->SetActive(true);
  if (_marker) _marker->SetEnabled(true);
}

void MapLocator::Hide() {
  if (_label) _label->SetActive(false);
  if (_marker) _marker->SetEnabled(false);
}

void MapLocator::SetHelpers(engine::Ref<engine::Node> label, engine::Ref<engine::Renderer> marker) {
  _label = label;
  _marker = marker;
}

void MapLocator::Trim() {
  if (_label) _label->DestroyNow();
  if (_marker) _marker->DestroyComponent();
  if (const auto collider = node->Get<engine::Collider>()) collider->DestroyComponent();
  // Cleared so that HasHelpers turns false and a later Show or Hide skips them.
  _label = nullptr;
  _marker = nullptr;
}

void ReservableMapLocator::Reserve(engine::Ref<Character> character) {
  // The flag alone decides, so a second Reserve by the present holder is refused as well.
  if (_reserved) {
    engine::Log::Error("this seat taken by " + NameOf(_character));
    return;
  }
  _reserved = true;
  _character = character;
}

void ReservableMapLocator::Relase(engine::Ref<Character> character) {
  // The flag is tested too, because a null character would equal the null holder of a free seat.
  if (!_reserved || _character != character) {
    engine::Log::Error("this is not your seat:" + NameOf(character) +
                       "owner of this seat is:" + NameOf(_character));
    return;
  }
  _reserved = false;
  _character = nullptr;
}

}  // namespace quimbrell
