/*
 * Carries out the cutscene commands that place, move, seat, animate and voice characters. A
 * command reads its parameters in ProcessCommandData, which has to come first because the other
 * methods use the fields it fills. Execute plays the action, ExecuteInstant goes straight to its
 * result, and Skip, where it has a body, cuts a running action short. An action that takes time
 * calls Complete from its callback; where none can start, Execute calls Complete itself, so that
 * the command still ends. Characters are looked up by name whenever they are needed, and seats are
 * found through the item's locator groups, whose reservations are shared with the café's
 * customers.
 */
#include "story/commands/CharacterCommands.h"

#include "characters/ai/CharacterAI.h"
#include "characters/catalogue/CharacterInfoManager.h"
#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "characters/customers/CustomerManager.h"
#include "characters/food/FoodManager.h"
#include "core/extensions/JoxListExtensions.h"
#include "data/logs/LogManager.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "story/balloons/SpeechBalloon.h"
#include "story/balloons/SpeechManager.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneCommandRegistration.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/quests/ExtendedQuestManager.h"
#include "world/areas/AreaLoader.h"
#include "world/camera/IsometricCameraController.h"
#include "world/items/ItemDataManager.h"
#include "world/items/MapItemBase.h"
#include "world/items/MapItemVisualController.h"
#include "world/locators/LocatorLoader.h"
#include "world/locators/MapLocator.h"
#include "world/locators/MapLocatorGroupComponent.h"

