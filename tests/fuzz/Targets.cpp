#include "tests/fuzz/Targets.h"

#include "app/loading/LoadingManager.h"
#include "backend/api/model/AccountRecords.h"
#include "backend/api/model/PaymentRecords.h"
#include "backend/api/model/SocialRecords.h"
#include "backend/sdk/client/NimbApiClient.h"
#include "backend/sdk/messages/NimbMessageInfo.h"
#include "backend/sdk/payment/PackageExtension.h"
#include "data/store/JsonSupport.h"
#include "data/store/TarskDataModel.h"
#include "engine/Loop.h"
#include "engine/content/Bundle.h"
#include "engine/content/PackedContent.h"
#include "engine/content/TextAsset.h"
#include "engine/storage/File.h"
#include "match3/model/level/LevelManager.h"
#include "tests/drive/Board.h"
#include "tests/drive/Script.h"

namespace fuzz {
namespace {

using namespace Core::Model;
using Seeds = std::vector<std::string>;

drive::Session& Game() {
  static auto* session = new drive::Session({});  // the fuzzer ends the process as it stands
  return *session;
}

Seeds LevelSeeds() {
  Seeds seeds;
  const auto bundle =
      engine::Bundle::Open(engine::PackedContent::Folder() / engine::PackedContent::downloadsFile);
  for (const auto& asset : bundle->FindAll("TextAsset")) {
    seeds.push_back(engine::PrintJson(engine::ParseJson(static_cast<engine::TextAsset&>(*asset).text)));
  }
  return seeds;
}

void FeedLevel(std::string_view bytes) {
  if (!drive::HasBoard()) {
    drive::RunCommand(Game(), "boot");
    engine::Inject<quimbrell::LoadingManager>()->LoadMatch3Scene();
    drive::AwaitRest(Game());
  }
  const engine::Inject<Match3::LevelManager> levels;
  levels->editorLevelData = Match3::LevelManager::ReadLevel("input", bytes);
  if (!levels->editorLevelData) return;
  levels->LoadFromEditor();
  Game().Step();
}

Seeds SaveSeeds() {
  return {
      engine::ToJson(quimbrell::TarskDataModel()),
      R"({"AppUserId":"1.a","Inventory":{"sc":{"1":250},"bs":{"3":2}},"Skin":{"uli":{"1":"[1,2]"}},)"
      R"("Match3Results":{"mre":["{\"isw\":2}"]},"Quests":{"qst":{"7":"{\"id\":7,\"tsk\":[{\"tskc\":[]}]}"}}})"};
}

// Whatever loads must be written again in a form that loads.
void FeedSave(std::string_view bytes) {
  Game();
  std::optional<quimbrell::TarskDataModel> save;
  try {
    save = quimbrell::JsonSupport::LoadFromEncryptedString<quimbrell::TarskDataModel>(bytes);
  } catch (const std::exception&) {
    return;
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
      R"({"status":"success","data":[{"id":"17.5","type":"gift","sender":"1.a","data":"{\"a\":1}"}]})"};
  for (const auto& part : settings)
    seeds.push_back(engine::PrintJson({{"status", "success"}, {"data", part}}));
  return seeds;
}

template <class T>
T ReadReply(std::string_view bytes) {
  static auto* client = new NimbCore::NimbApiClient("http://127.0.0.1");
  T result{};
  try {
    client->Deserialize(std::string(bytes), engine::Field::Of(result));
  } catch (const Core::Client::ApiException&) {
  }
  engine::ToJson(result);
  return result;
}

void FeedReply(std::string_view bytes) {
  Game();
  std::ignore = Core::Client::ApiException(400, "refused", std::string(bytes));
  ReadReply<UserCreateResponse>(bytes);
  ReadReply<UserDetail>(bytes);
  ReadReply<BatchResponse>(bytes);
  ReadReply<NimbCore::TextMap>(bytes);
  try {
    for (const Package& package : ReadReply<std::vector<Package>>(bytes))
      NimbCore::PackageExtension::GetAppData(package);
    for (const MessageInfo& wire : ReadReply<std::vector<MessageInfo>>(bytes))
      NimbCore::NimbMessageInfo(wire).GetMessage();
  } catch (const std::exception&) {
  }
}

Seeds BundleSeeds() {
  Seeds seeds;
  for (const auto& file : std::filesystem::recursive_directory_iterator(
           engine::PackedContent::Folder() / engine::PackedContent::servedFolder)) {
    if (file.is_regular_file() && file.file_size() < 100'000) seeds.push_back(engine::File::Read(file));
  }
  return seeds;
}

void FeedBundle(std::string_view bytes) {
  std::shared_ptr<engine::Bundle> bundle;
  try {
    bundle = engine::Bundle::FromBytes(std::string(bytes));
  } catch (const std::exception&) {
    return;
  }
  bundle->FindAll({});
}

constexpr Target targets[] = {
    {"level", FeedLevel, LevelSeeds},
    {"save", FeedSave, SaveSeeds},
    {"reply", FeedReply, ReplySeeds},
    {"bundle", FeedBundle, BundleSeeds},
};

}  // namespace

const Target& FindTarget(std::string_view name) {
  const auto found = std::ranges::find(targets, name, &Target::name);
  if (found == std::end(targets)) throw engine::Error("there is no fuzz target \"{}\"", name);
  return *found;
}

}  // namespace fuzz
