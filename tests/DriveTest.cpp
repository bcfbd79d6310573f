/*
 * Plays short drive scripts on small scenes written to a scratch folder, and checks how they fail,
 * how long they wait and what they leave behind. Each Play makes a new session over the same
 * profile, so a second run within one test goes on from the first.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <sstream>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/storage/File.h"
#include "tests/drive/Script.h"

using namespace engine;
using testing::HasSubstr;

namespace {

class FailsToStart : public Component {
  void OnStart() override { throw Error("out of milk"); }
};
ENGINE_COMPONENT(FailsToStart);

class DriveTest : public testing::Test {
 protected:
  DriveTest() {
    // Veil comes after Hidden at the same position and is larger, 300 to 200, so it takes a touch
    // meant for Hidden.
    File::Write(markup.Path() / "test.xml", R"(<Assets>
      <Scene name="Shop"><Canvas>
        <Image name="Buy" component="Button" size="200"><Label name="Price" text="3.50"/></Image>
        <Image name="Hidden" component="Button" size="200" pos="400 0"/><Image name="Veil" size="300" pos="400 0"/>
      </Canvas></Scene>
      <Scene name="Broken"><FailsToStart/></Scene>
      <Scene name="Bare"><Image sprite="no/such"/></Scene>
      <Scene name="Raw"><Label name="Title" text="ui.gift.title"/></Scene></Assets>)");
  }

  // The reason it fails, or nothing.
  std::string Play(std::string script) {
    drive::Session session({.profile = profile.Path(), .markup = markup.Path()});
    // Read once the session exists, since the second run's start is compared with the first's.
    startTime = Time::UtcNow();
    std::istringstream lines(script);
    try {
      drive::RunScript(session, lines, "script");
    } catch (const Error& error) {
      return error.what();
    }
    return "";
  }

  ScratchFolder markup, profile;
  DateTime startTime;
};

TEST_F(DriveTest, AFailureNamesItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"scene Shop\n\n# a remark\ntap Hidden",
       "script:4: tap Hidden: a touch on Hidden at 907 360 goes to Canvas/Veil"},
      {"scene Shop\nexpect-text Buy 4", "script:2: expect-text Buy 4: it shows \"3.50\""},
      {"scene Shop\nawait Veil/Price 2", "not there after 2 s"},
      {"scene Shop\nawait-gone Buy 1", "still there"},
      {"scene Shop\nwait soon", "soon is not a number"},
      {"scene Shop\ntap", "usage: tap NAME"},
      {"scene Shop\nquit\nwait 1", "script:3: wait 1: the game has quit"},
      {"dance", "no such command"},
      {"scene Broken\nwait 1", "out of milk"},
      {"scene Bare", "Missing asset"},
      {"scene Raw", "Title shows the untranslated key ui.gift.title"},
  };
  for (const auto& [script, reason] : cases) EXPECT_THAT(Play(script), HasSubstr(reason));
  // Price lies inside Buy, so the path Canvas/Price may leave out a level.
  EXPECT_EQ(Play("scene Shop\ntap Price\nexpect-text Canvas/Price 3.50"), "");
}

// A backend answers in real time while the stepped clock runs far ahead of it: a wait gives up only once its
// seconds have passed on both.
TEST_F(DriveTest, AWaitLastsItsSecondsOfRealTimeToo) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THAT(Play("scene Shop\nawait Veil/Price 0.5"), HasSubstr("not there after 0.5 s"));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(DriveTest, AwayPausesAndTheNextRunGoesOnFromThere) {
  std::vector<bool> pauses;
  // Declared after the list, so it is destroyed before it.
  const Lifetime listening;
  Application::PauseChanged().Subscribe(listening, [&](bool paused) { pauses.push_back(paused); });
  ASSERT_EQ(Play("scene Shop\naway 3600\nwait 10"), "");
  // The away command gives the first two; the last has no command of its own and has come by the
  // time the session is over.
  EXPECT_THAT(pauses, testing::ElementsAre(true, false, true));

  // A copy, because the next Play overwrites startTime.
  const DateTime first = startTime;
  ASSERT_EQ(Play("scene Shop"), "");
  // The away and the wait make 3610 of these seconds.
  EXPECT_NEAR(ToSeconds(startTime - first), 3611, 0.2);
}

// The profile is the session's folder: it makes none of its own in the temporary area.
TEST_F(DriveTest, ASessionOnAGivenProfileLeavesTheTemporaryAreaAlone) {
  const ScratchFolder temporary;
  const char* const given = std::getenv("TMPDIR");
  // Copied, since setenv may invalidate the text that getenv returned.
  const std::optional<std::string> was = given ? std::optional<std::string>(given) : std::nullopt;
  setenv("TMPDIR", temporary.Path().c_str(), 1);
  {
    drive::Session session({.profile = profile.Path(), .markup = markup.Path()});
    session.StartContent();
    session.Step();
    // Looked at while the session still lives, before its end could remove a folder.
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
  }
  was ? setenv("TMPDIR", was->c_str(), 1) : unsetenv("TMPDIR");
}

}  // namespace
