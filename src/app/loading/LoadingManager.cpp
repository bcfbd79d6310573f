#include "app/loading/LoadingManager.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "app/loading/LoadingAnimation.h"
#include "assets/AssetBundleManager.h"
#include "core/popups/PopupManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FrameRecorder.h"
#include "engine/animation/Clip.h"
#include "engine/base/Time.h"
#include "engine/content/Bundle.h"
#include "engine/content/PackedContent.h"
#include "engine/content/Template.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/routines/FrameSlice.h"
#include "engine/storage/File.h"
#include "host/Device.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/level/LevelManager.h"

namespace quimbrell {

using engine::Promise;
using engine::Scenes;

namespace {

constexpr char queueLock[] = "Loading";
// Of each frame behind the curtain, what building the next scene's assets ahead may take. The rest is the
// curtain's drawing and the textures that the window makes ahead in what the frame leaves spare: with 8 ms of
// builds, a level's read ahead beside the making of one texture took a frame to 18.6 ms on an idle machine.
constexpr double readAheadSlice = 0.004;
constexpr int mappedFrom = 1 << 20;  // bytes
// Of what the next scene names, how many each of the curtain's frames hands on to be parsed ahead.
constexpr int parsedAheadAFrame = 8;
// Of what the next scene names, how many pieces ahead of the one that builds have their files read on the
// loading threads.
constexpr std::ptrdiff_t readAheadPieces = 32;
// How long in all the pieces wait for their reads at most, on the wall clock: a frame that waits for a read
// behind the curtain costs the player nothing that the read does not cost anyway, where one that stops for it
// does. At 8 frames, a level's curtain spent them on reads that the reader had not reached yet, a frame each,
// while the system held the files, and on a busy disk a build then waited for a read in its frame, 275 ms. A
// disk that does not answer keeps the curtain shut no longer than this; the read ahead then builds on, and a
// piece whose read is under way waits for it in its frame.
constexpr auto readsAwaited = std::chrono::seconds(5);
// How often a read is looked at while the frame waits for it: the thread asks to sleep that long, and is
// woken later, 0.2 to 1.1 ms on three busy cores.
constexpr double readWaitedInFrame = 0.0001;
// How long the read ahead waits at most for the decodes that went with the old scene to be let go, on the
// wall clock: a busy machine's may take longer.
constexpr auto lettingGoAwaited = std::chrono::milliseconds(500);
// How long the read ahead waits at most for the decoder to finish the scene's pictures, on the wall clock. On
// a busy machine the frames behind the curtain at 2520 by 1080 asked the decoder for more than it finished,
// 860 decodes queued after a minute, and the curtain never opened; past this the scene comes up, and its
// first frames decode on the spot what is not at hand yet.
constexpr auto decodesAwaited = std::chrono::seconds(5);
// The longest frame that a player does not feel, and what the read ahead leaves spare of it beyond what the
// frame before took after it: the curtain's frames of the read ahead are alike.
constexpr double frameBudget = 1 / 60.0;
constexpr double frameMargin = 0.001;
// Frames are held behind the closed curtain, undrawn, where the window has a texture larger than a sheet
// that no frame has had room for: on memory new to the process the café's frames never had room for the first
// level's background, 1448 by 1640, nor for the curtain's hint's page at full size, 1584 by 1264, which the
// hint grows to once the curtain has closed, and the frames that first drew them made them, 8.3 to 8.9 ms
// each. A frame held shows the one before for a refresh longer. As the curtain closes, and once a load's
// frames are done with what they wait for, as many as this at most are held in turn, with a frame drawn
// between each two; and of the read ahead's frames, one in `framesBetweenHeld` at most, without a piece
// built.
constexpr int heldInTurn = 3;
constexpr int framesBetweenHeld = 15;

// Every thread allocates from the one heap, set before the first thread starts: the trim after a scene switch
// gives back the free top of that heap alone, and left those of the heaps that threads made for themselves
// resident. In a window, after each level of tasks 21 and 22, the heaps then held 75 to 84 MB after the first
// and up to 118 MB after later ones; the one heap holds 60 to 66 MB throughout.
[[maybe_unused]] const bool hasOneHeap = mallopt(M_ARENA_MAX, 1) == 1;

// How long the read ahead's next piece may take, as a guess from the pieces of its kind before it: the
// longest lately, which halves with each shorter one. A piece that waits once, as a level's shared icons
// did for 69.5 ms on a busy machine, otherwise stood as the guess for all the rest, and the read ahead then
// built one piece a frame, its 513 pieces in 500 frames.
class PieceGuess {
 public:
  double Of(const std::string& kind) const {
    const auto known = longest.find(kind);
    return known == longest.end() ? 0 : known->second;
  }
  void Took(const std::string& kind, double seconds) {
    double& lately = longest[kind];
    lately = std::max(seconds, lately / 2);
  }

