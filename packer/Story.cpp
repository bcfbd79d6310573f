/*
 * Builds the story's two JSON catalogues from cutscene and dialog XML and reports references that
 * lead nowhere. Add parses one file at a time into collections shared by all calls, and stops at
 * structural mistakes through source.Fail. Dialog lines that carry their translations are also
 * rewritten as a small XML text file and handed to Texts. Catalogues runs once every file is in:
 * Check first compares the collections with the texts and the compiled markup, then both
 * collections are serialized. Source positions are remembered while parsing, because the story
 * objects themselves do not carry them.
 */
#include "packer/Story.h"

#include <set>

#include "engine/base/Text.h"
#include "engine/records/Archive.h"
#include "story/cutscenes/CutsceneCommand.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/dialogs/DialogData.h"

namespace packer {
namespace {

constexpr char cutsceneKind[] = "CutsceneDataCollection";
constexpr char dialogKind[] = "DialogCollection";

// Parameters whose values name something else: what, and how a list of them is written.
enum class Names { Cutscene, Cutscenes, Dialog, TextKey };
// Keys are compared exactly with the attribute names of the commands, so the spelling here has to
// be the one written in the XML. A parameter that is not listed is not treated as a reference by
// the loop at the end of each command's checks.
const std::map<std::string, Names, std::less<>> namingParameters = {
    {"TaskGroupId", Names::Cutscene}, {"CutseneNames", Names::Cutscenes}, {"DialogId", Names::Dialog},
    {"FirstKey", Names::TextKey},     {"SecondKey", Names::TextKey},      {"TranslationKey", Names::TextKey},
};

size_t LineOf(const SourceFile& file, pugi::xml_node node) {
  const size_t offset = std::min<size_t>(node.offset_debug(), file.text.size());
  return static_cast<size_t>(
      std::count(file.text.begin(), file.text.begin() + static_cast<ptrdiff_t>(offset), '\n'));
}

// Covers what must not stand bare in a double-quoted attribute; a greater-than sign and an
// apostrophe may. Each character is looked at once, so the ampersands that the replacements bring
// in are not escaped again.
std::string Escape(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Somewhere in the compiled markup, an attribute `key` of `value`.
bool Holds(const nlohmann::ordered_json& tree, std::string_view key, const std::string& value) {
  if (tree.is_object()) {
    for (auto member = tree.begin(); member != tree.end(); ++member) {
      // Only strings can match: an id that the markup holds as the number 5 is not found when
      // looking for "5".
      if (member.key() == key && member->is_string() && member->get_ref<const std::string&>() == value)
        return true;
      // Descends whatever the member is called, so the key is found at any depth.
      if (member->is_structured() && Holds(*member, key, value)) return true;
    }
  } else if (tree.is_array()) {
    for (const auto& element : tree) {
      if (Holds(element, key, value)) return true;
    }
  }
  return false;
}

}  // namespace

bool Story::Takes(const SourceFile& file) {
  return (file.Kind() == "cutscenes" || file.Kind() == "dialogs") && file.Extension() == ".xml";
}

void Story::Add(const SourceFile& file, Texts& texts) {
  // Both collections are made with the first file of either kind, so Catalogues can test one
  // pointer and then use both.
  if (!cutscenes) cutscenes = std::make_shared<quimbrell::CutsceneDataCollection>();
  if (!dialogs) dialogs = std::make_shared<quimbrell::DialogCollection>();
  if (file.Kind() == "cutscenes") return AddCutscenes(file);
  AddDialogs(file, texts);
}

void Story::AddCutscenes(const SourceFile& file) {
  const XmlSource source(file, "Cutscenes");
  for (pugi::xml_node element : source.Children(source.Root(), "Cutscene")) {
    source.AllowOnly(element, {"id", "name", "episode", "items", "task", "comment", "note", "status"});
    auto cutscene = std::make_shared<quimbrell::CutsceneData>();
    cutscene->id = element.attribute("id").as_int();
    cutscene->name = source.Required(element, "name");
    cutscene->episode = element.attribute("episode").as_string();
    cutscene->items = element.attribute("items").as_string();
    cutscene->task = element.attribute("task").as_string();
    cutscene->comment = element.attribute("comment").as_string();
    cutscene->note = element.attribute("note").as_string();
    // A missing status becomes "1", while the other optional strings become empty and a missing id
    // becomes 0.
    cutscene->status = element.attribute("status").as_string("1");
    // The lookup covers earlier files too, since the collection outlives the call. Every cutscene
    // in it was entered in places before it was pushed, which is what lets places.at succeed.
    if (cutscenes->GetCutsceneDataByName(cutscene->name)) {
      source.Fail(element, fmt::format("the cutscene '{}' is already defined at {}", cutscene->name,
                                       places.at(cutscenes->GetCutsceneDataByName(cutscene->name).get())));
    }
    int position = 0;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      // Counts elements only, so comments and text between commands do not shift the numbers. A
      // command with its own id still uses up a position: after two plain commands and one with id
      // 9, the next plain one gets 4. An explicit id can thus collide with a counted one, which
      // Check looks for.
      ++position;
      auto command = std::make_shared<quimbrell::CutsceneCommandData>();
      command->commandName = child.name();
      command->id = child.attribute("id").as_int(position);
      // Only the form of the ids is checked here. A command may wait for one written further down,
      // so whether the ids exist is left to Check, when the cutscene is complete.
      for (const std::string_view id : engine::Split(child.attribute("after").as_string(), " ,")) {
        const auto number = engine::ParseNumber<int>(id);
        if (!number) source.Fail(child, fmt::format("'after' lists '{}', which is no command id", id));
        command->requirements.push_back(*number);
      }
      // Commands have no fixed attribute list at this point, so everything but id and after is
      // kept as a parameter under its own name, misspelt ones included.
      for (pugi::xml_attribute attribute : child.attributes()) {
        const std::string_view key = attribute.name();
        if (key == "id" || key == "after") continue;
        command->parameters[std::string(key)] = attribute.value();
      }
      // The address serves as the key, so it has to be taken before the pointer is moved away. It
      // stays valid because the collection shares ownership of the object, and a growing vector
      // moves the pointers, not what they point to.
      places[command.get()] = source.Place(child);
      cutscene->data.push_back(std::move(command));
    }
    places[cutscene.get()] = source.Place(element);
    cutscenes->Cutscenes.push_back(cutscene);
    // Runs after each cutscene, not once per file, so that whatever the collection derives from
    // its list is up to date when the next name is looked up.
    cutscenes->OnAfterDeserialize();
  }
}

// Has two results: the dialogs, whose speeches hold text keys, and a made-up Texts file with the
// translations written beside them. Speakers and lines are read in document order, so a Speaker
// has to stand before the first Line that uses it.
void Story::AddDialogs(const SourceFile& file, Texts& texts) {
  const XmlSource source(file, "Dialogs");
  const std::vector<pugi::xml_node> elements = source.Children(source.Root(), "Dialog");
  // The lines join the texts on the lines where they are written, so that a mistake points at its place.
  std::vector<std::string> lines(static_cast<size_t>(std::ranges::count(file.text, '\n')) + 1);
  for (pugi::xml_node element : elements) {
    source.AllowOnly(element, {"id"});
    quimbrell::Dialog dialog;
    dialog.id = source.Required(element, "id");
    if (dialogs->FindDialog(dialog.id))
      source.Fail(element, fmt::format("the dialog '{}' is already defined", dialog.id));
    std::map<std::string, quimbrell::Speaker> cast;
    std::vector<std::string> order;  // the cast in the order they first speak
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view kind = child.name();
      if (kind == "Speaker") {
        source.AllowOnly(child, {"as", "speakerId", "speakerName", "spriteName", "side"});
        quimbrell::Speaker speaker;
        speaker.speakerId = source.Required(child, "speakerId");
        speaker.speakerName = source.Required(child, "speakerName");
        speaker.spriteName = source.Required(child, "spriteName");
        const auto side = engine::ParseEnum<quimbrell::Side>(source.Required(child, "side"));
        if (!side) source.Fail(child, "no such side: see Side in story/dialogs/DialogData.h");
        speaker.side = *side;
        // Writing the same "as" again replaces the speaker for the lines that follow; speeches
        // already built hold their own copies.
        cast[source.Required(child, "as")] = speaker;
        continue;
      }
      if (kind != "Line") source.Fail(child, "a dialog holds <Speaker> and <Line> elements");
      source.AllowOnly(child, {"by", "key", "emotion", "phone", "en", "zh"});
      const std::string by = source.Required(child, "by");
      const auto speaker = cast.find(by);
      if (speaker == cast.end())
        source.Fail(child, fmt::format("'{}' is not among the dialog's speakers", by));
      if (std::ranges::find(order, by) == order.end()) order.push_back(by);
      quimbrell::Speech speech;
      // Numbered from 1, as the speech itself has not been added yet.
      speech.order = static_cast<int>(dialog.speechs.size()) + 1;
      speech.text = source.Required(child, "key");
      speech.side = speaker->second.side;
      speech.IsPhoneActive = child.attribute("phone").as_bool();
      // Everyone who has spoken so far stays in view; the one who speaks shows the line's emotion.
      for (const std::string& name : order) {
        // A copy, so the emotion stays out of the cast and does not carry over to later lines. If
        // A, B and A speak in turn, the first speech shows A, the second A and B, and the third A
        // and B again, with the emotion on A alone.
        quimbrell::Speaker shown = cast.at(name);
        shown.emotionTemplateName = name == by ? child.attribute("emotion").as_string() : "";
        speech.speakersList.push_back(std::move(shown));
      }
      // One language is enough to make both required. With neither, the key is expected among the
      // texts from elsewhere, and Check reports it if it is not there.
      if (child.attribute("en") || child.attribute("zh")) {
        // Appends instead of assigning, because several Line elements can begin on one line of the
        // source.
        lines.at(LineOf(file, child)) +=
            fmt::format(R"(<Text key="{}" en="{}" zh="{}"/>)", Escape(speech.text),
                        Escape(source.Required(child, "en")), Escape(source.Required(child, "zh")));
      }
      dialog.speechs.push_back(std::move(speech));
    }
    // Keyed by id and not by address as cutscenes are, since dialogs are stored by value. It has
    // to come before the move below, which empties dialog.id.
    dialogPlaces[dialog.id] = source.Place(element);
    dialogs->Dialogs.push_back(std::move(dialog));
    dialogs->BuildCache();
  }
  // The root tag shares the first line with lines[0] and no newline is added at the end, so line
  // numbers agree with the dialog file: a Line on its fifth line sits in lines[4] and comes out on
  // the fifth line here.
  std::string text = "<Texts>";
  for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? "\n" : "");
  text += "</Texts>";
  // The made-up file bears the dialog file's name, so errors found in it lead to the real source.
  // A deque that grows at its end leaves its elements where they are, so references to earlier
  // files hold.
  texts.Add(lineFiles.emplace_back(SourceFile{file.name, std::move(text)}));
}

