/*
 * Ties one hide and one matching show of the characters to the life of a node; the hidden flag
 * keeps the two paired.
 */
#include "characters/character/CharactersCover.h"

#include "characters/character/CharacterManager.h"
#include "engine/scene/Node.h"

namespace quimbrell {

ENGINE_COMPONENT(CharactersCover);

void CharactersCover::OnStart() {
  if (!characters || hidden) return;
  characters->HideCharacters(key);
  hidden = true;
}

void CharactersCover::OnDestroy() {
  if (hidden && characters) characters->ShowCharacters(key);
  hidden = false;
}

void HideCharactersWhileOpen(engine::Node& node, std::string key) {
  // A second call on the same node keeps the first key.
  if (node.Get<CharactersCover>()) return;
  node.Add<CharactersCover>()->key = std::move(key);
}

}  // namespace quimbrell