 private:
  std::map<std::string, double, std::less<>> longest;
};

// A level's templates and state machines are the same from one level to the next, and are kept for it: built
// again from their trees they took 12.2 to 14.3 ms of the 15.1 to 17.0 ms of each level's read ahead, on two
// loaded cores. The pictures, sounds and sprites are not, which the café would hold meanwhile.
bool IsKeptForLevels(std::string_view kind) {
  return kind == engine::TypeName<engine::Template>() || kind == engine::TypeName<engine::StateMachine>();
}

// What the frame takes from here to its end, its drawing included; none on the stepped clock.
engine::Routine TakeRestOfFrame(double* seconds) {
  const double from = engine::FrameSlice::SecondsOfFrame();
  co_await engine::EndOfFrame();
  *seconds = engine::FrameSlice::SecondsOfFrame() - from;
}

// It resolves before the scene's components start, which a routine would only learn afterwards.
Promise WhenDone(const std::shared_ptr<engine::SceneOperation>& operation) {
  const Promise done;
  operation->completed.Subscribe(engine::Owner::Forever(), [done] { done.Resolve(); });
  return done;
}

}  // namespace

void LoadingManager::Initialize() {
  // Blocks as large as a decoded picture or a texture's pixels are mapped apart, and go back to the system as
  // soon as they are freed. In the allocator's heaps they waited for the trim of the next scene switch, which
  // took 10 to 30 ms of its frame to give back what a scene's pictures had left there.
  mallopt(M_MMAP_THRESHOLD, mappedFrom);
  _signalBus->Subscribe<SceneReadySignal>(this, &LoadingManager::OpenCurtain);
  // Once the café is up, while the player is in it.
  _signalBus->Subscribe<MainSceneLoaderCompleteSignal>(this, [this](const MainSceneLoaderCompleteSignal&) {
    DecodeCurtainAhead();
    AskLevelBackgroundAhead();
  });
}

// No curtain's frame had room for the first level's background texture, 1444 by 1628, which the level's first
// frame then made, 7.0 ms of it on an idle machine; the café's frames have room. Each next café asks again,
// which takes the one that the last level's background left.
void LoadingManager::AskLevelBackgroundAhead() {
  _levelBackground = Match3::BoardManager::BackgroundOf(0);
  _levelBackgroundTexture.emplace();
  _levelBackgroundTexture->KeepUntilDrawn();
  if (_levelBackground) _levelBackgroundTexture->AskDrawnWhole(_levelBackground->texture);
}

std::vector<std::shared_ptr<const engine::Texture>> LoadingManager::DecodeCurtainAhead() {
  std::vector<std::shared_ptr<const engine::Texture>> pictures;
  if (std::exchange(_isCurtainDecoded, true)) return pictures;
  for (const auto& [kind, path] : engine::PackedContent::NamedBy("SceneTemplate", SceneNames::Loading)) {
    if (kind != engine::TypeName<engine::Texture>()) continue;
    if (auto picture = engine::Assets::Find<engine::Texture>(path)) pictures.push_back(std::move(picture));
  }
  // However long the player stays in the café first. Its first frames drew the hint's pieces' page at full
  // size, 1544 by 1336, making its texture in 5.6 to 9.0 ms.
  engine::Texture::DecodeAheadOfDrawing(pictures, true, true);
  _curtainTextures.AskAtEverySize(pictures);
  return pictures;
}

void LoadingManager::LoadMainScene() {
  // Whatever the editor handed over ends here, or the next level would be the editor's.
  if (!_loading) {
    _levelManager->editorLevelData.reset();
    _levelManager->levelTestSettings.reset();
  }
  Load(SceneNames::Main);
  host::Device::Get().KeepScreenAwake(false);
}

void LoadingManager::LoadMatch3Scene() {
  Load(SceneNames::Match3);
  host::Device::Get().KeepScreenAwake(true);
}

void LoadingManager::Load(const std::string& scene, const std::string& curtainScene) {
  if (std::exchange(_loading, true)) return;

  _loadingScene = curtainScene.empty() ? SceneNames::Loading : curtainScene;
  PreviousScene = Scenes::Active().Name();
  _openBefore = _popupManager->OpenPopups();
  engine::Run(this, ParseAhead(scene));
  // Loading goes first while the curtain covers the screen and neither scene is playing.
  LoadScene(_loadingScene)
      .Then(this, [this, scene] { return CloseCurtain(scene); })
      .Then(this,
            [this] {
              const Promise held;
              engine::Run(this, HoldFramesForRoom(held));
              return held;
            })
      .Then(this, [] { engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::High); })
      .Then(this, [this] { return LeavePreviousScene(); })
      .Then(this, [this] { return ReleasePreviousScene(); })
      .Then(this, [this, scene] { return ReadAhead(scene); })
      .Then(this, [scene] { return LoadScene(scene); })
      .Then(this, [this, scene] {
        engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::BelowNormal);
        _builtAhead.clear();
        Enter(scene);
      });
}