namespace quimbrell {

// Every concrete command defined below has its line in this list; the shared base CharacterCommand
// has none.
CUTSCENE_COMMAND(CharacterCreateAndSet);
CUTSCENE_COMMAND(CharacterCustomSit);
CUTSCENE_COMMAND(CharacterCustomWalkTo);
CUTSCENE_COMMAND(CharacterDestroy);
CUTSCENE_COMMAND(CharacterLookAt);
CUTSCENE_COMMAND(CharacterPlayAnimation);
CUTSCENE_COMMAND(CharacterPutDish);
CUTSCENE_COMMAND(CharacterRandomCreate);
CUTSCENE_COMMAND(CharacterRandomPlayAnimation);
CUTSCENE_COMMAND(CharacterRandomSpeech);
CUTSCENE_COMMAND(CharacterRandomWalkTo);
CUTSCENE_COMMAND(CharacterRotate);
CUTSCENE_COMMAND(CharacterSit);
CUTSCENE_COMMAND(CharacterSpeech);
CUTSCENE_COMMAND(CharacterSpeechBalloon);
CUTSCENE_COMMAND(CharacterSpeechOnClick);
CUTSCENE_COMMAND(CharacterStand);
CUTSCENE_COMMAND(CharacterUnlock);
CUTSCENE_COMMAND(CharacterWalkTo);
CUTSCENE_COMMAND(CharacterWalkToWithCamera);
CUTSCENE_COMMAND(CharacterWave);

namespace {

// In world units. A random walk whose goal is no farther away than this is not started.
constexpr float arrivedDistance = 0.5f;
// In degrees: the one yaw given to a character placed at a random locator, whichever locator is
// drawn.
constexpr float createdYaw = 135;

// A list parameter: the whole text trimmed, then split at the commas; `trimEach` trims the pieces too.
std::vector<std::string> ListOf(const std::string& text, bool trimEach) {
  std::vector<std::string> pieces;
  // The view points into `text`; the pieces are copied out of it, so the result does not depend on
  // how long the caller's string lives.
  const std::string_view list = engine::Trim(text);
  // The `<=` lets an empty list through once, so the result has at least one piece, if only an
  // empty one, and the random draws below have something to pick. For "a,b" the start goes 0, 2, 4
  // and the loop ends after "a" and "b"; "a," gives "a" and an empty piece.
  for (size_t start = 0; start <= list.size();) {
    const size_t end = std::min(list.find(',', start), list.size());
    const std::string_view piece = list.substr(start, end - start);
    pieces.emplace_back(trimEach ? engine::Trim(piece) : piece);
    start = end + 1;
  }
  return pieces;
}

// The locators of the areas that the story has opened, one of them at random; empty for none. What a
// character does at random only decorates, and draws from the cosmetic source, as the choice of the idles
// that do it does: a run in a window plays other idles than the same run without one.
engine::Ref<MapLocator> RandomLocator(const std::vector<LocatorData>& choices, LocatorLoader* loader) {
  // Without a quest manager the active area counts as 0, so locators of higher areas stay closed.
  const engine::InjectOptional<ExtendedQuestManager> story;
  const int activeArea = story ? story->ActiveAreaNo : 0;
  std::vector<LocatorData> open;
  for (const LocatorData& choice : choices) {
    // With area 2 active, choices in areas 1, 2 and 3 leave the first two. A locator listed twice
    // stays in twice and is drawn twice as often.
    if (choice.AreaId <= activeArea) open.push_back(choice);
  }
  if (open.empty() || !loader) return nullptr;
  // The index relies on Range leaving out its upper end: three open locators give 0, 1 or 2.
  const LocatorData chosen = open[engine::Random::Cosmetic().Range(0, static_cast<int>(open.size()))];
  try {
    return loader->GetLocator(chosen);
  } catch (const std::exception&) {
    // A locator that cannot be fetched counts as none drawn. The callers then leave the character
    // where it is, and the cutscene goes on.
    return nullptr;
  }
}

// Pairs two parallel lists by position: areas "1, 2" with names "Door, Bar" give Door in area 1
// and Bar in area 2. Lists of unequal length or an area that is no number throw here, while the
// data is read, and not in the middle of a playing scene.
std::vector<LocatorData> ReadLocatorList(const CutsceneCommandData& data) {
  const auto areas = ListOf(data.GetParam("LocatorAreaIds"), true);
  const auto names = ListOf(data.GetParam("LocatorNames"), true);
  if (areas.size() != names.size())
    throw engine::Error("{} lists {} locator names and {} areas", data.commandName, names.size(),
                        areas.size());
  std::vector<LocatorData> pairs;
  for (size_t i = 0; i < names.size(); ++i) {
    const auto area = engine::ParseNumber<int>(areas[i]);
    if (!area) throw engine::Error("{}: '{}' is no area number", data.commandName, areas[i]);
    pairs.emplace_back(*area, names[i]);
  }
  return pairs;
}

// Completes the command when the action ends, or at once for an entry that is no action, which plays nothing
// and would never call back.
void PlayActionThenComplete(CutsceneCommand& command, Character& character, const std::string& animationName,
                            std::optional<float> duration) {
  // PlayAction answers false when it starts nothing. The callback belongs to the started case
  // only, so the command is completed by one path or the other.
  if (!character.PlayAction(animationName, duration,
                            engine::Guard(&command, [&command] { command.Complete(); }))) {
    command.Complete();
  }
}

}  // namespace

// The shared part

void CharacterCommand::ProcessCommandData() { CharacterName = commandData->GetParam("CharacterName"); }

// The result is not kept between calls, so Execute and a later Skip each ask again. Callers test
// it for null before use.
engine::Ref<Character> CharacterCommand::GetCharacter() {
  return characters->CreateOrGetCharacter(CharacterName);
}

// Finds the locator while the command data is read, so commands that call this fail early when the
// café's locators are not there. The random commands do not use it: they pass a null loader on and
// simply stay put.
void CharacterCommand::ReadLocator() {
  if (!locators) throw engine::Error("{} needs the café's locators", CommandName());
  locator =
      locators->GetLocator(commandData->GetIntParam("LocatorAreaId"), commandData->GetParam("LocatorName"));
}

// Reads the position at the moment of use, so a locator that has moved since the data was read
// gives its present place. The check is repeated here because the locator may have left the scene
// in between.
engine::Vec3 CharacterCommand::LocatorPosition() const {
  if (!locator) throw engine::Error("The locator of {} is gone from the scene", CommandName());
  return locator->node->Position();
}

// A character without an AI is left alone. The walking commands that use this call it before
// MoveTo, so that the walk starts from a standing character.
void CharacterCommand::StandUpIfSitting(Character& character) {
  if (const auto ai = character.GetAI(); ai && ai->IsSitting()) ai->Stand();
}

// CharacterCreateAndSet

struct CharacterCreateAndSet::Fields {
  float RotationY = 0;
};
void CharacterCreateAndSet::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  fields = std::make_shared<Fields>(Fields{commandData->GetFloatParam("RotationY")});
  ReadLocator();
}
void CharacterCreateAndSet::Execute() { ExecuteInstant(); }
void CharacterCreateAndSet::ExecuteInstant() {
  if (const auto character = GetCharacter()) {
    // Only the yaw is set; pitch and roll become 0.
    character->SetPosition(LocatorPosition(), engine::Vec3(0, fields->RotationY, 0));
    character->Reset(true);
  }
  Complete();
}
// Execute completes within its own call, so there is nothing running to cut short.
void CharacterCreateAndSet::Skip() {}
void CharacterCreateAndSet::ExecutePromo() { Execute(); }

// CharacterCustomSit

