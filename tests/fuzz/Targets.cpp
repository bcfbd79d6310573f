#include "tests/fuzz/Targets.h"

#include "app/loading/LoadingManager.h"
#include "backend/api/model/AccountRecords.h"
#include "backend/api/model/ClanRecords.h"
#include "backend/api/model/CounterRecords.h"
#include "backend/api/model/EventRecords.h"
#include "backend/api/model/PaymentRecords.h"
#include "backend/api/model/SocialRecords.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/NimbUtils.h"
#include "backend/sdk/client/NimbApiClient.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "backend/sdk/messages/MessagesSyncer.h"
#include "backend/sdk/messages/NimbMessageInfo.h"
#include "backend/sdk/payment/PackageExtension.h"
#include "clans/chat/ClanMessageBox.h"
#include "clans/chat/ClanMessageManager.h"
#include "clans/counters/ActiveClanCounter.h"
#include "clans/emblem/ClanEmblemData.h"
#include "clans/ui/chat/ClanChatItems.h"
#include "clans/ui/join/ClanJoinTab.h"
#include "clans/ui/myclub/ClanMyClubTab.h"
#include "data/sections/PlayerSections.h"
#include "data/store/JsonSupport.h"
#include "data/store/TarskDataModel.h"
#include "data/versioning/VersionUpdater.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/quests/Quest.h"
#include "editor/content/LevelApiRequester.h"
#include "editor/model/EditorLevel.h"
#include "editor/model/TargetValidationService.h"
#include "engine/Loop.h"
#include "engine/content/Bundle.h"
#include "engine/content/PackedContent.h"
#include "engine/content/Template.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/File.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/storage/ZipReader.h"
#include "match3/model/level/LevelManager.h"
#include "packer/Archives.h"
#include "server/Backend.h"
#include "social/MessageManager.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/dialogs/DialogData.h"
#include "story/quests/StoryData.h"
#include "tests/drive/Board.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"
#include "world/areas/AreaLoader.h"

namespace fuzz {
namespace {

using namespace Core::Model;
using Seeds = std::vector<std::string>;

drive::Session& Game() {
  static auto* session = new drive::Session({});  // the fuzzer ends the process as it stands
  return *session;
}

// The game at its HUD, for the targets that feed its managers.
drive::Session& BootedGame() {
  static const bool booted = (drive::RunCommand(Game(), "boot"), true);
  std::ignore = booted;
  return Game();
}

Seeds LevelSeeds() {
  Seeds seeds;
  const auto bundle =
      engine::Bundle::Open(engine::PackedContent::Folder() / engine::PackedContent::downloadsFile);
  for (const auto& asset : bundle->FindAll("TextAsset")) {
    const std::string& text = static_cast<engine::TextAsset&>(*asset).text;
    const auto level = Match3::LevelManager::ReadLevel(asset->name, text);
    if (level && level->width > 0) seeds.push_back(engine::PrintJson(engine::ParseJson(text)));
  }
  return seeds;
}

// A few frames of the built board, so that what it starts with runs too, such as fitting the camera to it.
constexpr int framesOfBoard = 3;

void FeedLevel(std::string_view bytes) {
  if (!drive::HasBoard()) {
    drive::Session& game = BootedGame();
    engine::Inject<quimbrell::LoadingManager>()->LoadMatch3Scene();
    drive::AwaitRest(game);
  }
  const engine::Inject<Match3::LevelManager> levels;
  levels->editorLevelData = Match3::LevelManager::ReadLevel("input", bytes);
  if (!levels->editorLevelData) return;
  levels->LoadFromEditor();
  for (int frame = 0; frame < framesOfBoard; ++frame) Game().Step();
}

std::string Encrypted(const quimbrell::TarskDataModel& save) {
  const engine::ScratchFolder scratch;
  const auto file = scratch.Path() / "save";
  quimbrell::JsonSupport::SaveToExactPath(file, save, true);
  return engine::File::Read(file);
}

Seeds SaveSeeds() {
  BootedGame();
  const auto old = engine::FromJson<quimbrell::TarskDataModel>(
      R"({"AppUserId":"1.a","Common":{"vs":"1.1","tp":30,"ld":"q=w","duh":{"ab+c/d=":5}},)"
      R"("Quests":{"cqst":{"40":6,"73":6},"qst":{"7":"{\"id\":7,\"tsk\":[{\"tskc\":[]}]}"}},)"
      R"("Unlock":{"uar":[58,1]},"Payment":{"pwo":{"7":"{\"oid\":12,\"ost\":4}"}},)"
      R"("Inventory":{"sc":{"1":250},"bs":{"3":2}},"Skin":{"uli":{"1":"[1,2]"}},)"
      R"("Match3Results":{"mre":["{\"isw\":2}"]},"AppInfo":{"hms":["4"],"uvl":["7.b","vendor:9"]}})");
  return {engine::ToJson(quimbrell::TarskDataModel()), engine::ToJson(old), Encrypted(old)};
}