void LoadingManager::SetLoadingAnimation(engine::Ref<LoadingAnimation> animation) {
  _loadingAnimation = animation;
}

Promise LoadingManager::LoadScene(const std::string& name) {
  return WhenDone(Scenes::Load(name, engine::LoadMode::Additive));
}

Promise LoadingManager::UnloadScene(const std::string& name) { return WhenDone(Scenes::Unload(name)); }

// A popup shown while the switch runs is shown at once, in the scene that is going, and closes with it behind
// the curtain. One that was left open from before goes down with the scene as a mistake.
Promise LoadingManager::LeavePreviousScene() {
  const auto unload = Scenes::Unload(PreviousScene);
  unload->starting.Subscribe(this, [this] {
    for (const engine::Ref<BasePopup>& popup : std::vector(_popupManager->OpenPopups())) {
      if (popup && popup->node->GetScene().Name() == PreviousScene &&
          std::ranges::find(_openBefore, popup) == _openBefore.end())
        _popupManager->Hide(popup);
    }
    _openBefore.clear();
  });
  return WhenDone(unload);
}

// The scene that the curtain closes on is not copied behind it for later: it goes before the curtain opens.
Promise LoadingManager::CloseCurtain(const std::string& target) {
  _popupManager->AddQueueLock(queueLock);
  engine::Screen::SetGoingBeneathCover(true);
  return _loadingAnimation->PlayEnter(target);
}

// The old scene's assets go in the frame after its own destruction, once its nodes, which hold them, are
// freed: with it they took one frame 23 ms in a window.
Promise LoadingManager::ReleasePreviousScene() {
  engine::Screen::SetGoingBeneathCover(false);
  if (PreviousScene == SceneNames::Match3) _levelManager->DisposeMatch3Managers();
  _popupManager->RestoreState();
  const Promise done;
  engine::Run(this, LetGoOfPreviousScene(done));
  return done;
}

engine::Routine LoadingManager::LetGoOfPreviousScene(Promise done) {
  co_await engine::NextFrame();
  co_await engine::While(Scenes::IsFreeing);
  {
    const engine::FrameRecorder::Scope scope("let go of assets");
    _assetBundleManager->UnloadUnusedAssetBundles();
    // What the old scene alone held (its templates, texts, pictures and sounds) is read again when next
    // needed.
    engine::Assets::UnloadUnused();
  }
  done.Resolve();
}

