/*
 * Checks the SDK's helpers one by one: masking of log lines, text and cipher forms, the shared
 * routine host, guesses about the device, and sharing or opening things through the launcher.
 * Apart from the masking test, they run in an engine without a server. Device and launcher are
 * replaced by doubles where a test must set facts or see what was shared. Sharing goes on across
 * frames, so those tests step the engine until the double has been called.
 */
#include <fstream>

#include "backend/sdk/NimbUtils.h"
#include "backend/sdk/RoutineManager.h"
#include "backend/sdk/TimeUtils.h"
#include "backend/sdk/adaptors/Aes.h"
#include "backend/sdk/device/BuildMetaInfo.h"
#include "backend/sdk/device/DeviceHelper.h"
#include "backend/sdk/device/ShareSheetHelper.h"
#include "backend/sdk/transport/Secrets.h"
#include "engine/render/Picture.h"
#include "engine/storage/File.h"
#include "host/Launcher.h"
#include "tests/backend/sdk/SdkTest.h"

using namespace NimbCore;
using namespace testing;

namespace {

using SdkUtilitiesTest = EngineTest;

// In a query both the client secret and the code are hidden, up to the next & or blank. In JSON
// the code stays readable, as it can be an error code such as "forbidden". The last line breaks
// off after a name and must pass through unchanged, without a read past its end.
TEST(Secrets, LogLinesHideTheClientSecretTheCodeAndTokens) {
  const std::pair<std::string, std::string> cases[] = {
      {"POST /token?client_secret=abc&code=42 x", "POST /token?client_secret=***&code=*** x"},
      {R"(Data: {"uvid":"7","client_id":"app","client_secret":"abc"})",
       R"(Data: {"uvid":"7","client_id":"app","client_secret":"***"})"},
      {R"({"access_token": "t1","refresh_token":"t2","code":"forbidden"})",
       R"({"access_token": "***","refresh_token":"***","code":"forbidden"})"},
      {R"({"client_secret":7,"token":)", R"({"client_secret":7,"token":)"},
  };
  for (const auto& [line, masked] : cases) EXPECT_EQ(MaskSecrets(line), masked) << line;
}

TEST_F(SdkUtilitiesTest, TextsTakeTheirForms) {
  EXPECT_EQ(TimeUtils::SecondsToString(59, ":"), "0:59");
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Minutes are padded only when hours stand
  // before them, hence 0:59 above.
  EXPECT_EQ(TimeUtils::SecondsToString(3725, ":"), "1:02:05");
  EXPECT_EQ(NimbUtils::ToCamelCase("Name") + NimbUtils::ToCamelCase("Id"), "namei");
  // Blanks and slashes inside the parts become dots, which keeps the separators - and +
  // unambiguous.
  EXPECT_EQ((BuildMetaInfo{"1.2", "Build Box", "release/1.2", "abc"}).GeneratedVersion(),
            "1.2-Build.Box+release.1.2.abc");

  const std::string key(32, 'k'), vector(16, 'v'), plain(500, 'p');
  const std::string cipher = Adaptors::Aes::Encrypt(plain, key, vector);
  // Without a plus sign in the cipher text the replacement below would change nothing and the
  // check would prove nothing.
  ASSERT_THAT(cipher, HasSubstr("+"));
  // Form decoding turns a plus into a blank, so Decrypt has to read a blank as a plus.
  EXPECT_EQ(Adaptors::Aes::Decrypt(engine::ReplaceAll(cipher, "+", " "), key, vector), plain);
}

// A second host removes itself by the next frame, and its reference then tests false, while the
// first stays the instance.
TEST_F(SdkUtilitiesTest, ThereIsOneRoutineHostAndItWaitsWhileAConditionHolds) {
  const auto host = RoutineManager::Instance();
  const auto second = engine::Node::Create("Second")->Add<RoutineManager>();
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(RoutineManager::Instance(), host);

  bool isBusy = false;
  int calls = 0;
  // The condition says when to wait, not when to go on. It is false here, so the callback runs
  // inside the call.
  host->waitFor([&] { return isBusy; }, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  isBusy = true;
  host->waitFor([&] { return isBusy; }, [&] { ++calls; });
  RunFor(1);
  EXPECT_EQ(calls, 1);
  isBusy = false;
  // The condition is polled, so the callback may come a little late, but within a quarter of a
  // second.
  RunFor(0.25);
  EXPECT_EQ(calls, 2);
}

TEST_F(SdkUtilitiesTest, DevicesAreDatedAndTheirSystemsNamed) {
  // A reference into the device now in use: changes to it are seen by the next DeviceHelper call.
  host::DeviceFacts& facts = host::Device::Use<AdjustableDevice>().facts;
  // Memory, processor count, megahertz and the expected year. Neighbouring rows sit on both sides
  // of a limit: 1299 and 1300 MHz part 2011 from 2012, and 5120 and 5121 MB part 2015 from 2016.
  const int years[][4] = {{768, 1, 0, 2009},     {768, 2, 0, 2010},     {1024, 2, 1299, 2011},
                          {1024, 2, 1300, 2012}, {1536, 2, 1800, 2013}, {3072, 2, 0, 2014},
                          {5120, 2, 0, 2015},    {5121, 2, 0, 2016}};
  for (const auto& [memory, count, megahertz, year] : years) {
    facts = {.memoryMegabytes = memory, .processorCount = count, .processorMegahertz = megahertz};
    EXPECT_EQ(DeviceHelper::GetDeviceYear(), year);
  }
  // Known systems are cut down to their version, which is empty if there is none. An unknown
  // system keeps its whole name.
  for (const auto& [system, version] : {std::pair("Android OS 10 / API-29", "10"),
                                        {"iOS 14.2", "14.2"},
                                        {"Android", ""},
                                        {"Linux 6.1", "Linux 6.1"}}) {
    facts.operatingSystem = system;
    EXPECT_EQ(DeviceHelper::GetOsVersion(), version);
  }
}

TEST_F(SdkUtilitiesTest, AScreenshotIsSharedOnceItIsAFile) {
  struct Recorder : host::Launcher {
    void OpenUrl(const std::string&) override {}
    void Share(const host::SharedItem& item) override {
      // Decoding inside Share shows that the file can already be read at the moment it is handed
      // over.
      picture = engine::Picture::Decode(engine::File::Read(*item.file));
    }
    engine::Picture picture;
  };
  const Recorder& sheet = host::Launcher::Use<Recorder>();
  bool isShared = false;
  engine::Run(lifetime, ShareSheetHelper::ShareScreenShotWithText({}, "Look!", [&] { isShared = true; }));
  ASSERT_TRUE(RunUntil([&] { return isShared; }));
  EXPECT_GT(sheet.picture.width, 0);
}

// What the application that a file is shared with reads: the disk, not what is still on its way there.
struct SharedFiles : host::Launcher {
  void OpenUrl(const std::string&) override {}
  void Share(const host::SharedItem& item) override {
    std::ifstream file(*item.file, std::ios::binary);
    pictures.push_back(engine::Picture::Decode(std::string(std::istreambuf_iterator<char>(file), {})));
    // A missing text is kept as an empty one, so that texts and pictures stay the same length and
    // match by index.
    texts.push_back(item.text.value_or(""));
  }
  std::vector<engine::Picture> pictures;
  std::vector<std::string> texts;
};

engine::Picture Filled(int width, int height, engine::Picture::Pixel colour) {
  engine::Picture picture(width, height);
  std::ranges::fill(picture.pixels, colour);
  return picture;
}

// The frame that shares a picture neither encodes nor writes it: the share comes at a later frame, with the
// file whole on the disk, and a second share replaces the first's picture.
TEST_F(SdkUtilitiesTest, APictureIsSharedOnceItsFileIsWholeAndTheLastStays) {
  const SharedFiles& sheet = host::Launcher::Use<SharedFiles>();
  // The first picture has 60000 pixels and the second 24, so the second would be ready sooner. The
  // expected order holds only if shares wait their turn.
  const engine::Picture first = Filled(300, 200, {200, 30, 30, 255}), second = Filled(4, 6, {0, 0, 255, 255});
  ShareSheetHelper::ShareTextureWithText("Café", "first", first);
  ShareSheetHelper::ShareTextureWithText({}, "second", second);
  const auto file = engine::Profile::PersistentFolder() / "image.png";
  EXPECT_TRUE(sheet.texts.empty());
  EXPECT_FALSE(std::filesystem::exists(file));

  ASSERT_TRUE(RunUntil([&] { return sheet.texts.size() == 2; }, 1));
  EXPECT_THAT(sheet.texts, ElementsAre("first", "second"));
  // Both shares use the same file name, so the second may not be written before the first has been
  // handed over. PNG loses nothing, so the pixels can be compared exactly.
  EXPECT_EQ(sheet.pictures[0].pixels, first.pixels);
  EXPECT_EQ(sheet.pictures[1].pixels, second.pixels);
  EXPECT_EQ(engine::Picture::Decode(engine::File::Read(file)).pixels, second.pixels);
}

// Not even an older file of the name is shared when the picture cannot be written, and the next share goes
// on.
TEST_F(SdkUtilitiesTest, APictureThatCannotBeWrittenIsNotShared) {
  const SharedFiles& sheet = host::Launcher::Use<SharedFiles>();
  const auto file = engine::Profile::PersistentFolder() / "image.png";
  // Writing a file below that path makes image.png a folder, so the picture cannot be stored under
  // its name.
  engine::File::Write(file / "in the way", "x");
  ShareSheetHelper::ShareTextureWithText({}, "lost", Filled(2, 2, {1, 2, 3, 255}));
  RunFor(1);
  EXPECT_TRUE(sheet.texts.empty());
  EXPECT_THAT(TakeLog(engine::LogType::Error), ElementsAre(HasSubstr("image.png")));
  EXPECT_THAT(TakeLog(engine::LogType::Warning),
              Contains("image.png is not shared: it could not be written"));

  // Clears the folder away. The failed share must not have blocked the queue for this one.
  engine::File::Delete(file);
  ShareSheetHelper::ShareTextureWithText({}, "kept", Filled(2, 2, {1, 2, 3, 255}));
  ASSERT_TRUE(RunUntil([&] { return !sheet.texts.empty(); }, 1));
  EXPECT_THAT(sheet.texts, ElementsAre("kept"));
}

TEST_F(SdkUtilitiesTest, OnlyLinksAreOpened) {
  // Just the last entry is a web link. The others are dropped without an Info line, and the
  // semicolon in the link is passed on as it is.
  for (const char* url : {"", "--help", "file:///etc/passwd", "/bin/sh", "https://example.org/a;b"}) {
    host::Launcher::Get().OpenUrl(url);
  }
  EXPECT_THAT(TakeLog(engine::LogType::Info), ElementsAre("Opening https://example.org/a;b"));
}

}  // namespace