// The migrations of a save that was read, as the store runs them. A run that never ends is a finding.
std::optional<quimbrell::SectionMap> Migrate(const quimbrell::SectionMap& sections) {
  constexpr int patience = 600;  // frames
  std::optional<quimbrell::SectionMap> patched;
  bool hasFailed = false;
  engine::Inject<quimbrell::VersionUpdater>()->StartVersionControl(
      "fuzz", sections, [&](const quimbrell::SectionMap& result) { patched = result; },
      [&] { hasFailed = true; });
  for (int frame = 0; !patched && !hasFailed; ++frame) {
    if (frame == patience) throw engine::Error("the migrations never end");
    Game().Step();
  }
  // It tells the player; the next input must not find it on top.
  if (const auto popup = engine::Scenes::FindNode("VersionUpdaterFailedPopup")) popup->DestroyNow();
  return patched;
}

// Whatever loads, and whatever the migrations make of it, must be written again in a form that loads.
void FeedSave(std::string_view bytes) {
  BootedGame();
  std::optional<quimbrell::TarskDataModel> save;
  try {
    save = quimbrell::JsonSupport::LoadValueFromEncryptedString<quimbrell::TarskDataModel>(bytes);
  } catch (const std::exception&) {
    return;
  }
  if (const auto patched = Migrate(save->sections)) {
    for (const auto& [keyword, section] : *patched) save->SetData(keyword, section);
  }
  for (const auto& [keyword, section] : save->sections) section->serialize();
  engine::FromJson<quimbrell::TarskDataModel>(engine::ToJson(*save));
}

Seeds ReplySeeds() {
  const auto settings =
      engine::ParseJson(engine::File::Read(engine::PackedContent::Folder() / "../backend/backend.json"));
  Seeds seeds = {
      R"({"status":"error","code":4,"message":"m","error":{"code":"c"}})",
      R"({"status":"success","data":{"user_id":"1.a","apps":[{"cntc":"x"}],"vendors":[]}})",
      R"({"status":"success","data":[{"id":"17.5","type":"gift","sender":"1.a","data":"{\"a\":1}"}]})",
      R"({"status":"success","data":{"7.b":"{\"appuid\":\"7.b\",\"score\":12,\"name\":\"n\"}"}})",
      engine::PrintJson({{"status", "success"}, {"data", engine::ToTree(quimbrell::TarskDataModel())}})};
  for (const auto& part : settings)
    seeds.push_back(engine::PrintJson({{"status", "success"}, {"data", part}}));
  return seeds;
}

NimbCore::NimbApiClient& Client() {
  static auto* client = new NimbCore::NimbApiClient("http://127.0.0.1");
  return *client;
}

template <class T>
T ReadReply(std::string_view bytes) {
  T result{};
  try {
    Client().Deserialize(std::string(bytes), engine::Field::Of(result));
  } catch (const Core::Client::ApiException&) {
  }
  engine::ToJson(result);
  return result;
}

// The sections that the backend keeps of a player, as the cloud store reads them.
void ReadSections(std::string_view bytes) {
  engine::Json all;
  try {
    all = Client().Deserialize(std::string(bytes));
  } catch (const Core::Client::ApiException&) {
    return;
  }
  if (!all.is_object()) return;
  for (const std::string& keyword : quimbrell::NimbDataConstants::dataSyncKeywords) {
    const auto section = quimbrell::NimbDataConstants::Create(keyword);
    try {
      NimbCore::NimbUtils::parse(all.value(keyword, engine::Json()), *section);
    } catch (const std::exception&) {
      continue;
    }
    NimbCore::NimbUtils::serialize(*section);
  }
}

void FeedReply(std::string_view bytes) {
  Game();
  std::ignore = Core::Client::ApiException(400, "refused", std::string(bytes));
  ReadReply<UserCreateResponse>(bytes);
  ReadReply<UserDetail>(bytes);
  ReadReply<BatchResponse>(bytes);
  ReadSections(bytes);
  try {
    engine::ToJson(NimbCore::NimbManager::ReadSettings(ReadReply<engine::Json>(bytes)));
  } catch (const Core::Client::ApiException&) {
  }
  for (const auto& [userId, text] : ReadReply<NimbCore::TextMap>(bytes)) {
    try {
      engine::FromJson<MemberInfo>(text);
    } catch (const engine::RecordError&) {
    }
  }
  try {
    for (const Package& package : ReadReply<std::vector<Package>>(bytes))
      NimbCore::PackageExtension::GetAppData(package);
    for (const MessageInfo& wire : ReadReply<std::vector<MessageInfo>>(bytes))
      NimbCore::NimbMessageInfo(wire).GetMessage();
  } catch (const std::exception&) {
  }
}

