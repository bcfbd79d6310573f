// The story as a script sees it: the episode, the stars, the quests and tasks, and what plays.

#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/signals/SignalBus.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/dialogs/DialogData.h"
#include "story/dialogs/DialogManager.h"
#include "story/dialogs/DialogWindow.h"
#include "story/quests/ExtendedQuestManager.h"
#include "tests/drive/Script.h"

namespace drive {
namespace {

using namespace engine;

// The dialog that has started and not yet ended, as its signals tell.
struct DialogWatch {
  Lifetime lifetime;
  Ref<SignalBus> bus;
  std::string current;
};

DialogWatch& Watch() {
  static DialogWatch watch;
  const InjectOptional<SignalBus> bus;
  if (bus && bus.GetRef() != watch.bus) {
    watch = {};
    watch.bus = bus.GetRef();
    // A level has no dialogs to watch.
    if (!bus->IsDeclared<quimbrell::DialogSignal>()) return watch;
    bus->Subscribe<quimbrell::DialogSignal>(watch.lifetime, [](const quimbrell::DialogSignal& signal) {
      Watch().current = signal.IsStarted && signal.Dialog ? signal.Dialog->id : std::string();
    });
  }
  return watch;
}

std::string Quoted(std::string_view text) { return text.empty() ? "null" : fmt::format("\"{}\"", text); }

std::string StoryLine(Session& session) {
  session.Step();
  const InjectOptional<quimbrell::ExtendedQuestManager> story;
  if (!story || !story->IsReady()) throw Error("the story has not started: the main scene is not loaded");
  const InjectOptional<quimbrell::InventoryManager> inventory;
  const InjectOptional<quimbrell::CutsceneManager> cutscenes;
  std::string quests, tasks;
  for (const auto& quest : story->GetActiveQuests()) {
    if (!story->GetStoryQuest(quest->Id)) continue;
    quests += fmt::format("{}{{\"id\":{},\"state\":\"{}\"}}", quests.empty() ? "" : ",", quest->Id,
                          EnumName(quest->QuestState));
    // Every task of the story, the paid ones of accepted quests too: what a start must find again.
    for (const auto& task : quest->ActiveTaskList)
      tasks += fmt::format("{}{{\"id\":{},\"state\":\"{}\"}}", tasks.empty() ? "" : ",", task->TaskId,
                           EnumName(task->State));
  }
  // A dialog that began before the first look is the one in the window.
  std::string dialog = Watch().current;
  if (const auto window = quimbrell::DialogWindow::Instance;
      dialog.empty() && window && window->node->IsActive() && !window->IsClosing())
    dialog = window->DialogId();
  const std::string cutscene =
      cutscenes && cutscenes->IsAnyCutsceneRunning() ? cutscenes->DebugCurrentCutsceneName : std::string();
  return fmt::format(
      "{{\"episode\":{},\"stars\":{},\"quests\":[{}],\"tasks\":[{}],\"cutscene\":{},\"dialog\":{}}}",
      story->ActiveEpisodeNo, inventory ? inventory->GetValue(quimbrell::ScoreType::Star) : 0, quests, tasks,
      Quoted(cutscene), Quoted(dialog));
}

void PrintStory(Session& session, const Arguments&) {
  fmt::print("{}\n", StoryLine(session));
  std::fflush(stdout);
}

// The story and the café as they stand, for another player's script to compare with its own.
std::string StoryState(Session& session) {
  return StoryLine(session) + "\n{" + CafeAreasAndItemsJson() + "}";
}

void TellStory(Session& session, const Arguments& a) { TellWord(session, a[0], StoryState(session)); }

void ExpectStoryAs(Session& session, const Arguments& a) {
  const std::string theirs = AwaitWordText(session, a[0], a.Number(1, 60));
  const std::string mine = StoryState(session);
  if (mine != theirs)
    throw Error("the story and the café differ from \"{}\":\n{}\nwhere it told\n{}", a[0], mine, theirs);
}

[[maybe_unused]] const bool added = AddCommands({
    {"story", "prints the story in one line of JSON: episode, stars, quests, tasks, cutscene and dialog",
     PrintStory},
    {"story-tell WORD", "tells the other players the story and the café's areas and items, as they stand",
     TellStory},
    {"story-expect-as WORD [S]",
     "awaits that word and compares the story and the café's areas and items with what it told",
     ExpectStoryAs},
});

}  // namespace
}  // namespace drive