// What the next scene names that is built from JSON, and the scene itself, is parsed on other threads as the
// curtain closes, a few a frame, so that the read ahead only builds it from the trees: the parse took most of
// each template's build in the read ahead's frames, 1.8 of ChestObstacle's 2.0 ms and 2.0 of the level
// scene's 2.8 on two cores. What is not parsed by the time it is built is parsed then, as before.
engine::Routine LoadingManager::ParseAhead(std::string scene) {
  auto named = engine::PackedContent::NamedBy("SceneTemplate", scene);
  if (named.empty()) co_return;  // not packed
  named.emplace_back("SceneTemplate", scene);
  engine::Bundle& builtIn = engine::PackedContent::MountBuiltIn();
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (i > 0 && i % parsedAheadAFrame == 0) co_await engine::NextFrame();
    builtIn.ParseAhead(named[i].first, named[i].second);
  }
}

// What the scene names is built behind the curtain, a slice of each frame, so that the frame of its load only
// puts it together. The old scene's pictures, which its assets' going let go, are freed in what a window's
// frames leave spare, or else on the decoder's thread, and their textures a few a frame: meanwhile the memory
// that goes back to the system holds up what this thread maps and first touches, and finding a level's
// background once waited 85 ms for it. The read ahead waits for that, for half a second at most. Once it is
// done, what the allocator holds free goes back to the system, in a frame of its own; before it, the new
// scene's assets take what the old one left.
Promise LoadingManager::ReadAhead(const std::string& scene) {
  const Promise done;
  engine::Run(this, BuildAhead(scene, done));
  return done;
}