// A bundle comes as its archive, or as its files: each a name, a line break and the bytes, with this between
// two. The target archives those itself, so that what the fuzzer changes reaches the index and the assets
// past the archive's checksums.
constexpr std::string_view fileBreak = "\n\x1d\n";

std::string Unpacked(const engine::ZipReader& archive) {
  std::string files;
  for (const std::string& name : archive.Names()) {
    if (name.ends_with('/')) continue;
    if (!files.empty()) files += fileBreak;
    files += name + '\n' + archive.Read(name);
  }
  return files;
}

std::optional<std::string> Packed(std::string_view files) {
  std::vector<packer::ArchivedFile> archived;
  for (const auto part : std::views::split(files, fileBreak)) {
    const std::string_view file(part.begin(), part.end());
    const std::size_t end = std::min(file.find('\n'), file.size());
    archived.push_back({std::string(file.substr(0, end)), file.substr(std::min(end + 1, file.size()))});
  }
  try {
    return packer::Zip(archived, packer::Compression::None);
  } catch (const std::runtime_error&) {
    return std::nullopt;  // two files of one name, or one without a name
  }
}

// The served bundles hold no sprites, so one more has an atlas of one.
std::string AtlasBundle() {
  const std::string index =
      R"({"name":"atlas","hash":"0","entries":[["SpriteAtlas","a","",null],["Texture","a#1",".png",null],)"
      R"(["Sprite","s","",{"atlas":"a","texture":"a#1","rect":[0,0,1,1],"border":[0,0,0,0],"pivot":[0.5,0.5],)"
      R"("pixelsPerUnit":100}],["TextAsset","t",".txt",null],["AudioClip","c",".ogg",{"length":1}]]})";
  const std::string_view pngHeader("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01", 24);
  return fmt::format("index.json\n{}{}Texture/a#1.png\n{}{}TextAsset/t.txt\ntext{}AudioClip/c.ogg\nOggS",
                     index, fileBreak, pngHeader, fileBreak, fileBreak);
}

Seeds BundleSeeds() {
  constexpr std::uintmax_t largest = 100'000;
  Seeds seeds = {AtlasBundle()};
  for (const auto& file : std::filesystem::recursive_directory_iterator(
           engine::PackedContent::Folder() / engine::PackedContent::servedFolder)) {
    if (!file.is_regular_file() || file.file_size() > largest) continue;
    std::string bytes = engine::File::Read(file);
    if (!bytes.starts_with("PK")) continue;
    std::string files = Unpacked(engine::ZipReader::FromBytes(bytes));
    seeds.push_back(std::move(bytes));
    if (files.size() <= largest) seeds.push_back(std::move(files));
  }
  return seeds;
}

void FeedBundle(std::string_view bytes) {
  std::optional<std::string> archive(bytes);
  if (!bytes.starts_with("PK")) archive = Packed(bytes);
  if (!archive) return;
  std::shared_ptr<engine::Bundle> bundle;
  try {
    bundle = engine::Bundle::FromBytes(std::move(*archive));
  } catch (const std::exception&) {
    return;
  }
  bundle->FindAll({});
}

// The editor's level records: what its last started level holds and what the content server hands it. Each is
// shown as the editor shows it, built back, checked, and stored again in a form that reads.
Seeds EditorLevelSeeds() {
  Seeds seeds = {R"({"id":3,"levelNo":12,"owner":"a b","type":"Master","group":"g","status":1,)"
                 R"("difficulty":"HardLevel","updatedAt":5,"data":null})"};
  for (const std::string& level : LevelSeeds()) {
    if (seeds.size() == 12) break;
    seeds.push_back(fmt::format(R"({{"id":1,"levelNo":{},"type":"Master","data":{}}})", seeds.size(), level));
  }
  return seeds;
}

void FeedEditorLevel(std::string_view bytes) {
  std::optional<Match3Editor::Level> record;
  try {
    record = engine::FromJson<Match3Editor::Level>(std::string(bytes));
  } catch (const engine::RecordError&) {
    return;
  }
  Match3Editor::EditorLevel editor;
  if (!Match3Editor::LevelConversion::GenerateBoard(
          editor, Match3Editor::LevelConversion::ExpandLevelData(record->data), 1))
    return;
  record->data = Match3Editor::LevelConversion::GenerateLevel(editor);
  Match3Editor::TargetValidationService(editor.board).ValidateTargets(record->data);
  record->GetLevelInfo();
  engine::FromJson<Match3Editor::Level>(engine::ToJson(*record));
}

