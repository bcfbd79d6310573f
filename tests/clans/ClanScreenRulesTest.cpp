/*
 * Checks the decisions behind the clan screens by calling their functions with plain values,
 * without opening a popup or reaching a backend. They cover the level options of the club form,
 * the level shown for a club, what becomes of a join request, which member record stands for the
 * player, and whether a help request gets a row and which button it shows. Where a test runs
 * through a table, the text in `what` is printed on failure to tell which case broke.
 */
#include <gmock/gmock.h>

#include "clans/counters/ActiveClanCounter.h"
#include "clans/ui/ClanEditPopup.h"
#include "clans/ui/chat/ClanChatItems.h"
#include "clans/ui/myclub/ClanMyClubTab.h"
#include "data/sections/PlayerSections.h"

namespace quimbrell {
namespace {

using testing::ElementsAre;

// The options go in steps of 50 up to the first one above the editor's level: 39 ends at 50, and
// 100 ends at 150.
TEST(ClanScreenRules, TheLevelOptionsReachTheClubsOwnRequirementAboveTheEditorsLevel) {
  EXPECT_THAT(ClanForm::LevelOptions(39, 0, "any"), ElementsAre("any", "50"));
  EXPECT_THAT(ClanForm::LevelOptions(100, 0, "any"), ElementsAre("any", "50", "100", "150"));
  // An owner of level 45 edits a club that asks for 150: it stays selectable, at index 150 / 50.
  const auto options = ClanForm::LevelOptions(45, 150, "any");
  EXPECT_THAT(options, ElementsAre("any", "50", "100", "150"));
  EXPECT_EQ(options.at(ClanForm::OptionIndexOf(150)), "150");
  // The index is a whole-number division by 50, so 39 gives 0, the "any" option. RequirementOf
  // turns that option back into 39, so the lowest level survives the way there and back.
  EXPECT_EQ(ClanForm::OptionIndexOf(39), 0);
  EXPECT_EQ(ClanForm::RequirementOf("any"), 39) << "the first option asks for the lowest level";
  EXPECT_EQ(ClanForm::RequirementOf("100"), 100);
}

TEST(ClanScreenRules, AClubWithoutALevelShowsFortyAndOtherLevelsShowAsTheyAre) {
  // A club without a level reads as 39, the lowest requirement, and that is what gets shown as 40.
  EXPECT_EQ(ShownClanMinLevel(ClanData(Core::Model::ClanResponse{})), 40);
  for (const int level : {39, 50, 100}) {
    Core::Model::ClanResponse club;
    // The requirements are an optional that starts out empty, so they have to exist before a level
    // can be set in them.
    club.requirements.emplace();
    (*club.requirements)["level"] = level;
    EXPECT_EQ(ShownClanMinLevel(ClanData(club)), level == 39 ? 40 : level);
  }
}

// Without a level the request gets no player section at all, which is a different case from a
// section whose level is 0.
std::shared_ptr<ClanJoinRequest> RequestAt(std::optional<int> level) {
  auto request = std::make_shared<ClanJoinRequest>(Core::Model::ClanJoinRequestResponse{});
  // Tests whether a level was given, not its value, so a level of 0 would still create the
  // section.
  if (level) {
    request->Data = std::make_shared<NimbCommonData>();
    request->Data->Level = *level;
  }
  return request;
}

// The club's level itself is enough: 50 passes a requirement of 50, and 49 does not. Without a
// section the level is unknown, so the request is neither listed nor declined.
TEST(ClanScreenRules, ARequesterAtTheClubsLevelIsListedOnlyOneBelowIsDeclinedAndOneWithoutDataIsLeftAlone) {
  EXPECT_EQ(FateOf(*RequestAt(50), 50), JoinRequestFate::Listed);
  EXPECT_EQ(FateOf(*RequestAt(51), 50), JoinRequestFate::Listed);
  EXPECT_EQ(FateOf(*RequestAt(49), 50), JoinRequestFate::Declined);
  EXPECT_EQ(FateOf(*RequestAt(std::nullopt), 50), JoinRequestFate::Ignored);
}

TEST(ClanScreenRules, AMemberWithoutItsSectionIsANamelessPlayerOfLevelZero) {
  // A null section is accepted and replaced by default values, so callers need no check of their
  // own.
  EXPECT_EQ(ClanCommonOf(nullptr).Name, "default.name");
  EXPECT_EQ(ClanCommonOf(nullptr).Level, 0);
  auto common = std::make_shared<NimbCommonData>();
  common->Level = 70;
  EXPECT_EQ(ClanCommonOf(common).Level, 70);
}

TEST(ClanScreenRules, APlayerWithoutAnOwnMemberRecordIsAPlainMemberWithTheirOwnSection) {
  auto common = std::make_shared<NimbCommonData>();
  common->Name = "Ann";
  const ClanMemberPtr plain = SelfMemberOf(nullptr, "7.app", common);
  // With no record to return, a new member is made from the id and the section passed in. It
  // shares that section instead of copying it, as the pointer comparison below shows.
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->UserId(), "7.app");
  EXPECT_FALSE(plain->HasType()) << "no role of its own";
  EXPECT_EQ(plain->CommonData, common);