// Returns nothing if no story file was added. Otherwise both catalogues come out, one of them
// possibly empty, and problems that Check adds do not hold them back.
Items Story::Catalogues(const Texts& texts, const Markup& markup, Problems& problems) const {
  if (!cutscenes) return {};
  problems.Try([&] { Check(texts, markup, problems); });
  return {
      {{cutsceneKind, quimbrell::CutsceneDataManager::CollectionPath, ".json"},
       engine::ToJson(*cutscenes),
       "catalogues/Cutscenes",
       "content/cutscenes"},
      {{dialogKind, quimbrell::DialogDataManager::CollectionPath, ".json"},
       engine::ToJson(*dialogs),
       "catalogues/Dialogues",
       "content/dialogs"},
  };
}

// Changes none of the collections and adds each finding to problems instead of stopping, so one
// run can show many mistakes.
void Story::Check(const Texts& texts, const Markup& markup, Problems& problems) const {
  const auto& commands = quimbrell::CutsceneCommand::Factory::Table();
  // Whether the catalogue or template of that name has, somewhere, that value under that key. A catalogue
  // that the content lacks altogether is not checked against.
  const auto has = [&](std::string_view asset, std::string_view key, const std::string& value) {
    const auto found = markup.find(asset);
    return found == markup.end() || Holds(*found->second, key, value);
  };
  const auto check = [&](const std::string& place, std::string_view what, std::string_view asset,
                         std::string_view key, const std::string& value) {
    if (!has(asset, key, value)) {
      problems.Add(fmt::format("{}: there is no {} '{}' in {}", place, what, value, asset));
    }
  };
  for (const auto& cutscene : cutscenes->Cutscenes) {
    // A cutscene gets at most one of these two reports: while ids are shared, it is unclear which
    // command a wait refers to.
    if (cutscene->HasDuplicateIdsWithRequirements()) {
      problems.Add(
          fmt::format("{}: two commands of '{}' share an id", places.at(cutscene.get()), cutscene->name));
    } else if (cutscene->HasInvalidRequirements()) {
      problems.Add(fmt::format("{}: some commands of '{}' wait for what never comes",
                               places.at(cutscene.get()), cutscene->name));
    }
    for (const auto& command : cutscene->data) {
      const std::string& place = places.at(command.get());
      // An unknown command is not skipped; its parameters are still checked below.
      if (!commands.contains(command->commandName)) {
        problems.Add(fmt::format("{}: there is no cutscene command '{}'", place, command->commandName));
      }
      const auto& p = command->parameters;
      const auto param = [&](const char* key) { return p.contains(key) ? p.at(key) : std::string(); };
      if (p.contains("ItemId")) check(place, "item", "Items", "id", param("ItemId"));
      if (p.contains("CharacterName"))
        check(place, "character", "Characters", "TemplateName", param("CharacterName"));
      if (p.contains("CharacterId")) check(place, "character", "Characters", "Id", param("CharacterId"));
      // This one value is accepted without being looked up in the animations.
      if (p.contains("AnimationName") && param("AnimationName") != "PhoneCallThenSpeak") {
        check(place, "animation", "CharacterAnimations", "AnimationName", param("AnimationName"));
      }
      // A locator name is looked for only within its own area, so both parameters are needed. Area
      // " 0 " is trimmed and gives the asset Prefabs/RuntimeLocators/Area0_processed_Locators.
      if (p.contains("LocatorAreaId") && p.contains("LocatorName")) {
        const std::string area(engine::Trim(param("LocatorAreaId")));
        check(place, "locator", fmt::format("Prefabs/RuntimeLocators/Area{}_processed_Locators", area),
              "name", param("LocatorName"));
      }
      for (const auto& [key, value] : command->parameters) {
        const auto naming = namingParameters.find(key);
        if (naming == namingParameters.end()) continue;
        switch (naming->second) {
          case Names::Cutscene:
            if (!cutscenes->GetCutsceneDataByName(value)) {
              problems.Add(
                  fmt::format("{}: {} names the cutscene '{}', which does not exist", place, key, value));
            }
            break;
          case Names::Cutscenes: {
            // Split at the commas only, as the game does: a blank after a comma belongs to the name.
            const std::string_view list = engine::Trim(value);
            // For "a,b" the passes start at 0 and 2, and the next start, 4, is past the size of 3.
            // The bound includes the size itself so that an empty name, from an empty list or
            // after a trailing comma, is looked up as well.
            for (size_t start = 0; start <= list.size();) {
              const size_t end = std::min(list.find(',', start), list.size());
              const std::string name(list.substr(start, end - start));
              if (!cutscenes->GetCutsceneDataByName(name)) {
                problems.Add(
                    fmt::format("{}: {} names the cutscene '{}', which does not exist", place, key, name));
              }
              start = end + 1;
            }
            break;
          }
          case Names::Dialog:
            if (!dialogs->FindDialog(value)) {
              problems.Add(
                  fmt::format("{}: {} names the dialog '{}', which does not exist", place, key, value));
            }
            break;
          case Names::TextKey:
            if (!texts.Has(value)) problems.Add(fmt::format("{}: unknown text key '{}'", place, value));
            break;
        }
      }
    }
  }
  for (const auto& dialog : dialogs->Dialogs) {
    for (const auto& speech : dialog.speechs) {
      if (!texts.Has(speech.text)) {
        problems.Add(fmt::format("{}: unknown text key '{}'", dialogPlaces.at(dialog.id), speech.text));
      }
      // The list holds everyone in view, so a speaker is checked again for each speech that shows
      // them.
      for (const auto& speaker : speech.speakersList) {
        check(dialogPlaces.at(dialog.id), "character", "Characters", "Id", speaker.speakerId);
        if (!texts.Has(speaker.speakerName)) {
          problems.Add(
              fmt::format("{}: unknown text key '{}'", dialogPlaces.at(dialog.id), speaker.speakerName));
        }
      }
    }
  }
}

}  // namespace packer