// The content server's replies to the editor, each read as every call that may get it reads it.
Seeds EditorReplySeeds() {
  Seeds seeds = {R"({"error":false,"message":"","data":[]})",
                 R"({"error":true,"message":"gone","data":null})", R"({"error":false,"message":"deleted"})",
                 ""};
  for (const std::string& record : EditorLevelSeeds()) {
    seeds.push_back(fmt::format(R"({{"error":false,"message":"","data":{}}})", record));
    seeds.push_back(fmt::format(R"({{"error":false,"message":"","data":[{},{}]}})", record, record));
    if (seeds.size() > 10) break;
  }
  return seeds;
}

void FeedEditorReply(std::string_view bytes) {
  using Helper = Match3Editor::BaseContentHelper;
  const std::string text(bytes);
  if (const auto list = Helper::Parse<Match3Editor::LevelListResponse>(text); list && list->data) {
    for (const Match3Editor::Level& level : *list->data) engine::ToJson(level);
  }
  if (const auto one = Helper::Parse<Match3Editor::LevelResponse>(text); one && one->data)
    engine::ToJson(*one->data);
  Helper::Parse<Match3Editor::CommonResponse>(text);
}

// The story's catalogues come in a bundle, as the bundle target's do. Those that load take the place of the
// shipped ones in the game at its HUD: the quests are composed into their graphs, and the cutscenes are built
// and replayed by the café.
Seeds StorySeeds() {
  constexpr std::string_view kinds[] = {
      "CutsceneDataCollection", "DialogCollection", "StoryQuestCollection", "StoryTaskCollection",
      "EpisodeDataCollection",  "QuestCollection",  "TaskTypeCollection",   "ObjectiveTypeCollection"};
  Seeds seeds;
  for (const auto& file : std::filesystem::directory_iterator(
           engine::PackedContent::Folder() / engine::PackedContent::servedFolder / "Android")) {
    if (!file.path().filename().string().starts_with("collections_")) continue;
    const auto archive = engine::ZipReader::FromBytes(engine::File::Read(file));
    const engine::Json index = engine::ParseJson(archive.Read("index.json"));
    for (const std::string_view kind : kinds) {
      for (const auto& entry : index.at("entries")) {
        if (entry.at(0).get<std::string>() != kind) continue;
        const std::string name =
            fmt::format("{}/{}{}", kind, entry.at(1).get<std::string>(), entry.at(2).get<std::string>());
        engine::Json one = index;
        one["entries"] = engine::Json::array({entry});
        const auto seed = [&](std::string_view file) {
          seeds.push_back(
              fmt::format("index.json\n{}{}{}\n{}", engine::PrintJson(one), fileBreak, name, file));
        };
        seed(archive.Read(name));
        // Each cutscene also alone, so that all of them are played.
        if (kind != "CutsceneDataCollection") continue;
        const engine::Json catalogue = engine::ParseJson(archive.Read(name));
        for (const auto& cutscene : catalogue.at("Cutscenes"))
          seed(engine::PrintJson({{"Cutscenes", {cutscene}}}));
      }
    }
  }
  return seeds;
}

template <class Manager, class Collection>
struct Swap {
  explicit Swap(std::shared_ptr<Collection> replacement) : original(manager->GetCollection()) {
    if (replacement) manager->SetCollection(std::move(replacement));
  }
  ~Swap() { manager->SetCollection(original); }

  engine::Inject<Manager> manager;
  std::shared_ptr<Collection> original;
};

// Builds each cutscene of the catalogue as a play of it would, reading every command's parameters, then has
// the café replay the end of all of them, as it does at every load for those that were seen.
void ReplayCutscenes(const quimbrell::CutsceneDataCollection& catalogue) {
  constexpr std::size_t mostCutscenes = 16;
  const engine::Inject<quimbrell::CutsceneManager> cutscenes;
  std::vector<std::string> names;
  for (const auto& record : catalogue.Cutscenes) {
    if (!record || names.size() == mostCutscenes) continue;
    try {
      cutscenes->GetCutsceneByData(record);
    } catch (const std::exception&) {
      // a command of an unknown class, or with a parameter or dialog missing or unreadable, which the game
      // logs where the cutscene was asked for
    }
    names.push_back(record->name);
  }
  const engine::Ref<engine::Node> loader = drive::Find("AreaLoader");
  if (!loader) throw engine::Error("the café is not loaded");
  loader->Get<quimbrell::AreaLoader>()->ProcessMap(names);
  Game().Step();
}