struct CharacterCustomSit::Fields {
  int ItemId = 0;
  bool Instant = false;
  // Handed to the AI as the state to sit in, where CharacterSit has a fixed "Sit".
  std::string StateName;
};
void CharacterCustomSit::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  fields = std::make_shared<Fields>(Fields{commandData->GetIntParam("ItemId"),
                                           commandData->GetOptionalBoolParam("Instant", false),
                                           commandData->GetParam("StateName")});
}
namespace {
// Gives the first group of the item that nobody has reserved, in the order the visual controller
// lists them, and reserves nothing itself. Null means that the item is not there, has no visuals,
// or has no fitting group left. With a reserved group, a free one without a sit locator and a free
// one with it, the second is returned normally and the third when `mustHaveSit` is set.
engine::Ref<MapLocatorGroupComponent> FreeSeat(int itemId, bool mustHaveSit) {
  const engine::InjectOptional<AreaLoader> areas;
  const auto item = areas ? areas->GetItem(itemId) : nullptr;
  if (!item || !item->VisualController()) return nullptr;
  for (const auto& group : item->VisualController()->GetActiveLocatorGroups()) {
    if (!group->IsReserved() && (!mustHaveSit || group->HasSitLocator())) return group;
  }
  return nullptr;
}
}  // namespace
void CharacterCustomSit::Execute() {
  if (fields->Instant) return ExecuteInstant();
  const auto character = GetCharacter();
  const auto ai = character ? character->GetAI() : nullptr;
  const auto seat = FreeSeat(fields->ItemId, false);
  // Either lack ends the command, as no walk starts whose callback could do it. Only the missing
  // AI is logged; a full table is an ordinary case.
  if (!ai || !seat) {
    if (!ai) LogManager::sendLogErrorEvent(CharacterName + " cant sit.");
    return Complete();
  }
  ai->MoveToLocatorForSit(seat, fields->StateName, engine::Guard(this, [this] { Complete(); }));
}
void CharacterCustomSit::ExecuteInstant() {
  const auto character = GetCharacter();
  const auto ai = character ? character->GetAI() : nullptr;
  const auto seat = FreeSeat(fields->ItemId, false);
  if (!ai) LogManager::sendLogErrorEvent(CharacterName + " cant sit.");
  // Without a free seat the character stays as it is, and the command completes all the same.
  if (ai && seat) ai->InstantSit(seat, fields->StateName);
  Complete();
}
// ExecuteInstant searches for a seat afresh, so the character may end in another group than the
// one Execute sent it to, if reservations have changed meanwhile.
void CharacterCustomSit::Skip() {
  if (const auto character = GetCharacter()) character->Reset(true);
  ExecuteInstant();
}
void CharacterCustomSit::ExecutePromo() { Execute(); }

// CharacterCustomWalkTo

struct CharacterCustomWalkTo::Fields {
  std::string StateName;
  float Speed = 1;
};
void CharacterCustomWalkTo::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  fields = std::make_shared<Fields>(
      Fields{commandData->GetParam("StateName"), commandData->GetFloatParam("Speed")});
  ReadLocator();
}
void CharacterCustomWalkTo::Execute() {
  const auto character = GetCharacter();
  if (!character) return Complete();
  // The callback ignores what the walk reports, so the command completes however the path ended
  // and the scene is not held up by a blocked way.
  character->MoveToCustomAnimation(
      LocatorPosition(), fields->StateName, fields->Speed,
      engine::Guard(this, [this](bool, engine::NavMeshPathStatus) { Complete(); }));
}
void CharacterCustomWalkTo::ExecuteInstant() {
  if (const auto character = GetCharacter()) character->SetPosition(LocatorPosition());
  Complete();
}
void CharacterCustomWalkTo::Skip() {
  if (const auto character = GetCharacter()) character->Reset(true);
  ExecuteInstant();
}
void CharacterCustomWalkTo::ExecutePromo() { Execute(); }

// CharacterDestroy

struct CharacterDestroy::Fields {};
void CharacterDestroy::ProcessCommandData() { CharacterCommand::ProcessCommandData(); }
void CharacterDestroy::Execute() { ExecuteInstant(); }
// Goes by the name and not through GetCharacter, which could create a character only for it to be
// destroyed.
void CharacterDestroy::ExecuteInstant() {
  characters->DestroyCharacter(CharacterName);
  Complete();
}
void CharacterDestroy::Skip() {}
void CharacterDestroy::ExecutePromo() { Execute(); }

// CharacterLookAt

struct CharacterLookAt::Fields {};
void CharacterLookAt::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  ReadLocator();
}
void CharacterLookAt::Execute() {
  const auto character = GetCharacter();
  // A walking character does not turn, and would never call back.
  if (!character || character->IsMoving()) return Complete();
  character->LookAt(LocatorPosition(), engine::Guard(this, [this] { Complete(); }));
}
void CharacterLookAt::ExecuteInstant() {
  if (const auto character = GetCharacter()) {
    // The yaw comes from the ground plane alone, and the difference in height plays no part. With
    // x before z, yaw 0 faces along +z: a locator 3 to the right and 3 ahead gives atan2(3, 3),
    // which is 45 degrees, and one straight along +x gives 90. The position is passed back
    // unchanged, since SetPosition is used here only to turn.
    const engine::Vec3 to = LocatorPosition() - character->node->Position();
    character->SetPosition(character->node->Position(),
                           engine::Vec3(0, glm::degrees(std::atan2(to.x, to.z)), 0));
  }
  Complete();
}
// The reset comes before the turn, so that the yaw set by ExecuteInstant is the last word.
void CharacterLookAt::Skip() {
  if (const auto character = GetCharacter()) character->Reset(true);
  ExecuteInstant();
}
void CharacterLookAt::ExecutePromo() { Execute(); }