engine::Routine LoadingManager::BuildAhead(std::string scene, Promise done) {
  // What the frame before took after the read ahead, to its end, the curtain's drawing most of it. At the
  // highest priority the slice reaches 8 ms into each frame, and the drawing after it took the first level's
  // first frame of it to 17.73 ms on an idle machine, every piece shorter than 0.5 ms. The read ahead leaves
  // the frame that and a little more, but never less than its own share, as a slower machine's drawing
  // would, or it would take hundreds of frames. Its first frame keeps to its share, for no frame before it
  // tells what that one leaves: the curtain's frames before it, with no decode beside their drawing, took
  // 8.3 to 8.7 ms after this routine, and the first frame's slice then reached 7.0 to 7.2 ms, after which
  // its drawing, beside the decodes of the pictures that the slice had handed on, took 10.1 to 11.3 ms.
  std::optional<double> afterReadAhead;
  co_await engine::EndOfFrame();
  co_await engine::NextFrame();  // past the frame that let go of the old scene's assets
  const auto lettingGoSince = std::chrono::steady_clock::now();
  while (engine::Texture::IsLettingGo() &&
         std::chrono::steady_clock::now() - lettingGoSince < lettingGoAwaited) {
    co_await engine::EndOfFrame();
    co_await engine::NextFrame();
  }
  const auto named = engine::PackedContent::NamedBy("SceneTemplate", scene);
  engine::FrameSlice slice(readAheadSlice);
  PieceGuess guess;
  const bool isKept = scene == SceneNames::Match3;
  std::vector<std::weak_ptr<const engine::Texture>> kept;
  std::vector<std::shared_ptr<engine::Asset>> builtForLevels;
  engine::Texture::TexturesAhead texturesAhead;
  // The level's first frame draws the background that the scene names whole, and the window makes its
  // texture meanwhile, first of all; the others get theirs at the sizes drawn before.
  if (isKept && !named.empty()) {
    slice.Run([&] {
      const engine::FrameRecorder::Scope scope("read ahead");
      if (auto background = Match3::BoardManager::BackgroundOf(0)) {
        texturesAhead.AskDrawnWhole(background->texture);
        _builtAhead.push_back(std::move(background));
      }
    });
  }
  // How far into the frame the read ahead reaches: its share, and no further than the frames before leave.
  const auto budget = [&] {
    return std::max(readAheadSlice, frameBudget - afterReadAhead.value_or(frameBudget) - frameMargin);
  };
  const auto fits = [&](double pieceSeconds) {
    if (!slice.Fits(pieceSeconds)) return false;
    return !engine::FrameSlice::IsFrameTaken() ||
           engine::FrameSlice::SecondsOfFrame() + pieceSeconds <= budget();
  };
  // A piece builds once what it reads of the packed files is read, on the loading threads, a few pieces
  // ahead: the frame waits for no disk, where a file that the system no longer held waited for it, 58 ms
  // for a level's ground. Each piece's reads are asked once, as the pieces before it build: asked again
  // with the 32 after each piece, the asking took up to 3.4 ms of a slice of 4 ms, and once 6.7 ms of one
  // that then reached 7.1 ms. What the pieces have waited for their reads so far, and since when the one
  // that waits now has; and how long a wait's sleep took lately, the longest, which halves with each
  // shorter one:
  std::chrono::steady_clock::duration waitedForReads{};
  std::optional<std::chrono::steady_clock::time_point> waitingSince;
  auto askedUpTo = named.begin();
  double sleptLately = readWaitedInFrame;
  const auto isRead = [&](auto piece) {
    const auto askedTo = piece + std::min(readAheadPieces, named.end() - piece);
    if (askedTo > askedUpTo) {
      engine::PackedContent::ReadAhead({std::max(askedUpTo, piece), askedTo});
      askedUpTo = askedTo;
    }
    const auto now = std::chrono::steady_clock::now();
    if (waitingSince) waitedForReads += now - *std::exchange(waitingSince, std::nullopt);
    if (waitedForReads >= readsAwaited || engine::PackedContent::ReadAhead({*piece})) return true;
    // What the reader has not read yet is waited for within the read ahead's part of the frame, as a piece
    // that takes that long would be: on an idle disk it comes within a millisecond, where a frame waited for
    // it took 16.7 ms of the curtain. A sleep goes on where one as long as those lately fits: taken to be a
    // tenth of a millisecond, the waits took a slice of 4 ms to 9.1 ms.
    const double guessed = guess.Of(piece->first);
    while (engine::FrameSlice::SecondsOfFrame() + guessed + sleptLately <=
           std::min(slice.Share(), budget())) {
      const double begun = engine::Time::Realtime();
      std::this_thread::sleep_for(std::chrono::duration<double>(readWaitedInFrame));
      sleptLately = std::max(engine::Time::Realtime() - begun, sleptLately / 2);
      if (engine::PackedContent::ReadAhead({*piece})) return true;
    }
    waitingSince = now;
    return false;
  };
  int framesSinceHeld = framesBetweenHeld;
  for (auto next = named.begin(); next != named.end();) {
    if (++framesSinceHeld > framesBetweenHeld && engine::Texture::IsWaitingForRoom()) {
      framesSinceHeld = 0;
      engine::Screen::HoldFrame();
      co_await engine::NextFrame();
      continue;
    }
    {
      const engine::FrameRecorder::Scope scope("read ahead");
      // Its pictures are decoded on another thread meanwhile, so that their first draw only uploads them. A
      // level's board draws its pictures at new sizes and looks as it goes, long after the first frames, so
      // their decodes are kept for as long as it is up. The café keeps its own the usual while: it stays up
      // for much longer, and most of what it names only its popups draw.
      std::vector<std::shared_ptr<const engine::Texture>> pictures;
      for (; next != named.end() && fits(guess.Of(next->first)) && isRead(next); ++next) {
        const double begun = engine::Time::Realtime();
        slice.Run([&] {
          const engine::FrameRecorder::Scope named(next->second, true);
          if (auto asset = engine::Assets::Find(next->first, next->second)) {
            if (auto picture = std::dynamic_pointer_cast<const engine::Texture>(asset))
              pictures.push_back(picture);
            if (isKept && IsKeptForLevels(next->first)) builtForLevels.push_back(asset);
            _builtAhead.push_back(std::move(asset));
          }
        });
        guess.Took(next->first, engine::Time::Realtime() - begun);
      }
      engine::Texture::DecodeAheadOfDrawing(pictures);
      // Those that were drawn before get their textures at the sizes drawn, the café's as it comes back
      // after a level too: its first frame made those of its signs and buttons, 1 to 2 ms each.
      texturesAhead.Ask(pictures);
      if (isKept) {
        engine::Texture::Keep(pictures);
        kept.insert(kept.end(), pictures.begin(), pictures.end());
      }
    }
    if (next != named.end()) {
      co_await TakeRestOfFrame(&afterReadAhead.emplace());
      co_await engine::NextFrame();
    }
  }
  if (isKept) _builtForLevels = std::move(builtForLevels);
  // What the scene that went alone kept is kept no longer.
  std::erase_if(_keptAhead, [&](const std::weak_ptr<const engine::Texture>& picture) {
    const auto held = picture.lock();
    return !held || std::ranges::any_of(kept, [&](const auto& named) { return named.lock() == held; });
  });
  engine::Texture::StopKeeping(std::exchange(_keptAhead, std::move(kept)));
  // The scene's first frames draw its pictures, which are not decoded again on the spot, nor their textures
  // made.
  const auto decodingSince = std::chrono::steady_clock::now();
  co_await engine::While([decodingSince] {
    return engine::Texture::IsDecodingAhead() &&
           std::chrono::steady_clock::now() - decodingSince < decodesAwaited;
  });
  co_await engine::While([&texturesAhead] { return texturesAhead.IsMaking(); });
  co_await HoldFramesForRoom();
  co_await engine::NextFrame();
  {
    // Which a long session would otherwise keep.
    const engine::FrameRecorder::Scope scope("give memory back");
    malloc_trim(0);
  }
  done.Resolve();
}

