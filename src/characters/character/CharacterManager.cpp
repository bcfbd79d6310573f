/*
 * Keeps a list of named characters in creation order and a cache of the templates they are made
 * from. Creating, finding and destroying go through that list, whose references can outlive their
 * objects, so lookups skip the dead ones. Hiding is counted by key: a character made while a key
 * is held starts hidden and appears with the rest once the last key is released.
 */
#include "characters/character/CharacterManager.h"

#include "app/device/DeviceQualityManager.h"
#include "characters/ai/CharacterAI.h"
#include "characters/character/Character.h"
#include "characters/wildlife/WildlifeManager.h"
#include "data/logs/LogManager.h"
#include "engine/content/Template.h"
#include "engine/scene/Scenes.h"

namespace quimbrell {

engine::Routine CharacterManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

// Empties the list without destroying the nodes. Templates stay cached for later use, except on
// low quality devices.
void CharacterManager::Dispose() {
  BaseManager::Dispose();
  registry.clear();
  if (deviceQuality && deviceQuality->IsLowQuality()) templates.clear();
}

engine::Ref<Character> CharacterManager::CreateCharacter(const std::string& characterName,
                                                         const std::string& templateName) {
  const std::string active = engine::Scenes::Active().Name();
  if (active != "MainScene" && active != "CutsceneTestScene") {
    LogManager::sendLogErrorEvent("Create character called on invalid scene.", LogPriority::HIGH);
    return nullptr;
  }
  const std::string name = templateName.empty() ? characterName : templateName;
  // The lookup puts an empty entry in the map before the load, which is why a failed load erases
  // it before throwing.
  auto& cached = templates[name];
  if (!cached) cached = engine::Assets::Load<engine::Template>("Characters/" + name);
  if (!cached) {
    templates.erase(name);
    throw std::runtime_error("No character template Characters/" + name);
  }
  const engine::Ref<Character> character = engine::Instantiate<Character>(cached);
  character->node->name = characterName;
  // An older character with this name is only dropped from the list, not destroyed, and the new
  // one goes to the end.
  std::erase_if(registry, [&](const auto& entry) { return entry.first == characterName; });
  registry.emplace_back(characterName, character);
  if (!hideKeys.IsOpen()) character->Hide();
  return character;
}

engine::Ref<Character> CharacterManager::CreateOrGetCharacter(const std::string& characterName,
                                                              const std::string& templateName) {
  if (const auto found = GetCharacter(characterName)) return found;
  return CreateCharacter(characterName, templateName);
}

engine::Ref<Character> CharacterManager::GetCharacter(const std::string& characterName) const {
  for (const auto& [name, character] : registry) {
    if (name == characterName && character) return character;
  }
  return nullptr;
}

std::vector<engine::Ref<Character>> CharacterManager::GetCharacters() const {
  std::vector<engine::Ref<Character>> all;
  for (const auto& [name, character] : registry) {
    if (character) all.push_back(character);
  }
  return all;
}

// Replaces a living character of that name, uses the name as the template too, and switches the
// new one's AI off.
engine::Ref<Character> CharacterManager::CreateNewInstanceOfCharacter(const std::string& characterName) {
  if (GetCharacter(characterName)) DestroyCharacter(characterName);
  const auto character = CreateCharacter(characterName, characterName);
  if (character) {
    if (const auto ai = character->GetAI()) ai->SetEnabled(false);
  }
  return character;
}

void CharacterManager::DestroyCharacter(const std::string& characterName) {
  const auto found = std::ranges::find(registry, characterName, &decltype(registry)::value_type::first);
  if (found == registry.end()) {
    engine::Log::Error("CharacterManager:" + characterName + " is not found for destory.");
    return;
  }
  // The object goes at the end of the frame, but its name is free at once: a command that follows in the
  // same call and names it makes a new one.
  const engine::Ref<Character> character = found->second;
  registry.erase(found);
  if (character) character->node->Destroy();
}

void CharacterManager::DestroyAllCharactersImmediate() {
  // Destroying a node can lead to CharacterDestroyed, which erases from the registry, so the loop
  // walks a copy to keep its iterators valid. The newest goes first.
  const auto snapshot = registry;
  for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) {
    if (entry->second) entry->second->node->DestroyNow();
  }
  registry.clear();
}

void CharacterManager::CharacterDestroyed(const std::string& characterName, const Character* character) {
  std::erase_if(registry, [&](const auto& entry) {
    // Comparing the object matters when a name is reused: if the old character dies after its
    // successor was registered, the successor's entry stays.
    return entry.first == characterName && (!entry.second || entry.second.Get() == character);
  });
}

void CharacterManager::HideCharacters(const std::string& key) {
  for (const auto& character : GetCharacters()) character->Hide();
  hideKeys.AddLock(key);
  if (wildlife) wildlife->HideWildlife();
}

void CharacterManager::ShowCharacters(const std::string& key) {
  // With keys A and B held, releasing A shows no character; releasing B then shows them all.
  hideKeys.RemoveLock(key);
  if (hideKeys.IsOpen()) {
    for (const auto& character : GetCharacters()) character->Show();
  }
  if (wildlife) wildlife->ShowWildlife();
}

}  // namespace quimbrell