// CharacterPlayAnimation

struct CharacterPlayAnimation::Fields {
  std::string AnimationName;
  float Duration = 0;
};
void CharacterPlayAnimation::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  fields = std::make_shared<Fields>(
      Fields{commandData->GetParam("AnimationName"), commandData->GetFloatParam("Duration")});
}
void CharacterPlayAnimation::Execute() {
  // The dialog drives the phone call itself.
  if (fields->AnimationName == "PhoneCallThenSpeak") return Complete();
  const auto character = GetCharacter();
  if (!character) return Complete();
  PlayActionThenComplete(*this, *character, fields->AnimationName, fields->Duration);
}
// An animation has no end state to jump to, so the instant run shows nothing.
void CharacterPlayAnimation::ExecuteInstant() { Complete(); }
// The action is stopped before the character is reset; both are left out when there is no
// character, but the command completes.
void CharacterPlayAnimation::Skip() {
  if (const auto character = GetCharacter()) {
    character->StopAction();
    character->Reset();
  }
  Complete();
}
void CharacterPlayAnimation::ExecutePromo() { Execute(); }

// CharacterPutDish

struct CharacterPutDish::Fields {
  int FoodId = 0;
};
void CharacterPutDish::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  fields = std::make_shared<Fields>(Fields{commandData->GetIntParam("FoodId")});
}
void CharacterPutDish::Execute() {
  const auto character = GetCharacter();
  const auto ai = character ? character->GetAI() : nullptr;
  // Null covers three cases at once: no character, no AI, or a character that is at no locator
  // group. The dish needs a group to stand on, so all three end the command.
  const auto group = ai ? ai->GetCurrentLocator() : nullptr;
  if (!group || !group->HasStandLocator()) return Complete();
  ai->PutDish(engine::Inject<FoodManager>()->GetFood(fields->FoodId));
  // No duration is given, which leaves the length of the meal to PlayAction.
  PlayActionThenComplete(*this, *character, "SitEat", std::nullopt);
}
void CharacterPutDish::ExecuteInstant() { Complete(); }
void CharacterPutDish::Skip() {
  // A skipped meal ends with the character on its feet, so a later command does not find it still
  // at the table.
  if (const auto character = GetCharacter()) StandUpIfSitting(*character);
  Complete();
}
void CharacterPutDish::ExecutePromo() { CutsceneCommand::ExecutePromo(); }

// CharacterRandomCreate

struct CharacterRandomCreate::Fields {
  std::vector<LocatorData> choices;
};
void CharacterRandomCreate::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  fields = std::make_shared<Fields>(Fields{ReadLocatorList(*commandData)});
}
void CharacterRandomCreate::Execute() { ExecuteInstant(); }
// The locator is drawn when the command runs, not when its data is read, so areas opened in the
// meantime count. The character is fetched first and may therefore exist even if no locator is
// found; it is then just not moved.
void CharacterRandomCreate::ExecuteInstant() {
  const auto character = GetCharacter();
  const auto chosen = RandomLocator(fields->choices, locators ? &*locators : nullptr);
  if (character && chosen) character->SetPosition(chosen->node->Position(), engine::Vec3(0, createdYaw, 0));
  Complete();
}
void CharacterRandomCreate::Skip() {}
void CharacterRandomCreate::ExecutePromo() { CutsceneCommand::ExecutePromo(); }

// CharacterRandomPlayAnimation

struct CharacterRandomPlayAnimation::Fields {
  std::string AnimationName;
  float Duration = 0;
};
void CharacterRandomPlayAnimation::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  // The names are not trimmed piece by piece, so blanks beside a comma stay part of the name:
  // "Idle, Wave" gives "Idle" and " Wave".
  const auto names = ListOf(commandData->GetParam("AnimationNames"), false);
  const auto durations = ListOf(commandData->GetParam("Durations"), true);
  if (durations.size() != names.size()) {
    throw engine::Error("CharacterRandomPlayAnimation lists {} animations and {} durations", names.size(),
                        durations.size());
  }
  std::vector<float> seconds;
  // All durations are parsed, not only the one to be used, so a bad entry shows on every run and
  // not just when it is drawn.
  for (const std::string& duration : durations) {
    const auto parsed = engine::ParseNumber<float>(duration);
    if (!parsed) throw engine::Error("CharacterRandomPlayAnimation: '{}' is no duration", duration);
    seconds.push_back(*parsed);
  }
  // One index serves both lists, which keeps each animation with its own duration. The draw
  // happens while the data is read, so running the command again without reading it again plays
  // the same animation.
  const int chosen = engine::Random::Cosmetic().Range(0, static_cast<int>(names.size()));
  fields = std::make_shared<Fields>(Fields{names[chosen], seconds[chosen]});
}
void CharacterRandomPlayAnimation::Execute() {
  const auto character = GetCharacter();
  if (!character) return Complete();
  PlayActionThenComplete(*this, *character, fields->AnimationName, fields->Duration);
}
void CharacterRandomPlayAnimation::ExecuteInstant() { Complete(); }
void CharacterRandomPlayAnimation::Skip() {
  if (const auto character = GetCharacter()) {
    character->StopAction();
    character->Reset();
  }
  Complete();
}
void CharacterRandomPlayAnimation::ExecutePromo() { Execute(); }

