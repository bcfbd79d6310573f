// Club play through the club managers, as the club screens would ask them.

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "clans/chat/ClanHelpManager.h"
#include "clans/chat/ClanMessageManager.h"
#include "clans/manager/ClanFilterFactory.h"
#include "clans/manager/ClanManager.h"
#include "clans/ui/chat/ClanChatItems.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "social/MessageManager.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"

namespace drive {
namespace {

using namespace engine;
using namespace quimbrell;

// The longest wait for one answer, in seconds. AwaitClub doubles it.
constexpr double patience = 60;
// Seconds between two requests while polling, so that waiting does not ask the backend on every
// frame.
constexpr double checkEvery = 2;

// What an operation answered: nothing yet, a value, or an error's code.
template <class T>
struct Outcome {
  // Both fields are empty until the answer comes, and either one being set means that it has.
  std::optional<T> value;
  std::optional<std::string> error;

  // The callbacks keep the address of this outcome, so it must stay in place, neither moved nor
  // copied, until the answer is in. Callers keep it and the lifetime as locals of the function
  // that waits.
  ClanReply<T> Reply(Lifetime& lifetime) {
    return {lifetime, [this](const T& result) { value = result; },
            [this](const NimbCore::ApiException& failure) {
              // The backend's own code is preferred, and the exception's text is used when there
              // is none. JoinFails compares this string with the code a script names.
              error =
                  failure.ErrorData && failure.ErrorData->code ? *failure.ErrorData->code : failure.what();
            }};
  }
  bool IsDone() const { return value || error; }
};

// Runs until the operation has answered, and throws its error.
template <class T>
T Await(Session& session, Outcome<T>& outcome, std::string_view what) {
  // Steps the session while waiting, since the answer can only arrive while the game runs.
  session.RunUntil([&] { return outcome.IsDone(); }, patience, fmt::format("{} got no answer", what));
  // The error has to be ruled out first: once the outcome is done without one, the value is known
  // to be set and may be dereferenced.
  if (outcome.error) throw Error("{} failed: {}", what, *outcome.error);
  return *outcome.value;
}

// Commands get the manager through here, so none of them sends a request before it is ready.
Ref<ClanManager> Clans(Session& session) {
  const Inject<ClanManager> clans;
  session.RunUntil([&] { return clans->IsReady(); }, patience, "the club manager is not ready");
  return clans.GetRef();
}

std::string MyName() {
  const Inject<DataManager> data;
  return data->GetData<NimbCommonData>()->Name;
}

ClanPtr FindClub(Session& session, const std::string& name) {
  Lifetime lifetime;
  Outcome<ClanList> found;
  // The clubs are asked for in ascending order of members, so among several of the same name the
  // smallest comes first.
  Clans(session)->SearchClans(
      ClanFilterFactory::NameFilters(name),
      ClanFilterFactory::CreateOrderMethod(ClanCompareableParameters::MemberCount, NimbCore::OrderType::ASC),
      {}, false, found.Reply(lifetime));
  for (const ClanPtr& club : Await(session, found, "the search")) {
    // The filter may let other names through, so the whole name is compared before a club is
    // accepted.
    if (club->Name() == name) return club;
  }
  throw Error("no club is called {}", name);
}

void PostLine(Session& session, NimbCore::ClanChatMessageTypes kind, const std::string& text) {
  Lifetime lifetime;
  auto line = std::make_shared<NimbCore::NimbClanChatMessage>();
  line->message = text;
  line->chatMessageType = kind;
  // The author is the player's id as a member of the active club, or an empty string if there is
  // no member info.
  line->id =
      Clans(session)->GetActiveClanMemberInfo() ? Clans(session)->GetActiveClanMemberInfo()->UserId() : "";
  // Falls back to the app's user id, so that the line never goes out with an empty id for want of
  // member info.
  if (line->id.empty()) line->id = Inject<NimbCore::NimbManager>()->GetNimbAppUID();
  line->name = MyName();
  Outcome<std::shared_ptr<NimbCore::NimbMessageInfo>> posted;
  Inject<ClanMessageManager>()->SendClanMessage(line, NimbCore::NimbMessageType::ClanChatMessage,
                                                posted.Reply(lifetime));
  // Waits until the line is accepted. Leave depends on this, as it quits the club right
  // afterwards.
  Await(session, posted, "the line");
}

void Create(Session& session, const Arguments& a) {
  Lifetime lifetime;
  // Only the exact word `open` makes an open club. Any other word means joining by request.
  const ClanJoinMethods method = a[0] == "open" ? ClanJoinMethods::Open : ClanJoinMethods::ByRequest;
  Outcome<ClanPtr> created;
  // The name is all the text after the first argument, so it may contain spaces.
  Clans(session)->CreateClan(a.Rest(1), "", method, "CN", "zh", R"({"0":"2","1":"3","2":"4"})",
                             {{"level", ClanConstants::ClanMinLevel}}, created.Reply(lifetime));
  Await(session, created, "creating the club");
  // Posted after the club exists, because the line goes to the board of the active club.
  PostLine(session, NimbCore::ClanChatMessageTypes::Join, "");
}

void Join(Session& session, const Arguments& a) {
  Lifetime lifetime;
  // Joining works by id, so the name is looked up first. An unknown name already throws there.
  const ClanPtr club = FindClub(session, a.Rest(0));
  Outcome<ClanMemberPtr> joined;
  Clans(session)->JoinAClan(club->Id(), joined.Reply(lifetime));
  Await(session, joined, "joining");
  PostLine(session, NimbCore::ClanChatMessageTypes::Join, "");
}

void JoinFails(Session& session, const Arguments& a) {
  Lifetime lifetime;
  const ClanPtr club = FindClub(session, a.Rest(1));
  Outcome<ClanMemberPtr> joined;
  Clans(session)->JoinAClan(club->Id(), joined.Reply(lifetime));
  // Await would throw the very error that is expected here, so the outcome is waited for and
  // examined by hand.
  session.RunUntil([&] { return joined.IsDone(); }, patience, "joining got no answer");
  // A successful join fails the command, and the player is then a member of the club.
  if (!joined.error) throw Error("joined {}", club->Name());
  if (*joined.error != a[0]) throw Error("failed with {}", *joined.error);
}

void Apply(Session& session, const Arguments& a) {
  Lifetime lifetime;
  const ClanPtr club = FindClub(session, a.Rest(0));
  Outcome<ClanJoinRequestPtr> applied;
  Clans(session)->SendClanJoinRequest(club->Id(), applied.Reply(lifetime));
  // Only the sending of the request is awaited. Whether it is accepted shows later, through
  // club-await.
  Await(session, applied, "applying");
}

void Leave(Session& session, const Arguments&) {
  Lifetime lifetime;
  // The goodbye comes first, while the player still has member info in the club and may post to
  // its board.
  PostLine(session, NimbCore::ClanChatMessageTypes::Leave, "");
  Outcome<ClanDone> left;
  Clans(session)->LeaveClan(left.Reply(lifetime));
  Await(session, left, "leaving");
}

// Reads the mailbox now and then, as the club popup does, so that an acceptance arrives.
void AwaitClub(Session& session, const Arguments& a) {
  const auto clans = Clans(session);
  const Inject<MessageManager> mail;
  // Starts at zero, so the first look into the mailbox comes after about two seconds. The other
  // polling commands start full and ask at once.
  double waited = 0;
  session.RunUntil(
      [&] {
        // Counts a sixtieth of a second per call, so about 120 calls pass between two requests.
        if ((waited += 1.0 / 60) >= checkEvery) {
          waited = 0;
          mail->CheckMessages();
        }
        // HasClan guards the cached data, which is read only when there is a club.
        return clans->HasClan() && clans->CachedClanData()->Name() == a.Rest(0);
      },
      patience * 2, fmt::format("not in {}", a.Rest(0)));
}

void Say(Session& session, const Arguments& a) {
  PostLine(session, NimbCore::ClanChatMessageTypes::Chat, a.Rest(0));
}

void AwaitLine(Session& session, const Arguments& a) {
  const Inject<ClanMessageManager> board;
  const std::string text = a.Rest(0);
  // Starts full, so a first pass that does not find the line asks for new messages at once.
  double waited = checkEvery;
  session.RunUntil(
      [&] {
        // Messages already in the box are searched before more are requested, so a line that
        // arrived before this command counts as well.
        for (const auto& message : board->MessageBox().GetMessages()) {
          const auto line = message->GetMessage<NimbCore::NimbClanChatMessage>();
          // Messages of another kind give no chat line and are skipped. The text must match as a
          // whole, not in part.
          if (line && line->message == text) return true;
        }
        if ((waited += 1.0 / 60) >= checkEvery) {
          waited = 0;
          board->CheckMessages();
        }
        return false;
      },
      patience, fmt::format("nobody said \"{}\"", text));
}

void AskForHelp(Session& session, const Arguments&) {
  Lifetime lifetime;
  const Inject<ClanHelpManager> help;
  // While help is not ready, each pass asks for the counters again. The comma expression then
  // yields false, so the wait goes on until IsHelpReady itself says yes.
  session.RunUntil([&] { return help->IsHelpReady() || (help->CheckCounters(), false); }, patience,
                   "help is not ready");
  // Being ready only means that the state is known. The player may still be barred from asking,
  // and then no request is made.
  if (!help->IsHelpAvailable()) throw Error("help may not be asked now");
  Outcome<ActiveClanCounterPtr> asked;
  help->CreateLifeRequest(asked.Reply(lifetime));
  Await(session, asked, "asking for lives");
}

// Helps the first request of another member that this player has not helped yet.
void Help(Session& session, const Arguments&) {
  Lifetime lifetime;
  const Inject<ClanHelpManager> help;
  const std::string me = Inject<NimbCore::NimbManager>()->GetNimbAppUID();
  ActiveClanCounterPtr request;
  double waited = checkEvery;
  session.RunUntil(
      [&] {
        for (const auto& counter : help->GetActiveClanCounters()) {
          // Leaves out the player's own requests and those the player has already helped.
          if (counter->CreatorId() != me && !counter->IsFirstTaskContainsActor(me)) request = counter;
        }
        // The counters are refreshed only while no request has been found.
        if (!request && (waited += 1.0 / 60) >= checkEvery) {
          waited = 0;
          help->CheckCounters();
        }
        return request != nullptr;
      },
      patience, "nobody asks for help");
  Outcome<std::optional<Core::Model::ProgressResponse>> helped;
  help->AddToRequest(request, 1, helped.Reply(lifetime));
  Await(session, helped, "helping");
  session.RunFor(2);  // the help's notification goes without an answer to wait for
}

void ExpectLives(Session& session, const Arguments& a) {
  const Inject<ClanHelpManager> help;
  const Inject<MessageManager> mail;
  const int wanted = a.Integer(0);
  double waited = checkEvery;
  session.RunUntil(
      [&] {
        // The mailbox is read on the first pass and then about every two seconds.
        if ((waited += 1.0 / 60) >= checkEvery) {
          waited = 0;
          mail->CheckMessages();
        }
        // The number must match exactly. With 2 wanted and 3 waiting, the command runs on and
        // fails in the end.
        return static_cast<int>(help->GetNotCollectedLifes().size()) == wanted;
      },
      patience, fmt::format("the club has not sent {} lives", wanted));
}

void ExpectHelpAvailable(Session& session, const Arguments& a) {
  const Inject<ClanHelpManager> help;
  session.RunUntil([&] { return help->IsHelpReady() || (help->CheckCounters(), false); }, patience,
                   "help is not ready");
  // Anything but `yes` means that help should not be available.
  const bool wanted = a[0] == "yes";
  // The message tells the actual state: if `yes` was wanted and the answer differs, help is not
  // available.
  if (help->IsHelpAvailable() != wanted) throw Error("help is {}available", wanted ? "not " : "");
}

// The lines of the chat tab's rows, top to bottom.
std::vector<std::string> ShownLines() {
  std::vector<std::string> lines;
  for (const Ref<Node>& row : FindAll("ChatTab/ClanChatItem")) {
    // Rows without a chat item or without a message label are passed over, so they leave no empty
    // line in the result.
    if (const auto item = row->Get<ClanChatItem>(); item && item->Message)
      lines.push_back(item->Message->Text());
  }
  return lines;
}

// Shared by splitting and joining, so the text one player tells and the text another compares are
// built alike.
constexpr std::string_view lineBreak = " | ";

// Whether `wanted` stand among `lines` in that order, each once.
bool StandInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  // Searching resumes after the last match, which enforces the order. With lines A, B, C, wanting
  // A, C passes, as B may stand between. Wanting C, A fails, because nothing follows C.
  auto at = lines.begin();
  for (const std::string& line : wanted) {
    // A line that is shown twice fails even if the order is right, which catches doubled rows.
    if (std::ranges::count(lines, line) != 1) return false;
    at = std::find(at, lines.end(), line);
    if (at == lines.end()) return false;
    ++at;
  }
  return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  // For `a | b` the first end is 1, the next start is 1 + 3 = 4 and the last end is the text's
  // size, 5. Start then becomes 8 and the loop stops. Empty text gives one empty line.
  for (std::size_t start = 0; start <= text.size();) {
    // min turns find's npos into the end of the text, so the last piece needs no separator behind
    // it.
    const std::size_t end = std::min(text.find(lineBreak, start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + lineBreak.size();
  }
  return lines;
}

void AwaitRows(Session& session, const Arguments& a) {
  const std::vector<std::string> wanted = SplitLines(a.Rest(0));
  // The rows are read anew after each step, as the chat may still be filling. Other rows may be
  // shown besides the wanted ones.
  for (const Patience wait(patience); !StandInOrder(ShownLines(), wanted); wait.Step(session)) {
    if (wait.IsOver())
      throw Error("after {} s the chat shows [{}]", patience, fmt::join(ShownLines(), lineBreak));
  }
}

void TellRows(Session& session, const Arguments& a) {
  // The counterpart is club-expect-rows-as, which another player runs with the same word.
  TellWord(session, a[0], fmt::format("{}", fmt::join(ShownLines(), lineBreak)));
}

void ExpectRowsAs(Session& session, const Arguments& a) {
  const std::string told = AwaitWordText(session, a[0], patience);
  // The rows are compared once, as soon as the word has come. There is no further waiting, so the
  // chat should have settled before, for example by club-await-rows.
  if (const std::string shown = fmt::format("{}", fmt::join(ShownLines(), lineBreak)); shown != told)
    throw Error("the chat shows [{}], the other player's [{}]", shown, told);
}

// Runs during static initialisation, which is all it takes for scripts to know these commands.
[[maybe_unused]] const bool added = AddCommands({
    {"club-create HOW TEXT", "creates a club that is open or by_request, and says so on its board", Create},
    {"club-join TEXT", "finds the club of that name and joins it", Join},
    {"club-join-fails CODE TEXT", "tries to join that club, and expects the refusal of that code", JoinFails},
    {"club-apply TEXT", "applies to the club of that name", Apply},
    {"club-await TEXT", "reads the mailbox until the player is in that club", AwaitClub},
    {"club-leave", "says goodbye on the board and leaves the club", Leave},
    {"club-say TEXT", "posts a chat line to the club's board", Say},
    {"club-await-line TEXT", "reads the board until a line says that", AwaitLine},
    {"club-await-rows TEXT",
     "runs until the chat tab's rows show these lines, split by \" | \", each once and in this order",
     AwaitRows},
    {"club-tell-rows WORD", "tells the other players the lines of the chat tab's rows, top to bottom",
     TellRows},
    {"club-expect-rows-as WORD", "awaits that word and compares the chat tab's rows with the lines it tells",
     ExpectRowsAs},
    {"club-ask-help", "asks the club for lives", AskForHelp},
    {"club-help", "helps a request of another member, which mails them a life", Help},
    {"club-expect-lives N", "reads the mailbox until the club's lives waiting number that many", ExpectLives},
    {"club-expect-help-available yes|no", "compares whether the player may ask the club for lives",
     ExpectHelpAvailable},
});

}  // namespace
}  // namespace drive