engine::Routine LoadingManager::HoldFramesForRoom(Promise done) {
  for (int held = 0; held < heldInTurn && engine::Texture::IsWaitingForRoom(); ++held) {
    engine::Screen::HoldFrame();
    co_await engine::NextFrame();
    co_await engine::NextFrame();
  }
  done.Resolve();
}

void LoadingManager::Enter(const std::string& scene) {
  Scenes::SetActive(scene);
  _popupManager->RemoveQueueLock(queueLock);
}

void LoadingManager::OpenCurtain() {
  if (!_loadingAnimation || !_loadingAnimation->Closed()) {
    // The first scene comes up under the preloader, so only a running switch is missing something.
    return engine::Log::Write(
        {_loading ? engine::LogType::Warning : engine::LogType::Info, "Curtain not open."});
  }

  AwaitWrites()
      .Then(this, [this] { return _loadingAnimation->PlayExit(); })
      .Then(this, [this] { return UnloadScene(_loadingScene); })
      .Then(this, [this] {
        _loading = false;
        _signalBus->Fire<LoadingSceneAnimationFinishedSignal>();
      });
}

// The curtain lifts once what was handed to the disk before, the save of the scene's change above all, is
// there: what the new scene shows, such as the level that a win has reached, must outlive a kill. The writer
// is waited for frame by frame, at once when it is done already. On the stepped clock the frame waits for
// it, as it does for the requests in flight, so that a run does not depend on the disk's speed.
Promise LoadingManager::AwaitWrites() {
  const std::uint64_t written = engine::File::WritesHandedOver();
  if (engine::Time::IsStepped()) engine::File::AwaitWritten(written);
  if (engine::File::HaveWritten(written)) return Promise::Resolved();
  const Promise done;
  engine::Run(this, AwaitWritesUpTo(written, done));
  return done;
}

engine::Routine LoadingManager::AwaitWritesUpTo(std::uint64_t count, Promise done) {
  co_await engine::Until([count] { return engine::File::HaveWritten(count); });
  done.Resolve();
}

}  // namespace quimbrell