// The three balloon commands and the speech on a tap

namespace {

// The lines of a balloon group, shown one after another over their speakers.
struct BalloonChain {
  // A copy of the group's lines, in their stored order, so the chain does not lean on the
  // catalogue while it plays.
  std::vector<SpeechBubbleData> lines;
  // Index of the line to show next; once it equals the number of lines, the chain is done.
  size_t next = 0;
  // Set by Skip, to stop a balloon callback that arrives afterwards.
  bool skipped = false;
};

// An unknown group throws while the command data is read, before any balloon is shown. The chain
// is shared between the command and the callbacks of its balloons, so it lives until the last of
// them is gone.
std::shared_ptr<BalloonChain> ChainOf(const std::string& groupName) {
  const engine::Inject<SpeechManager> speeches;
  const SpeechBubble* group = speeches->FindGroup(groupName);
  if (!group) throw engine::Error("There is no speech bubble group '{}'", groupName);
  return std::make_shared<BalloonChain>(BalloonChain{group->SpeechBubbleData});
}

// Shows the next line of the chain, and the one after when its balloon calls back. A paused cutscene is
// one that was given up: its chain stops there, and the command does not complete.
void ShowNextLine(CutsceneCommand& command, std::shared_ptr<BalloonChain> chain) {
  // A skipped chain ends without completing as well: Skip has already done that, and a late
  // callback must not do it a second time.
  if (command.GetCutscene().CurrentState == Cutscene::State::Paused || chain->skipped) return;
  // This also covers a group without lines, which completes at once.
  if (chain->next >= chain->lines.size()) return command.Complete();
  const SpeechBubbleData& line = chain->lines[chain->next];
  const engine::Inject<SpeechManager> speeches;
  const engine::Inject<CharacterInfoManager> catalogue;
  const engine::Inject<CharacterManager> characters;
  engine::Ref<Character> speaker;
  try {
    // The line names its speaker by catalogue id, while characters are created by template name,
    // hence the two steps. A failure in either is logged and costs only this line.
    speaker = characters->CreateOrGetCharacter(catalogue->GetCharacterById(line.SpeakerId).TemplateName);
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
  }
  // The index moves on before the speaker is checked; otherwise a line without a speaker would
  // call this function for itself forever. With two lines and the first speaker missing, next goes
  // to 1, the second line is shown as next becomes 2, and its callback finds 2 of 2 and completes.
  ++chain->next;
  if (!speaker || !speaker->SpeechBalloon) return ShowNextLine(command, std::move(chain));
  speaker->SpeechBalloon->Show(speeches->Localize(line.Text), line.Duration,
                               engine::Guard(&command, [&command, chain] { ShowNextLine(command, chain); }));
}

}  // namespace

struct CharacterRandomSpeech::Fields {
  std::shared_ptr<BalloonChain> chain;
};
void CharacterRandomSpeech::ProcessCommandData() {
  const auto names = ListOf(commandData->GetParam("BubbleNames"), false);
  // Only the group that is drawn gets looked up, so an unknown name throws just when the draw
  // falls on it. The shared reading of CharacterName is left out, because the speakers come from
  // the lines.
  const std::string& chosen = names[engine::Random::Cosmetic().Range(0, static_cast<int>(names.size()))];
  fields = std::make_shared<Fields>(Fields{ChainOf(chosen)});
}
void CharacterRandomSpeech::Execute() {
  // A repeated run starts again from the first line, as the chain is made only once, when the data
  // is read.
  fields->chain->next = 0;
  ShowNextLine(*this, fields->chain);
}
void CharacterRandomSpeech::ExecuteInstant() { Complete(); }
void CharacterRandomSpeech::Skip() {
  // The flag is raised before Complete, so that whatever completion sets off already finds the
  // chain stopped.
  fields->chain->skipped = true;
  Complete();
}
void CharacterRandomSpeech::ExecutePromo() { CutsceneCommand::ExecutePromo(); }