  Core::Model::ClanMemberResponse record;
  record.userId = "7.app";
  record.type = 3;
  // Kept in its own pointer so that the checks can tell the same object from an equal copy, and
  // can see what the call changed in it.
  const auto own = std::make_shared<ClanMember>(record);
  const ClanMemberPtr self = SelfMemberOf(own, "7.app", common);
  EXPECT_EQ(self, own) << "the manager's record itself";
  EXPECT_EQ(self->Type(), ClanMemberType::Moderator);
  // The record came without a section, so SelfMemberOf has written the player's section into the
  // object it was given, and whoever else holds that record sees it too.
  EXPECT_EQ(own->CommonData, common);
}

TEST(ClanScreenRules, AHelpRequestWithoutAFirstTaskThatCountsGetsNoRow) {
  struct Case {
    const char* what;
    const char* counter;
    bool hasRow;
  };
  // Only the first task is looked at, and it needs both its count and its goal. Missing details do
  // not cost a request its row, and neither does a count of 0.
  const Case cases[] = {
      {"no tasks", R"({"id":"4","type":"request"})", false},
      {"an empty task list", R"({"id":"4","type":"request","tasks":[]})", false},
      {"a first task without its count", R"({"id":"4","tasks":[{"index":0,"goal":5}]})", false},
      {"a first task without its goal", R"({"id":"4","tasks":[{"index":0,"current":1}]})", false},
      {"a later task does not stand in",
       R"({"id":"4","tasks":[{"index":0},{"index":1,"current":1,"goal":5}]})", false},
      {"counted, without details", R"({"id":"4","tasks":[{"index":0,"current":1,"goal":5}]})", true},
      {"details without the asker's",
       R"({"id":"4","data":{"Id":2},"tasks":[{"index":0,"current":0,"goal":5}]})", true},
  };
  for (const Case& c : cases) {
    const auto request =
        std::make_shared<ActiveClanCounter>(engine::FromJson<Core::Model::Counter>(c.counter));
    // A new row for each case, so a request kept by an earlier Init cannot pass for this one's.
    ClanChatHelpItem row;
    EXPECT_EQ(row.Init(request), c.hasRow) << c.what;
    // A refused Init must leave no request behind, so the return value and Request() have to
    // agree.
    EXPECT_EQ(row.Request() != nullptr, c.hasRow) << c.what;
  }
}

TEST(ClanScreenRules, TheHelpRowKeepsThePlayersOwnHelpOverAPollReadBeforeItLanded) {
  struct Case {
    const char* what;
    // Fields that a case does not name keep their defaults. Designated initializers must follow
    // the order of declaration, so reordering the members of HelpRowState breaks the cases below.
    HelpRowState state;
    HelpRowButton shown;
  };
  const Case cases[] = {
      {"own, lives waiting", {.isOwn = true, .hasLivesToCollect = true, .goal = 5}, HelpRowButton::Go},
      {"own, nothing to collect", {.isOwn = true, .goal = 5}, HelpRowButton::DisabledGo},
      {"another's, open", {.current = 1, .goal = 5}, HelpRowButton::Help},
      {"another's, full", {.current = 5, .goal = 5}, HelpRowButton::DisabledHelp},
      {"another's, helped already",
       {.current = 2, .goal = 5, .alreadyHelped = true},
       HelpRowButton::DisabledHelp},
      // A poll that read the request before the help arrived says the player has not helped.
      {"help on its way", {.helpSent = true, .current = 1, .goal = 5}, HelpRowButton::Loading},
      {"help answered",
       {.helpSent = true, .helpAnswered = true, .current = 1, .goal = 5},
       HelpRowButton::DisabledHelp},
      // A help without an answer waits for a poll to tell whether it landed.
      {"help unanswered", {.helpUnanswered = true, .current = 1, .goal = 5}, HelpRowButton::Loading},
      {"help unanswered, landed",
       {.helpUnanswered = true, .current = 2, .goal = 5, .alreadyHelped = true},
       HelpRowButton::DisabledHelp},
  };
  // The cases also fix which flag wins: helpAnswered over helpSent, and alreadyHelped over
  // helpUnanswered. With 1 of 5 and the help answered, the button is disabled although
  // alreadyHelped is still false.
  for (const Case& c : cases) EXPECT_EQ(ChooseHelpButton(c.state), c.shown) << c.what;
}

TEST(ClanScreenRules, AHelpRequestWithoutDetailsNamesNobodyAndOneWithUnreadableDetailsGetsNoRow) {
  struct Case {
    const char* what;
    const char* extra;
    // No value means that the details must be refused. A JSON null is not refused: it reads as
    // details without a name.
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"none kept", "null", ""},
      {"the asker's name", R"({"UserName":"Ann"})", "Ann"},
      {"not an object", R"("Ann")", std::nullopt},
      {"a list", R"([1,2])", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto read = ReadHelpExtra(engine::Json::parse(c.extra));
    // Stops the test on a mismatch, so that the next line never dereferences a name that is not
    // there.
    ASSERT_EQ(read.has_value(), c.name.has_value()) << c.what;
    if (read) EXPECT_EQ(read->UserName, *c.name) << c.what;
  }
}

}  // namespace
}  // namespace quimbrell