void FeedStory(std::string_view bytes) {
  BootedGame();
  std::optional<std::string> archive(bytes);
  if (!bytes.starts_with("PK")) archive = Packed(bytes);
  if (!archive) return;
  std::vector<std::shared_ptr<engine::Asset>> assets;
  try {
    assets = engine::Bundle::FromBytes(std::move(*archive))->FindAll({});
  } catch (const std::exception&) {
    return;
  }
  const auto find = [&]<class T>(std::type_identity<T>) {
    for (const auto& asset : assets)
      if (auto found = std::dynamic_pointer_cast<T>(asset)) return found;
    return std::shared_ptr<T>();
  };
  const auto quests = find(std::type_identity<quimbrell::QuestCollection>());
  if (const auto storyQuests = find(std::type_identity<quimbrell::StoryQuestCollection>())) {
    storyQuests->ComposeGraphs(quests ? *quests : quimbrell::QuestCollection());
    for (const auto& [area, episodes] : storyQuests->_areaEpisodes) {
      for (const int episode : episodes) {
        storyQuests->GetStoryQuestsByEpisode(area, episode);
        storyQuests->GetEpisodeGraph(episode);
      }
    }
  }
  if (const auto tasks = find(std::type_identity<quimbrell::StoryTaskCollection>())) {
    for (const auto& task : tasks->StoryTasks) tasks->FindStoryTask(task.TaskId);
  }
  if (const auto episodes = find(std::type_identity<quimbrell::EpisodeDataCollection>())) {
    for (const auto& episode : episodes->episodeList) episodes->GetEpisodeByNo(episode.episodeNo);
  }
  const auto dialogs = find(std::type_identity<quimbrell::DialogCollection>());
  if (dialogs) {
    for (const auto& dialog : dialogs->Dialogs) dialogs->FindDialog(dialog.id);
  }
  const auto catalogue = find(std::type_identity<quimbrell::CutsceneDataCollection>());
  const Swap<quimbrell::DialogDataManager, quimbrell::DialogCollection> dialogsInPlace(dialogs);
  const Swap<quimbrell::CutsceneDataManager, quimbrell::CutsceneDataCollection> cutscenesInPlace(catalogue);
  const engine::Inject<quimbrell::CutsceneManager> cutscenes;
  cutscenes->ParseValidation();
  cutscenes->RequirementValidation();
  ReplayCutscenes(catalogue ? *catalogue : *cutscenesInPlace.original);
}

// A mailbox as the device keeps it, or as a check of the backend answers it. What arrives is handed to those
// who read the mail, as a fetch hands it, and then removed again.
Seeds MailboxSeeds() {
  Seeds seeds = {R"({"lcd":"5","msgs":[{"mid":"4","type":2,"state":1,"ctx":"{}"}],"pmsgs":[]})"};
  engine::Json fetched = engine::Json::array();
  int id = 1'800'000'000;
  for (const auto type : engine::EnumValues<NimbCore::NimbMessageType>()) {
    const auto payload = NimbCore::NimbMessageFactory::CreateMessage(type, "");
    fetched.push_back({{"mid", std::to_string(++id)},
                       {"type", engine::EnumName(type)},
                       {"from", "7.b"},
                       {"message", payload ? engine::ToJson(*payload) : "{}"}});
  }
  seeds.push_back(engine::PrintJson({{"status", "success"}, {"data", fetched}}));
  for (const auto& message : fetched)
    seeds.push_back(engine::PrintJson({{"status", "success"}, {"data", engine::Json::array({message})}}));
  // A full page, all but its last message unreadable, as any player can post them.
  engine::Json page = engine::Json::array();
  for (int i = 1; i < NimbCore::MessagesSyncer::PageSize; ++i)
    page.push_back({{"mid", std::to_string(++id)}, {"type", "giftmessage"}, {"message", R"({"gty":[]})"}});
  page.push_back(fetched.front());
  seeds.push_back(engine::PrintJson({{"status", "success"}, {"data", page}}));
  return seeds;
}

void FeedMailbox(std::string_view bytes) {
  BootedGame();
  try {
    auto stored = engine::FromJson<NimbCore::NimbMessageInfoCollection>(bytes);
    stored.Init();
    engine::FromJson<NimbCore::NimbMessageInfoCollection>(engine::ToJson(stored));
  } catch (const engine::RecordError&) {
  }

  const engine::Inject<quimbrell::MessageManager> mailbox;
  NimbCore::MessageList arrived;
  for (const MessageInfo& wire : ReadReply<MessageInfos>(bytes)) {
    if (!NimbCore::NimbMessageInfo::ParseId(wire.mid.value_or("")) || wire.type == "Session") continue;
    try {
      const auto message = std::make_shared<NimbCore::NimbMessageInfo>(wire);
      if (message->GetMessage() && mailbox->messageCollection.AddMessage(message)) arrived.push_back(message);
    } catch (const std::exception&) {
      // logged as unreadable, and left out
    }
  }
  if (!arrived.empty()) mailbox->MessageArrived.FireProtected(arrived);
  Game().Step();
  for (const auto& message : arrived) mailbox->RemoveMessage(message);
  mailbox->messageCollection.DeletedMessages.clear();
}