struct CharacterSpeech::Fields {
  std::shared_ptr<BalloonChain> chain;
};
void CharacterSpeech::ProcessCommandData() {
  fields = std::make_shared<Fields>(Fields{ChainOf(commandData->GetParam("BubbleName"))});
}
void CharacterSpeech::Execute() {
  fields->chain->next = 0;
  ShowNextLine(*this, fields->chain);
}
void CharacterSpeech::ExecuteInstant() { Complete(); }
void CharacterSpeech::Skip() {
  fields->chain->skipped = true;
  Complete();
}
void CharacterSpeech::ExecutePromo() { CutsceneCommand::ExecutePromo(); }

struct CharacterSpeechBalloon::Fields {
  // One translation key for the named character, with no balloon group behind it. It is translated
  // only when the balloon is shown.
  std::string TranslationKey;
  float Duration = 0;
};
void CharacterSpeechBalloon::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  fields = std::make_shared<Fields>(
      Fields{commandData->GetParam("TranslationKey"), commandData->GetFloatParam("Duration")});
}
void CharacterSpeechBalloon::Execute() {
  const auto character = GetCharacter();
  if (!character || !character->SpeechBalloon) return Complete();
  const engine::Inject<SpeechManager> speeches;
  character->SpeechBalloon->Show(speeches->Localize(fields->TranslationKey), fields->Duration,
                                 engine::Guard(this, [this] { Complete(); }));
}
void CharacterSpeechBalloon::ExecuteInstant() { Complete(); }
void CharacterSpeechBalloon::Skip() {
  if (const auto character = GetCharacter()) character->Reset(true);
  Complete();
}
void CharacterSpeechBalloon::ExecutePromo() { CutsceneCommand::ExecutePromo(); }

struct CharacterSpeechOnClick::Fields {};
void CharacterSpeechOnClick::ProcessCommandData() { CharacterCommand::ProcessCommandData(); }
void CharacterSpeechOnClick::Execute() {
  const auto character = GetCharacter();
  if (!character) return Complete();
  const engine::Inject<SpeechManager> speeches;
  // The catalogue keeps speaker ids as text, so the number is turned into text for the comparison:
  // panel id 7 matches the SpeakerId "7".
  const std::string speaker = std::to_string(character->CharacterPanelId);
  // Chooses among this character's own UserClick groups only. The lambda holds `speaker` by
  // reference, which is fine as long as the search runs within this call.
  const SpeechBubble* group = speeches->FindRandomGroup([&speaker](const SpeechBubble& candidate) {
    return candidate.Type == SpeechBubbleType::UserClick && candidate.SpeakerId == speaker;
  });
  if (!group) {
    engine::Log::Error("No speech bubble found for CharacterSpeechOnClick");
    return Complete();
  }
  // The character shows the lines itself here; the chain of the other speech commands is not
  // involved.
  character->ShowSpeechBubbleGroup(group->SpeechBubbleData, engine::Guard(this, [this] { Complete(); }));
}
void CharacterSpeechOnClick::ExecuteInstant() { Complete(); }
void CharacterSpeechOnClick::Skip() {}
void CharacterSpeechOnClick::ExecutePromo() { CutsceneCommand::ExecutePromo(); }

// CharacterRandomWalkTo

struct CharacterRandomWalkTo::Fields {
  std::vector<LocatorData> choices;
};
void CharacterRandomWalkTo::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  fields = std::make_shared<Fields>(Fields{ReadLocatorList(*commandData)});
}
void CharacterRandomWalkTo::Execute() {
  const auto character = GetCharacter();
  const auto chosen = RandomLocator(fields->choices, locators ? &*locators : nullptr);
  // The null tests must stand before the distance, which uses both nodes. The distance counts
  // height too, and the limit itself counts as arrived: an offset of (0.3, 0, 0.4) is about 0.5
  // long and sits right at it.
  if (!character || !chosen ||
      glm::length(chosen->node->Position() - character->node->Position()) <= arrivedDistance) {
    return Complete();
  }
  // Standing up waits until a walk is certain, so a seated character that is already close enough
  // keeps its seat.
  StandUpIfSitting(*character);
  character->MoveTo(chosen->node,
                    engine::Guard(this, [this](bool, engine::NavMeshPathStatus) { Complete(); }));
}
// A random stroll has no place the story relies on, so the instant run leaves the character where
// it is.
void CharacterRandomWalkTo::ExecuteInstant() { Complete(); }
void CharacterRandomWalkTo::Skip() {}
void CharacterRandomWalkTo::ExecutePromo() { CutsceneCommand::ExecutePromo(); }

// CharacterRotate

struct CharacterRotate::Fields {
  float Rotation = 0;
};
void CharacterRotate::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  fields = std::make_shared<Fields>(Fields{commandData->GetFloatParam("Rotation")});
}
void CharacterRotate::Execute() {
  const auto character = GetCharacter();
  if (!character) return Complete();
  // A walking character does not turn: it takes its end yaw at once.
  if (character->IsMoving()) return ExecuteInstant();
  character->RotateTo(engine::Vec3(0, fields->Rotation, 0), engine::Guard(this, [this] { Complete(); }));
}
void CharacterRotate::ExecuteInstant() {
  if (const auto character = GetCharacter()) {
    // Passing its own position back changes only the yaw. Execute also comes here for a walking
    // character.
    character->SetPosition(character->node->Position(), engine::Vec3(0, fields->Rotation, 0));
  }
  Complete();
}
void CharacterRotate::Skip() {
  if (const auto character = GetCharacter()) character->Reset(true);
  ExecuteInstant();
}
void CharacterRotate::ExecutePromo() { Execute(); }

