/*
 * Fetches the club's messages into the box and posts the player's own lines. Each request first
 * passes Refused, then goes out through a MessagesSyncer, and its answer comes back in a callback
 * bound to clanLifetime. Loads end in Store, which fills the box and fires the signal. The first
 * page is asked for backwards from the server's time; once it has arrived, each check asks
 * forwards from the newest time known. Joining or leaving a club renews the lifetime and empties
 * the box, so that nothing of one club carries over into the next.
 */
#include "clans/chat/ClanMessageManager.h"

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/Timestamp.h"
#include "backend/sdk/messages/MessagesSyncer.h"
#include "clans/ClanSignals.h"
#include "clans/manager/ClanManager.h"
#include "data/logs/LogManager.h"
#include "data/store/JsonSupport.h"
#include "engine/Engine.h"
#include "social/MessageManager.h"

namespace quimbrell {
namespace {

NimbCore::MessagesSyncer::Outgoing Outgoing(const NimbCore::NimbMessageBase& message,
                                            NimbCore::NimbMessageType type) {
  return {.message = JsonSupport::Serialize(message), .type = engine::EnumName(type)};
}

// The id that the backend gave a posted line, as text, whether it came as a text or as a number.
std::string PostedId(const NimbCore::JsonObject& answer) {
  // An answer without the id gives empty text. Text is taken as it is, since dumping it would keep
  // the JSON quotes; a number becomes its digits.
  if (!answer.contains("mid")) return "";
  const auto& id = answer["mid"];
  return id.is_string() ? id.get<std::string>() : id.dump();
}

}  // namespace

ENGINE_COMPONENT(ClanMessageManager);

bool ClanMessageManager::CanInitialize() const {
  return BaseManager::CanInitialize() && messageManager->IsReady() && clanManager->IsReady() &&
         nimbManager->IsReady();
}

engine::Routine ClanMessageManager::InitializeManager() {
  signalBus->Subscribe<ClanJoinSignal>(this, [this] { OnJoin(); });
  signalBus->Subscribe<ClanLeaveSignal>(this, [this] { OnLeave(); });
  SetManagerReady();
  co_return;
}

void ClanMessageManager::Dispose() {
  BaseManager::Dispose();
  if (signalBus) {
    signalBus->Unsubscribe<ClanJoinSignal>(this);
    signalBus->Unsubscribe<ClanLeaveSignal>(this);
  }
}

// Answers the reply itself when it returns true, so the caller must then return without using the
// reply again. The connection is tested before membership: a player who is offline and has no club
// gets 599, not 403.
bool ClanMessageManager::Refused(const Core::Client::Recipient& reply) const {
  const bool online = !nimbManager->OfflineReady() && !clanManager->IsOfflineReady &&
                      connectionManager->HasNetworkConnection();
  if (!online) {
    NimbCore::Refuse(reply, NimbCore::ApiException(599, "No connection."));
    return true;
  }
  if (!clanManager->HasClan()) {
    NimbCore::Refuse(reply, NimbCore::ApiException(403, "not-member"));
    return true;
  }
  return false;
}

// One line that cannot be read is left out, so that the rest still shows.
double ClanMessageManager::Store(const Core::Model::MessageInfos& received) {
  NimbCore::MessageList messages;
  double newestUnreadable = 0;
  for (const auto& wire : received) {
    try {
      messages.push_back(std::make_shared<NimbCore::NimbMessageInfo>(wire));
    } catch (const std::exception& error) {
      LogManager::sendLogErrorEvent(
          fmt::format("Unreadable club message {}: {}", wire.mid.value_or(""), error.what()),
          LogPriority::NORMAL, "ClanMessageManager", "Store");
      // The id may still tell the time of a line whose content fails. An id that gives no time
      // counts as 0, which moves nothing.
      const auto time = NimbCore::NimbMessageInfo::ParseId(wire.mid.value_or(""));
      newestUnreadable = std::max(newestUnreadable, time.value_or(0));
    }
  }
  _clanMessageBox->AddOrUpdateMessages(messages);
  // Fired once for the whole batch, after the box is filled, so listeners find all its lines
  // there.
  if (!messages.empty()) signalBus->Fire<ClanMessageArrivedSignal>();
  return newestUnreadable;
}

// A line that cannot be read is not held, so a check asks for it again with whatever comes after it. A full
// page has no room for that: a page of them, which any member can post, would come back at every check and
// keep every later line from being read.
double ClanMessageManager::NewestCheckedTime() const {
  // With 100 as the newest line held and 150 passed over, the next check asks after 150; once a
  // line of 160 is held, it asks after 160.
  return std::max(_clanMessageBox->GetNewestMessageTime(), passedOverTime);
}

NimbCore::Reply<Core::Model::MessageInfos> ClanMessageManager::Storing(ClanReply<ClanDone> reply,
                                                                       int pageSize) {
  return {clanLifetime,
          [this, reply, pageSize](const Core::Model::MessageInfos& received) {
            const double newestUnreadable = Store(received);
            // For a page size of 500, an answer of 500 lines moves the mark and one of 499 does
            // not. Taking the larger value keeps the mark from going back.
            if (pageSize > 0 && std::ssize(received) >= pageSize)
              passedOverTime = std::max(passedOverTime, newestUnreadable);
            NimbCore::Answer(reply, ClanDone());
          },
          [reply](const NimbCore::ApiException& error) { NimbCore::Refuse(reply, error); }};
}

void ClanMessageManager::LoadClanMessages(double after, int limit, ClanReply<ClanDone> reply) {
  if (Refused(reply)) return;
  NimbCore::MessagesSyncer(nimbManager->Client())
      .loadClanMessagesAsync(clanManager->ActiveClanID(), after, limit, Storing(std::move(reply), limit));
}

void ClanMessageManager::LoadPreviousClanMessages(double before, int limit, ClanReply<ClanDone> reply) {
  if (Refused(reply)) return;
  // No page size is given, so a page of older lines never moves the mark that forward checks start
  // from.
  NimbCore::MessagesSyncer(nimbManager->Client())
      .loadPreviousClanMessagesAsync(clanManager->ActiveClanID(), before, limit, Storing(std::move(reply)));
}

void ClanMessageManager::LoadInitialMessages() {
  // Only an answer sets the flag. After a failure it stays false, and the next CheckMessages asks
  // for this page again.
  LoadPreviousClanMessages(static_cast<double>(NimbCore::Timestamp::GetServerTimeInSeconds()),
                           InitialPageSize,
                           {clanLifetime, [this](const ClanDone&) { _messagesInited = true; }, nullptr});
}

void ClanMessageManager::CheckMessages() {
  // A forward check from an empty box would ask after time 0 instead of for the latest page, so
  // the first page has to come in before.
  if (_messagesInited) {
    LoadClanMessages(NewestCheckedTime(), CheckPageSize, NoClanReply<ClanDone>());
  } else {
    LoadInitialMessages();
  }
}

void ClanMessageManager::SendClanMessage(std::shared_ptr<NimbCore::NimbMessageBase> message,
                                         NimbCore::NimbMessageType messageType,
                                         ClanReply<std::shared_ptr<NimbCore::NimbMessageInfo>> reply) {
  if (Refused(reply)) return;
  // Runs once the backend has taken the line. The entry is built from what was sent and the id
  // received, without reading it back.
  const auto posted = [this, message, messageType, reply](const std::string& id) {
    auto info = std::make_shared<NimbCore::NimbMessageInfo>(
        id, messageType, message, nimbManager->GetNimbAppUID(), NimbCore::MessageState::New);
    // If the fetch before this already brought the player's line, the same time makes this replace
    // it instead of showing it twice.
    _clanMessageBox->AddOrUpdateMessage(info);
    signalBus->Fire<ClanMessageArrivedSignal>();
    NimbCore::Answer(reply, info);
  };
  NimbCore::Reply<NimbCore::JsonObject> inner{
      clanLifetime,
      [this, posted](const NimbCore::JsonObject& answer) {
        const std::string id = PostedId(answer);
        // Lines of other members that came before this one would be passed over by the next check, which
        // asks only for what is newer than the newest line held: fetch them first.
        if (!_messagesInited) return posted(id);
        // Say the box ends at 100, another member wrote at 105 and this line got 110: storing 110
        // first would make the next check ask after 110 and miss 105. Both outcomes call `posted`,
        // because the line is already sent and a failed fetch must not be reported as a failed
        // send.
        LoadClanMessages(NewestCheckedTime(), CheckPageSize,
                         {clanLifetime, [posted, id](const ClanDone&) { posted(id); },
                          [posted, id](const NimbCore::ApiException&) { posted(id); }});
      },
      [reply](const NimbCore::ApiException& error) { NimbCore::Refuse(reply, error); }};
  NimbCore::MessagesSyncer(nimbManager->Client())
      .sendClanMessageAsync(clanManager->ActiveClanID(), Outgoing(*message, messageType), inner);
}

void ClanMessageManager::SendMessageToClanUsers(std::shared_ptr<NimbCore::NimbMessageBase> message,
                                                NimbCore::NimbMessageType messageType,
                                                ClanReply<std::shared_ptr<NimbCore::NimbMessageInfo>> reply) {
  if (Refused(reply)) return;
  NimbCore::Reply<NimbCore::JsonObject> inner{
      clanLifetime,
      [this, message, messageType, reply](const NimbCore::JsonObject& answer) {
        // The info is built only for the caller: it isn't stored and no signal is fired.
        NimbCore::Answer(reply, std::make_shared<NimbCore::NimbMessageInfo>(
                                    PostedId(answer), messageType, message, nimbManager->GetNimbAppUID(),
                                    NimbCore::MessageState::New));
      },
      [reply](const NimbCore::ApiException& error) { NimbCore::Refuse(reply, error); }};
  NimbCore::MessagesSyncer(nimbManager->Client())
      .sendClanBatchMessageAsync(clanManager->ActiveClanID(), Outgoing(*message, messageType), inner);
}

void ClanMessageManager::SetCheckPeriod(float checkPeriod, bool checkNow) {
  // Stopped before anything else, so a repeated call replaces the running loop instead of adding a
  // second one.
  pollRoutine.Stop();
  _checkPeriod = checkPeriod;
  if (!clanManager->HasClan()) return;
  if (checkNow) CheckMessages();
  if (_checkPeriod > 0) pollRoutine = Run(Poll(_checkPeriod));
}

engine::Routine ClanMessageManager::Poll(float period) {
  while (true) {
    // The wait comes first, so without `checkNow` the first check happens one full period after
    // the start.
    co_await engine::Seconds(period);
    CheckMessages();
  }
}

void ClanMessageManager::OnJoin() {
  // Renewed before the box is emptied and the new page requested, so a late answer for the former
  // club can't land among the new club's lines.
  clanLifetime.Renew();
  _messagesInited = false;
  _clanMessageBox->Clear();
  // A mark left from another club could lie later than this club's lines, and checks would then
  // skip them.
  passedOverTime = 0;
  LoadInitialMessages();
}

void ClanMessageManager::OnLeave() {
  clanLifetime.Renew();
  _messagesInited = false;
  _clanMessageBox->Clear();
  passedOverTime = 0;
  // Ends the polling loop and sets the stored period to 0, so polling needs a new SetCheckPeriod
  // call to run again.
  SetCheckPeriod(0, false);
}

}  // namespace quimbrell