// The exchange journal, as a start reads it from the save or from the file of an older one: each reward that
// it holds is granted as the start grants what an earlier run left, and the journal is written again in a
// form that reads. What no grant took is dropped again, so that the next input starts from an empty journal.
Seeds JournalSeeds() {
  using namespace quimbrell;
  std::vector<ExchangeData> kinds;
  for (const auto score : engine::EnumValues<ScoreType>()) kinds.push_back(ExchangeData::Of(score, 3));
  for (const auto booster : engine::EnumValues<BoosterType>()) kinds.push_back(ExchangeData::Of(booster, 2));
  for (const auto item : engine::EnumValues<UnlimitedType>()) kinds.push_back(ExchangeData::Of(item, 900));
  kinds.push_back(ExchangeData::Of(ScoreType::Coin, -40));
  Seeds seeds = {R"({"ec":[]})"};
  engine::Json all = engine::Json::array();
  for (const ExchangeData& exchange : kinds) {
    const engine::Json commit = engine::ParseJson(engine::ToJson(ExchangeCommit{exchange, 7, 1}));
    all.push_back(commit);
    seeds.push_back(engine::PrintJson({{"ec", {commit}}}));
  }
  seeds.push_back(engine::PrintJson({{"ec", all}}));
  return seeds;
}

void FeedJournal(std::string_view bytes) {
  using namespace quimbrell;
  BootedGame();
  ExchangeCommitContainer journal;
  try {
    journal = engine::FromJson<ExchangeCommitContainer>(std::string(bytes));
  } catch (const std::exception&) {
    return;  // logged as a journal that cannot be read
  }
  const engine::Inject<ExchangeManager> exchanges;
  journal.MarkAllCommitsAsOld();
  const auto commits = journal.GetCommits(CommitState::Old);
  for (const auto& commit : commits)
    exchanges->CommitExchange(commit->Exchange, commit->ReasonId, commit->ReasonItemId);
  for (const auto& commit : commits) {
    if (!exchanges->SubmitExchange(commit->Exchange, commit->ReasonId, commit->ReasonItemId))
      exchanges->RevertExchange(commit->Exchange, commit->ReasonId, commit->ReasonItemId);
  }
  Game().Step();
  engine::FromJson<ExchangeCommitContainer>(engine::ToJson(journal));
}

// A call to the backend: "METHOD TARGET", a line break and the body. {me} and {friend} in the target stand
// for two players; the call comes from the first. An answer of 500 says that the backend failed: a finding.
struct Players {
  std::string me, session, friendId;
};

server::Backend& Backend() {
  static const engine::ScratchFolder* folder = new engine::ScratchFolder;
  static auto* backend = new server::Backend(server::Options{.dataFolder = folder->Path()});
  return *backend;
}

const Players& LoggedIn() {
  static const Players players = [] {
    const auto logIn = [](std::string_view device) {
      server::Request login("POST", "/apps/login_or_register",
                            engine::PrintJson({{"uvid", device}, {"session", "header"}}));
      return engine::ParseJson(Backend().Answer(login).body).at("data");
    };
    const engine::Json me = logIn("fuzz device"), other = logIn("friend's device");
    return Players{me.at("user_id"), me.at("session"), other.at("user_id")};
  }();
  return players;
}

Seeds RouteSeeds() {
  const std::string player = "/apps/quimbrell/users/{me}", other = "/apps/quimbrell/users/{friend}";
  return {
      "GET " + player + "/messages?ts=0\n",
      "POST " + other + "/messages\n" + R"({"type":"GiftMessage","message":"{\"lf\":1}","exp":"60"})",
      "POST " + other + "/messages\n" + R"({"type":"GiftRequestMessage","message":"{}"})",
      "DELETE " + player + "/messages\n" + R"(["1800000000.001"])",
      "GET " + player + "/lists/friends\n",
      "POST " + player + "/lists/friends/members\n" + R"(["{friend}"])",
      "PUT " + player + "/lists/friends\n" + R"({"{friend}":"{\"s\":1}"})",
      "DELETE " + player + "/lists/friends\n" + R"(["{friend}"])",
      "PUT " + player + "/data/Inventory\n" + R"({"sc":{"1":5}})",
      "PATCH " + player + "/data/Inventory\n" + R"({"sc":{"2":1}})",
      "GET " + other + "/data/Common\n",
      "PUT " + player + "/tmpdata/1\n" + R"({"a":1})",
      "GET /apps/quimbrell/events/current\n",
      "POST /apps/quimbrell/events/1/users\n{}",
      std::string("PUT /apps/quimbrell/leaderboards/1/members/{me}\n") + R"({"score":3})",
      std::string("POST /apps/user_data\n") + R"({"ids":["{me}","{friend}"],"keys":["Common"]})",
      std::string("POST /batch\n") + R"({"requests":[{"method":"GET","path":")" + player + R"(/messages"}]})",
      std::string("POST /apps/quimbrell/clans\n") + R"({"name":"c","type":"open"})",
      "GET /health\n",
      "GET /apps/quimbrell/settings\n",
      std::string("POST /log/user/register\n") + R"([{"appuid":1,"vendors":{"fb":{}}}])",
      std::string("POST /log/gamelog/state\n") + R"([{"reason":3,"extra":{}}])",
  };
}