// CharacterSit

struct CharacterSit::Fields {
  bool Instant = false;
  int ItemId = 0;
};
void CharacterSit::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  fields = std::make_shared<Fields>(
      Fields{commandData->GetOptionalBoolParam("Instant", false), commandData->GetIntParam("ItemId")});
  engine::Inject<ItemDataManager>()->GetItemById(fields->ItemId);  // throws for an item the catalogue lacks
}
// Reads the item from the fields, so the command data has to be processed before this is called.
void CharacterSit::Awake() {
  // The seat is freed as the cutscene starts: the customers at that item's table stand up and leave.
  const engine::InjectOptional<AreaLoader> areas;
  const auto item = areas ? areas->GetItem(fields->ItemId) : nullptr;
  if (!item || !item->VisualController()) return;
  for (const auto& group : item->VisualController()->GetActiveLocatorGroups()) {
    if (!group->IsReserved()) continue;
    // At most one group is released, the first reserved one. With a free group followed by two
    // reserved ones, the second is released and the third keeps its guests.
    group->ForceRelease();
    return;
  }
}
void CharacterSit::Execute() {
  if (fields->Instant) return ExecuteInstant();
  const auto character = GetCharacter();
  const auto ai = character ? character->GetAI() : nullptr;
  if (!ai) return Complete();
  if (ai->IsSitting()) {
    const engine::InjectOptional<AreaLoader> areas;
    const auto item = areas ? areas->GetItem(fields->ItemId) : nullptr;
    if (item && item->VisualController()) {
      for (const auto& group : item->VisualController()->GetActiveLocatorGroups()) {
        // A character already seated at this very item keeps its place, and the command ends
        // without sending it round the table. If it sits anywhere else, it first gets up and then
        // looks for a seat here.
        if (group->IsReservedBy(character)) {
          LogManager::sendLogEvent(CharacterName + " already sitting in " + std::to_string(fields->ItemId));
          return Complete();
        }
      }
    }
    ai->Stand();
  }
  const auto seat = FreeSeat(fields->ItemId, true);
  // If nothing is free, the command ends and leaves the character standing where it is.
  if (!seat) return Complete();
  ai->MoveToLocatorForSit(seat, "Sit", engine::Guard(this, [this] { Complete(); }));
}
void CharacterSit::ExecuteInstant() {
  const auto character = GetCharacter();
  const auto ai = character ? character->GetAI() : nullptr;
  if (!ai) return Complete();
  if (ai->IsSitting()) character->Reset(true);
  auto seat = FreeSeat(fields->ItemId, true);
  if (!seat) {
    // The instant run makes room instead of giving up as Execute does: it takes the first group
    // with a sit locator and removes the customers holding places in it.
    LogManager::sendLogEvent("Target seat is reserved. Destroying customers.");
    const engine::InjectOptional<AreaLoader> areas;
    const auto item = areas ? areas->GetItem(fields->ItemId) : nullptr;
    if (item && item->VisualController()) {
      for (const auto& group : item->VisualController()->GetActiveLocatorGroups()) {
        if (!group->HasSitLocator()) continue;
        const engine::InjectOptional<CustomerManager> customers;
        for (const auto& held : group->node->GetAllInChildren<ReservableMapLocator>(true)) {
          // Only characters that are customers are destroyed; a story character holding a place is
          // not touched.
          if (const auto customer = held->GetCharacter(); customer && customer->Customer && customers) {
            customers->DestroyCustomer(customer);
          }
        }
        seat = group;
        break;
      }
    }
  }
  // The seat is still null if the item is absent or none of its groups can be sat in. The command
  // then completes without seating anyone.
  if (seat) ai->InstantSit(seat, "Sit");
  Complete();
}
void CharacterSit::Skip() {
  if (const auto character = GetCharacter()) {
    character->Reset(true);
    // The character gives up its current locator before ExecuteInstant looks for a seat. The order
    // matters, because FreeSeat passes over reserved groups.
    if (const auto ai = character->GetAI()) ai->RemoveCurrentLocator();
  }
  ExecuteInstant();
}
void CharacterSit::ExecutePromo() { Execute(); }

// CharacterStand