void FeedRoute(std::string_view bytes) {
  const Players& players = LoggedIn();
  const std::size_t end = std::min(bytes.find('\n'), bytes.size());
  const std::string_view head = bytes.substr(0, end);
  const std::size_t space = head.find(' ');
  if (space == head.npos) return;
  std::string target(head.substr(space + 1));
  for (const auto& [mark, id] : {std::pair{"{me}", players.me}, {"{friend}", players.friendId}}) {
    for (std::size_t at; (at = target.find(mark)) != target.npos;) target.replace(at, std::strlen(mark), id);
  }
  server::Request request(std::string(head.substr(0, space)), target,
                          std::string(bytes.substr(std::min(end + 1, bytes.size()))));
  request.AddHeader("X-Session", players.session);
  request.now = 1'800'000'000;
  request.serverUrl = "http://127.0.0.1";
  const server::Reply reply = Backend().Answer(request);
  if (reply.status >= 500) throw engine::Error("the backend failed: {}", reply.body);
}

// A full page of the chat's check, all but its last line of a kind that this game cannot read.
std::string FullPageOfChat(std::string_view line) {
  std::string page;
  for (int i = 1; i < quimbrell::ClanMessageManager::CheckPageSize; ++i)
    page += fmt::format(R"({{"mid":"{}.000","type":"Bogus","from":"9.app","message":"{}"}},)",
                        1'800'000'000 + i, line);
  return fmt::format(
      R"({{"status":"success","data":[{}{{"mid":"1800000500.000","type":"ClanChatMessage","message":"{}"}}]}})",
      page, line);
}

// What the club endpoints answer: clubs, members, join requests, the club's chat lines and its help requests.
// Each is read as the club manager reads it and drawn in the row that shows it.
Seeds ClubSeeds() {
  const std::string club =
      R"({"id":5,"name":"Crumbs \u2615","description":"tea","emblem":"{\"0\":\"3\",\"1\":\"9\",\"2\":\"12\"}",)"
      R"("country":"CN","language":"zh","howToJoin":"by_request","requirements":{"level":50},"score":3,)"
      R"("totalScore":9,"memberCount":30,"lastActivityTime":86400})";
  const std::string common = R"({"Common":{"n":"Bea","l":70}})";
  const std::string line = R"({\"m\":\"hi\",\"typ\":0,\"id\":\"9.app\",\"name\":\"Bea\",\"cd\":\"\"})";
  return {
      fmt::format(R"({{"status":"success","data":{}}})", club),
      fmt::format(
          R"({{"status":"success","data":{{"items":[{},{{"id":6,"howToJoin":"open","emblem":"[1]"}}]}}}})",
          club),
      fmt::format(
          R"({{"status":"success","data":{{"items":[{{"member":{{"clanId":5,"userId":"9.app","type":1,)"
          R"("joinTime":4,"phase":0}},"data":{}}},{{"member":{{"userId":"7.app"}}}}]}}}})",
          common),
      fmt::format(
          R"({{"status":"success","data":{{"items":[{{"request":{{"id":2,"clanId":5,"createTime":8,)"
          R"("userId":"8.app","status":"Pending"}},"data":{}}},{{"request":{{"id":3}},"data":{}}}]}}}})",
          common, club),
      fmt::format(
          R"({{"status":"success","data":[{{"mid":"1798517807.596","type":"ClanChatMessage","from":"9.app",)"
          R"("message":"{}"}},{{"mid":"17","type":"ClanChatMessage","message":"{{}}"}}]}})",
          line),
      R"({"status":"success","data":[{"id":"3","type":"request","phase":"new","from":{"type":"user","id":"9.app"},)"
      R"("startDate":5,"data":{"Id":7,"Extra":{"UserName":"Bea"}},"tasks":[{"index":0,"current":1,"goal":5,)"
      R"("actors":{"user:7.app":{"value":1}}}]}]})",
      R"({"status":"error","code":403,"message":"","error":{"code":"not-member"}})",
      FullPageOfChat(line),
  };
}

// A row of the club screens, drawn for a few frames over the HUD and then taken away.
template <class Row, class Fill>
void DrawRow(const char* templateName, Fill fill) {
  drive::Session& game = BootedGame();
  const auto canvas = engine::Scenes::FindNode("DialogCanvas");
  if (!canvas) return;
  const auto row = engine::InstantiateInactive(engine::Assets::Load<engine::Template>(templateName), canvas);
  if (fill(*row->Get<Row>())) {
    row->SetActive(true);
    for (int frame = 0; frame < 2; ++frame) game.StepOverOutsideTexts();
  }
  row->DestroyNow();
}

void ReadClub(const Core::Model::ClanResponse& response) {
  const auto club = std::make_shared<quimbrell::ClanData>(response);
  std::ignore = club->JoinMethod();
  std::ignore = quimbrell::ShownClanMinLevel(*club);
  engine::ToJson(club->ToClanRequest());
  club->GetEmblem<quimbrell::ClanEmblemData>()->Serialize();
  DrawRow<quimbrell::ClanJoinTabItem>("ClanJoinTabItem", [&](quimbrell::ClanJoinTabItem& item) {
    item.SetClanData(club);
    return true;
  });
}

void FeedClub(std::string_view bytes) {
  using namespace quimbrell;
  BootedGame();
  ReadClub(ReadReply<ClanResponse>(bytes));
  for (const ClanResponse& club :
       ReadReply<ClanListResponse>(bytes).items.value_or(std::vector<ClanResponse>()))
    ReadClub(club);
  for (const auto& item :
       ReadReply<ClanMemberListResponse>(bytes).items.value_or(std::vector<ClanMemberExtendedResponse>())) {
    const auto member = std::make_shared<ClanMember>(item);
    std::ignore = member->Type();
    std::ignore = ClanCommonOf(member->CommonData).Name;
    SelfMemberOf(member, member->UserId(), member->CommonData);
  }
  for (const auto& item : ReadReply<ClanJoinRequestListResponse>(bytes).items.value_or(
           std::vector<ClanJoinRequestExtendedResponse>())) {
    if (!item.request) continue;
    ClanJoinRequest request(*item.request);
    std::ignore = request.Status();
    if (item.data.is_object()) {
      try {
        request.Data =
            std::make_shared<NimbCommonData>(NimbCore::NimbUtils::parse<NimbCommonData>(item.data));
      } catch (const std::exception&) {
      }
    }
    std::ignore = FateOf(request, ClanConstants::ClanMinLevel);
  }
  // The chat's lines, built one by one as the message manager stores them, then paged and drawn.
  ClanMessageBox box;
  for (const MessageInfo& wire : ReadReply<MessageInfos>(bytes)) {
    try {
      box.AddOrUpdateMessage(std::make_shared<NimbCore::NimbMessageInfo>(wire));
    } catch (const std::exception&) {
    }
  }
  for (const auto& message : box.GetMessagesBefore(std::numeric_limits<double>::max(), 10)) {
    DrawRow<ClanChatItem>("ClanChatItem", [&](ClanChatItem& item) { return item.Init(message); });
    DrawRow<ClanChatHelpReceiveItem>("ClanChatHelpReceiveItem",
                                     [&](ClanChatHelpReceiveItem& item) { return item.Init(message); });
  }
  std::ignore = box.GetMessagesAfter(box.GetOldestMessageTime(), 10);
  for (const Counter& record : ReadReply<std::vector<Counter>>(bytes)) {
    const auto counter = std::make_shared<ActiveClanCounter>(record);
    std::ignore = counter->IsFirstTaskGoalCompleted();
    for (const auto on : {ActiveClanCounter::OnTask::Progress, ActiveClanCounter::OnTask::Complete})
      counter->GetRewardForTask(0, on);
    DrawRow<ClanChatHelpItem>("ClanChatHelpItem", [&](ClanChatHelpItem& item) { return item.Init(counter); });
  }
}

constexpr Target targets[] = {
    {"level", FeedLevel, LevelSeeds},
    {"save", FeedSave, SaveSeeds},
    {"reply", FeedReply, ReplySeeds},
    {"bundle", FeedBundle, BundleSeeds},
    {"editor-level", FeedEditorLevel, EditorLevelSeeds},
    {"editor-reply", FeedEditorReply, EditorReplySeeds},
    {"story", FeedStory, StorySeeds},
    {"mailbox", FeedMailbox, MailboxSeeds},
    {"route", FeedRoute, RouteSeeds},
    {"club", FeedClub, ClubSeeds},
    {"journal", FeedJournal, JournalSeeds},
};

}  // namespace

const Target& FindTarget(std::string_view name) {
  const auto found = std::ranges::find(targets, name, &Target::name);
  if (found == std::end(targets)) throw engine::Error("there is no fuzz target \"{}\"", name);
  return *found;
}

}  // namespace fuzz