struct CharacterStand::Fields {};
void CharacterStand::ProcessCommandData() { CharacterCommand::ProcessCommandData(); }
void CharacterStand::Execute() { ExecuteInstant(); }
void CharacterStand::ExecuteInstant() {
  const auto character = GetCharacter();
  const auto ai = character ? character->GetAI() : nullptr;
  const auto group = ai ? ai->GetCurrentLocator() : nullptr;
  // Asks for a stand locator and not whether the character sits, unlike StandUpIfSitting. At a
  // group without one the character stays as it is.
  if (group && group->HasStandLocator()) ai->Stand();
  Complete();
}
void CharacterStand::Skip() {}
void CharacterStand::ExecutePromo() { Execute(); }

// CharacterUnlock

void CharacterUnlock::ProcessCommandData() { CharacterId = commandData->GetParam("CharacterId"); }
void CharacterUnlock::ExecuteInstant() {
  characterInfos->AddTaskUnlockedCharacter(CharacterId, true);
  Complete();
}
// Reads the command data itself, so it does not need an earlier ProcessCommandData. It passes
// false where the played command passes true.
void CharacterUnlock::ExecuteStartup() {
  ProcessCommandData();
  characterInfos->AddTaskUnlockedCharacter(CharacterId, false);
  Complete();
}

// CharacterWalkTo

struct CharacterWalkTo::Fields {};
void CharacterWalkTo::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  ReadLocator();
}
void CharacterWalkTo::Execute() {
  const auto character = GetCharacter();
  if (!character) return Complete();
  // The character gets up first; a seated one would otherwise be sent off while still sitting.
  StandUpIfSitting(*character);
  character->MoveTo(LocatorPosition(),
                    engine::Guard(this, [this](bool, engine::NavMeshPathStatus) { Complete(); }));
}
void CharacterWalkTo::ExecuteInstant() {
  if (const auto character = GetCharacter()) {
    character->Reset(true);
    character->SetPosition(LocatorPosition());
  }
  Complete();
}
// No reset of its own is needed, since ExecuteInstant here already resets the character before
// placing it.
void CharacterWalkTo::Skip() { ExecuteInstant(); }
void CharacterWalkTo::ExecutePromo() { Execute(); }

// CharacterWalkToWithCamera

struct CharacterWalkToWithCamera::Fields {
  // Kept with the command, so that the tween handle outlasts the call that starts the pan.
  engine::Tween pan;
};
void CharacterWalkToWithCamera::ProcessCommandData() {
  CharacterCommand::ProcessCommandData();
  fields = std::make_shared<Fields>();
  ReadLocator();
}
void CharacterWalkToWithCamera::Execute() {
  const auto character = GetCharacter();
  if (!character) return Complete();
  StandUpIfSitting(*character);
  const engine::Inject<IsometricCameraController> camera;
  camera->StartFallowMode(character->node);
  character->MoveTo(LocatorPosition(), engine::Guard(this, [this](bool, engine::NavMeshPathStatus) {
                      // Following stops before Complete, so that whatever comes next finds the
                      // camera free. The controller is injected again because the local one of
                      // Execute is gone by the time the walk ends.
                      engine::Inject<IsometricCameraController>()->StoptFallowMode();
                      Complete();
                    }));
}
void CharacterWalkToWithCamera::ExecuteInstant() {
  if (const auto character = GetCharacter()) {
    character->Reset(true);
    character->SetPosition(LocatorPosition());
  }
  // The camera moves even without a character, and its zero-length move is what completes the
  // command. A Complete after the character's block would therefore be one too many.
  fields->pan =
      engine::Inject<IsometricCameraController>()->MoveTo(LocatorPosition(), 0).OnComplete(this, [this] {
        Complete();
      });
}
void CharacterWalkToWithCamera::Skip() {
  // Following has to end first, or the camera would go on tracking the character while
  // ExecuteInstant moves it to the locator.
  engine::Inject<IsometricCameraController>()->StoptFallowMode();
  ExecuteInstant();
}
void CharacterWalkToWithCamera::ExecutePromo() { Execute(); }
// Only the camera travels here and the character is not touched. SetSpeedBased makes the second
// argument a speed and not a time, so a longer way takes longer.
void CharacterWalkToWithCamera::ExecuteMapPromo() {
  fields->pan = engine::Inject<IsometricCameraController>()
                    ->MoveTo(LocatorPosition(), mapPromoSpeed)
                    .SetSpeedBased()
                    .OnComplete(this, [this] { Complete(); });
}

// CharacterWave

struct CharacterWave::Fields {};
void CharacterWave::ProcessCommandData() { CharacterCommand::ProcessCommandData(); }
void CharacterWave::Execute() {
  const auto character = GetCharacter();
  // A walking character is passed over, so the wave does not interrupt its walk.
  if (!character || character->IsMoving()) return Complete();
  character->Wave(engine::Guard(this, [this] { Complete(); }));
}
void CharacterWave::ExecuteInstant() { Complete(); }
void CharacterWave::Skip() {
  if (const auto character = GetCharacter()) character->Reset(true);
  Complete();
}
void CharacterWave::ExecutePromo() { Execute(); }

}  // namespace quimbrell
