#include "engine/render/Device.h"

#include <SDL_image.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <thread>

#include "engine/Application.h"
#include "engine/FrameRecorder.h"
#include "engine/Loop.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Texture.h"
#include "engine/routines/FrameSlice.h"

namespace engine {
namespace {

Device* current = nullptr;
bool isShown = false;          // the current device's window, as a player's is
bool isSpareTimeUsed = false;  // by the current device's window, for what it makes ahead

// A picture decoded ahead is kept for this many frames after its first upload, for its other sizes; one that
// nobody uploads goes after the longer wait. One decoded ahead of a scene's drawing is kept, once drawn, for
// as long as the scene holds it: zooming the café out and in asks for its other sizes at any time.
constexpr int framesKeptAfterUse = 120;
constexpr int framesKeptUnused = 600;
// Sheets are this wide and high, from the start. Making a texture costs the software renderer the clearing of
// its pixels in memory that is new to the process: some 3 ms for one of this size, but 15 ms for one twice as
// wide and 45 ms or more for one four times as wide, in the frame that first puts a picture on it. A picture
// larger than this goes up on its own. Neither side is a power of two, as most pictures' of their own are
// not: the software renderer makes the code of a kind of draw apart for each, and sheets of 1024 made those
// that draw from a sheet apart from those that draw from a picture's own texture, two more of the ten that a
// first start made before its window showed.
constexpr int sheetSide = 1020;
// A scene's first frames fill many at once. A player's window, or a device once it puts the world on sheets,
// keeps this many made ahead, one a frame, for whichever scene comes next: a window's in the time that its
// paced frames leave spare. The start's frames under the title go back to back, so that one made there held
// the next back by its 2.3 to 2.6 ms, eight of them, and the title's own paced frames make them before Play.
constexpr size_t sheetsMadeAhead = 8;
// The textures of sheets that went are kept a while for the next scene's, as many as the café fills, zoomed
// in and out, for long enough to pass behind a curtain from one scene to the next.
constexpr size_t spareSheetsKept = 48;
constexpr int framesSpareSheetKept = 600;
// A texture made ahead for a picture decoded ahead, before the window shows or in a frame's spare time, at a
// size that its first upload may not ask for, goes after as long.
constexpr int framesTextureMadeAheadKept = 600;
// Those made ahead of pictures larger than a sheet that went in a window, as a scene's that the next one asks
// for again, are kept a while for the next pictures of their sizes, for long enough for the café to pass
// between two levels. Those of pictures of a sheet's size at most and more than half of one, as the café's
// pages that its popups draw whole, and those of pieces, are kept however they were made, for long enough for
// a level to pass: the café made them anew after every level, 2.7 to 3.4 ms of a frame.
constexpr long long spareTexturePixelsKept = 10 << 20;
constexpr int framesSpareTextureKept = 3600;
constexpr int framesSheetSizedSpareKept = 4 * 3600;

// Which squares of a picture, `side` pixels wide, are opaque throughout, row by row: a part of a large
// picture is then known to be opaque from a few of these, rather than from each of its pixels.
struct OpaqueSquares {
  static constexpr int side = 16;
  int columns = 0;
  std::vector<bool> isOpaque;
};

OpaqueSquares SquaresOf(const Picture& picture) {
  OpaqueSquares squares{.columns = (picture.width + OpaqueSquares::side - 1) / OpaqueSquares::side};
  const int rows = (picture.height + OpaqueSquares::side - 1) / OpaqueSquares::side;
  squares.isOpaque.assign(size_t(squares.columns) * rows, true);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y)[3] != 255)
        squares.isOpaque[size_t(y / OpaqueSquares::side) * squares.columns + x / OpaqueSquares::side] = false;
    }
  }
  return squares;
}

struct Ahead {
  std::weak_ptr<const Texture> source;
  std::shared_future<Picture> picture;  // premultiplied, at full size
  std::shared_future<Picture> halved;   // and shrunk once, by the decoder; none for one decoded on the spot
  std::shared_future<OpaqueSquares> squares;  // of the picture; none for one decoded on the spot
  int framesLeft = framesKeptUnused;
  bool isUsed = false;
  // Drawn without until it is decoded, rather than waited for: a scene's, asked for behind the curtain.
  bool isAwaited = true;
  // The sizes and looks that the decoder shrinks or greys from it for one not waited for, until uploaded.
  std::map<std::pair<int, bool>, std::shared_future<Picture>> made;
  bool isKeptForScene = false;  // drawn or not, until let go
  // Some of it is up in pieces, and the others are cut from it as they are first drawn.
  bool hasPieces = false;
  // Asked at its first draw in a window rather than ahead, and once drawn kept as one decoded on the spot.
  bool isLate = false;
};

// Touched on the main thread only; the decoder has only its queue.
std::map<const Texture*, Ahead> decodedAhead;
// In a window, the decodes that went, freed in the time that its frames leave spare once shown, the first
// first; of the first, the pages of its pictures that are still to go back to the system, a part at a time,
// once it has been looked at; what giving back a part took lately, the longest, which halves with each
// shorter one; and how many frames the next has waited for room. Main thread only.
std::deque<Ahead> decodesGoing;
std::optional<std::vector<std::span<char>>> pagesGoing;
double pagesPartSeconds = 0.0005;
int framesWaitedToFreeDecodes = 0;
// Of the pictures decoded ahead, which of their squares the decoder found opaque throughout, kept for as long
// as each picture lives: a decode goes some seconds after its last upload. Main thread only.
std::map<const Texture*, std::pair<std::weak_ptr<const Texture>, std::shared_future<OpaqueSquares>>>
    squaresKept;

// The pictures whose textures a window makes in the time that its frames leave spare, in the order asked,
// each with the size and look at which it is drawn: whole and halved where that is larger than a sheet, and
// as it went up before; or that it puts onto the sheets, as the world's pictures of its name went before.
struct TextureAsked {
  std::weak_ptr<const Texture> texture;
  int level = 0;
  bool grey = false;
  bool isDrawnBefore = false;  // at this size and look, by a picture of its name
  int ask = 0;                 // of the TexturesAhead that asked
  bool isOnSheet = false;
  int framesWithoutRoom = 0;  // of those that it waited in for its turn
  glm::ivec2 piece{0};        // the size of a piece of it with a texture of its own, or none for the whole
};
std::deque<TextureAsked> texturesAsked;
// The pictures whose textures a load asked for and went before a frame had room for them.
std::vector<std::weak_ptr<const Texture>> askedUnmade;
// Whether a load asked for the picture's texture, and none was made ahead for it: its texture, made as it is
// first drawn, is then left to the next picture of its size when it goes, as one made ahead is.
bool IsAskedUnmade(const Texture& texture) {
  return std::ranges::any_of(texturesAsked,
                             [&](const TextureAsked& asked) {
                               return !asked.isOnSheet && asked.texture.lock().get() == &texture;
                             }) ||
         std::ranges::any_of(askedUnmade, [&](const auto& asked) { return asked.lock().get() == &texture; });
}
// The TexturesAhead that hold what was made for them until it is drawn, however long that takes.
std::set<int> asksHolding;
// A scene's load waits for them behind its curtain, whose frames a busy machine may leave too little spare
// for any: after this many such frames for one of them, the load waits for it no more, and those asked after
// it go first, while it waits on for a frame that has room for it.
constexpr int framesWaitedForRoom = 15;
// For its first frames of those, a texture waits for a frame with room for what the slowest of those made
// lately of about its size and of half its size took, and after them for what those of about its size took:
// a level's page of 1544 by 1336 that waited for the first alone found no frame with that much room on two
// busy cores before the level drew it, and was made in that frame, 33.6 ms.
constexpr int framesWaitedForAmpleRoom = 5;
constexpr int mostShrinks = Picture::mostHalvings;

// The sizes and looks at which pictures of each name went up whole, as a screen's are, rather than onto the
// sheets: a scene that comes again has new pictures of the same names, and draws them as before.
std::map<std::string, std::set<std::pair<int, bool>>, std::less<>> drawnWhole;
// The same for those that went onto the sheets whole, as the world's do.
std::map<std::string, std::set<std::pair<int, bool>>, std::less<>> drawnOnSheets;
// And the sizes, with the size and look of the picture, of the pieces with textures of their own that those
// put onto the sheets in pieces had, as a café area's sprites wider or taller than a sheet.
std::map<std::string, std::set<std::tuple<int, bool, int, int>>, std::less<>> ownPiecesDrawn;
// Of those drawn whole, the sizes and looks at which a picture of the name, one drawn without until it is up
// as the café's pages are, was asked again as before and let its texture made ahead go undrawn: a scene that
// comes again asks for them no more, until a picture of the name is drawn whole so again. The skin picker
// drew the café's room pages whole, and each return of the café after it made their textures at those sizes,
// the whole of area0#1 among them, 1700 by 1532, 7.5 to 7.9 ms, which nothing drew.
std::map<std::string, std::set<std::pair<int, bool>>, std::less<>> undrawnAsBefore;
// A scene's load waits for them behind its curtain for at most this many frames from the last asked: a busy
// machine's frames may leave too little spare for them all, and the rest are made as they are first drawn.
constexpr int framesTexturesAwaited = 30;
int lastAsk = 0;
// The TexturesAhead whose frames ask for what they would put up rather than put it up, or none; and the
// last frame in which they asked for one.
int askingWhatIsDrawn = 0;
int askedByDrawingAt = 0;

void AddAsked(const std::shared_ptr<const Texture>& texture, int level, bool grey, bool isDrawnBefore,
              int ask, bool isOnSheet, glm::ivec2 piece = glm::ivec2(0)) {
  const bool isAsked = std::ranges::any_of(texturesAsked, [&](const TextureAsked& asked) {
    return asked.level == level && asked.grey == grey && asked.isOnSheet == isOnSheet &&
           asked.piece == piece && asked.texture.lock() == texture;
  });
  if (isAsked) return;
  // What is held until drawn, as the curtain's are through the café, goes after what a scene waits for: the
  // café's frames behind the fade after Play left their pictures out four frames longer behind them.
  const auto isHeld = [](const TextureAsked& asked) { return asksHolding.contains(asked.ask); };
  const auto place =
      asksHolding.contains(ask) ? texturesAsked.end() : std::ranges::find_if(texturesAsked, isHeld);
  texturesAsked.insert(place, {texture, level, grey, isDrawnBefore, ask, isOnSheet, 0, piece});
}

// One thread decodes what is asked ahead, in the order asked, those waited for first, for as long as there
// is any.
struct Decoder {
  struct Job {
    std::shared_ptr<const Texture> texture;
    std::promise<Picture> picture;
    std::promise<Picture> halved;
    std::promise<OpaqueSquares> squares;
    // Or else a picture already decoded that is shrunk and greyed into `picture`.
    std::shared_future<Picture> from;
    int shrinks = 0;
    bool grey = false;
    // Or else decodes that went, which are let go here.
    std::vector<Ahead> gone;
    // A decode asked ahead that is not waited for, as the world's many atlas pages are, which one asked
    // later that is waited for goes ahead of.
    bool givesWay = false;
  };

  // An exit that passes by the engine's shut-down, as when the display goes, still ends the thread, once
  // the decode under way is done.
  ~Decoder() {
    {
      const std::lock_guard lock(mutex);
      jobs.clear();
      isLettingGoHeld = false;
    }
    isLettingGoLifted.notify_all();
    const LoadingJob::Awaited awaited;  // for a turn that it waits for
    if (thread.joinable()) thread.join();
  }

  std::mutex mutex;
  std::deque<Job> jobs;
  bool isRunning = false;
  // Of the jobs, how many queued let decodes go, and whether the one under way decodes, shrinks or greys: a
  // scene that waits for what it asked ahead does not wait for the freeing of the one that went.
  size_t goneQueued = 0;
  bool isDecoding = false;
  // Held by a test, which looks at what waits for the letting go meanwhile.
  bool isLettingGoHeld = false;
  std::condition_variable isLettingGoLifted;
  std::thread thread;
} decoder;

// The decode halved that many times, and greyed.
Picture Made(const Picture& decoded, int shrinks, bool grey) {
  Picture made = shrinks > 0 ? decoded.Halved() : decoded;
  for (int i = 1; i < shrinks; ++i) made = made.Halved();
  if (grey) made.Desaturate();
  return made;
}

Picture Premultiplied(const Texture& texture) {
  Picture picture = texture.Pixels().IsEmpty() ? Picture::Decode(texture.Bytes()) : texture.Pixels();
  picture.Premultiply();
  return picture;
}

template <class T>
bool IsReady(const std::shared_future<T>& made) {
  return made.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Whether a picture asked ahead of drawing is still being decoded at the size asked, so that it is left out
// of this frame. One that is up already at another size is shown at this one too, decoded on the spot.
bool IsDrawnWithout(const Texture& texture, int level, bool isUp) {
  const auto ahead = decodedAhead.find(&texture);
  if (isUp || ahead == decodedAhead.end() || ahead->second.isAwaited || ahead->second.source.expired())
    return false;
  return !IsReady(level > 0 ? ahead->second.halved : ahead->second.picture);
}

void StartDecoding();
// Has the decoder's thread let go of these, after what it has to decode.
void PutOnDecoder(std::vector<Ahead> gone);

// Asks the decoder to shrink and grey the decode, once it has it, as the size and look ask.
const std::shared_future<Picture>& AskMade(Ahead& ahead, int level, bool grey) {
  const bool isHalved = level > 0 && ahead.halved.valid();
  Decoder::Job job{
      .from = isHalved ? ahead.halved : ahead.picture, .shrinks = level - int(isHalved), .grey = grey};
  const auto made = ahead.made.emplace(std::pair(level, grey), job.picture.get_future().share()).first;
  {
    const std::lock_guard lock(decoder.mutex);
    decoder.jobs.push_back(std::move(job));
  }
  StartDecoding();
  return made->second;
}

// Whether a picture that is not waited for, drawn for the first time, is still being shrunk or greyed on the
// decoder's thread from its decode: it is left out of the frame, as while it was decoded. One that is up
// already is shrunk or greyed on the spot, rather than be missing while the player zooms.
bool IsBeingMade(const Texture& texture, int level, bool grey, bool isUp) {
  const auto found = decodedAhead.find(&texture);
  if (isUp || found == decodedAhead.end() || found->second.isAwaited || found->second.source.expired())
    return false;
  Ahead& ahead = found->second;
  // One decoded late is shrunk on the spot from its halved decode, as it was when decoded on the spot: it is
  // most often small, and late already.
  if (ahead.isLate) return false;
  const bool isHalved = level > 0 && ahead.halved.valid();
  const int shrinks = level - int(isHalved);
  // The decode itself is drawn as it is; one still being decoded was left out already.
  if ((shrinks == 0 && !grey) || !IsReady(isHalved ? ahead.halved : ahead.picture)) return false;
  const auto made = ahead.made.find({level, grey});
  return !IsReady(made == ahead.made.end() ? AskMade(ahead, level, grey) : made->second);
}

// Whether a picture that is up already at another size or look is made for this one on the decoder's thread,
// while what is up is drawn meanwhile: decoded again if its decode has gone, and shrunk or greyed as this
// size and look ask. A decode at hand is shrunk or greyed on the spot only for a look that is not up yet,
// which shows at once.
bool IsMadeMeanwhile(const Texture& texture, int level, bool grey, bool isLookUp) {
  auto found = decodedAhead.find(&texture);
  if (found != decodedAhead.end() && found->second.source.expired()) {
    decodedAhead.erase(found);
    found = decodedAhead.end();
  }
  if (found == decodedAhead.end()) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);  // on this thread first, as for any decode asked ahead
    Decoder::Job job{.texture = texture.shared_from_this()};
    found = decodedAhead
                .emplace(&texture, Ahead{.source = job.texture,
                                         .picture = job.picture.get_future().share(),
                                         .halved = job.halved.get_future().share(),
                                         .squares = job.squares.get_future().share()})
                .first;
    {
      const std::lock_guard lock(decoder.mutex);
      decoder.jobs.push_back(std::move(job));
    }
    StartDecoding();
  }
  Ahead& ahead = found->second;
  if (const auto made = ahead.made.find({level, grey}); made != ahead.made.end()) {
    if (IsReady(made->second)) return false;
    FrameRecorder::Note("a picture drawn at another size while being shrunk or greyed");
    return true;
  }
  const bool isHalved = level > 0 && ahead.halved.valid();
  const bool isWorked = level > int(isHalved) || grey;
  const bool isAtHand = IsReady(isHalved ? ahead.halved : ahead.picture);
  if (isAtHand && (!isWorked || !isLookUp)) return false;
  // Only from a decode at hand: one still in the queue may yet be taken from it, for a device that decodes it
  // on the spot, and leave nothing for the shrink to wait for. A later frame asks once it is decoded.
  if (isWorked && isAtHand) AskMade(ahead, level, grey);
  FrameRecorder::Note(isAtHand ? "a picture drawn at another size while being shrunk or greyed"
                               : "a picture drawn at another size while being decoded");
  return true;
}

// The decoder's decode at hand of another copy of the same picture, its name and bytes the same, or null: the
// café's renderers draw the pages that the built-in content holds and its visuals those of the areas'
// bundles, which hold copies of the same pages. One decode serves both: the café that came back after a level
// decoded a nice page of area 4 again for its visuals, and left them out meanwhile. One decoded on the spot
// has no halved copy, which the sheets ahead take from.
const Ahead* CopyDecoded(const Texture& texture) {
  // Pictures made from pixels have no bytes to tell them apart, and come from no content.
  if (!texture.Pixels().IsEmpty()) return nullptr;
  for (const auto& [other, ahead] : decodedAhead) {
    if (other == &texture || !ahead.halved.valid() || !IsReady(ahead.halved)) continue;
    const std::shared_ptr<const Texture> source = ahead.source.lock();
    if (source && source->name == texture.name && source->Bytes() == texture.Bytes()) return &ahead;
  }
  return nullptr;
}

// Has the picture share the decode of another copy of it, if one is at hand, kept as that size of it asks.
const Ahead* ShareDecode(const Texture& texture, Ahead kept) {
  const Ahead* copy = CopyDecoded(texture);
  if (!copy) return nullptr;
  kept.source = texture.weak_from_this();
  kept.picture = copy->picture;
  kept.halved = copy->halved;
  kept.squares = copy->squares;
  return &(decodedAhead[&texture] = std::move(kept));
}

// Whether nothing was asked for the picture ahead, nor decoded for it on the spot, that is still kept.
bool IsNeverAsked(const Texture& texture) {
  const auto ahead = decodedAhead.find(&texture);
  return ahead == decodedAhead.end() || ahead->second.source.expired();
}

// Has the decoder take the picture next, before all that was asked ahead of it, and draws it once decoded.
void DecodeLate(const Texture& texture) {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);  // on this thread first, as for any decode asked ahead
  Decoder::Job job{.texture = texture.shared_from_this()};
  decodedAhead[&texture] = {.source = job.texture,
                            .picture = job.picture.get_future().share(),
                            .halved = job.halved.get_future().share(),
                            .squares = job.squares.get_future().share(),
                            .isAwaited = false,
                            .isLate = true};
  {
    const std::lock_guard lock(decoder.mutex);
    decoder.jobs.push_front(std::move(job));
  }
  StartDecoding();
}

// The picture at that size and look, if its decode, or what the decoder made from it, is at hand.
const Picture* PictureAtHand(const Texture& texture, int level, bool grey) {
  const auto found = decodedAhead.find(&texture);
  if (found == decodedAhead.end() || found->second.source.expired()) return nullptr;
  const Ahead& ahead = found->second;
  const bool isHalved = level > 0 && ahead.halved.valid();
  const std::shared_future<Picture>& decoded = isHalved ? ahead.halved : ahead.picture;
  if (!IsReady(decoded)) return nullptr;
  if (level == int(isHalved) && !grey) return &decoded.get();
  const auto made = ahead.made.find({level, grey});
  return made != ahead.made.end() && IsReady(made->second) ? &made->second.get() : nullptr;
}

void AskMadeAhead(const Texture& texture, int level, bool grey);

// Asks for the textures of the pieces with textures of their own that pictures of its name had.
void AskOwnPieces(const std::shared_ptr<const Texture>& texture, int ask) {
  const auto own = ownPiecesDrawn.find(texture->name);
  if (own == ownPiecesDrawn.end()) return;
  for (const auto& [level, grey, width, height] : own->second)
    AddAsked(texture, level, grey, true, ask, false, {width, height});
}

// Asks for the picture's texture at that size and look, as a frame that asks for what it draws does, and has
// the decoder shrink or grey its decode for it, if it is to be: the frame that puts it up then only copies
// it. One that goes onto the sheets in pieces is only made at that size, for the frame that puts its pieces
// on.
void AskAsDrawn(const Texture& texture, int level, bool grey, bool isOnSheet, bool isInPieces) {
  askedByDrawingAt = Time::FrameCount();
  if (!isInPieces) AddAsked(texture.shared_from_this(), level, grey, true, askingWhatIsDrawn, isOnSheet);
  AskMadeAhead(texture, level, grey);
}

// The pictures larger than a sheet that a window draws from another of their sizes while the frames' spare
// time makes their texture at the size drawn, nothing having made it ahead, each with the frames drawn so;
// for at most this many, after which a frame makes it as before. Counted as drawn, not from the first: the
// curtain's page of pieces, drawn whole in frames 398 to 406 as its hint grew and again in frame 444, and a
// level's page of blocks, in frames 3041 to 3043 and again in frame 3098, were made in that later frame.
struct StandingIn {
  std::weak_ptr<const Texture> picture;
  int frames = 0;
  int lastFrame = -1;
};
std::map<std::tuple<const Texture*, int, bool>, StandingIn> standingIn;
constexpr int framesStoodInAtMost = 30;
// What they ask for, only for as long as a frame draws them so: made later, in a level's last frames, it
// was of no use, and took one of them 17.2 ms on a loaded machine.
constexpr int standInAsk = 0;

// Whether the frame asks no more for the picture's texture at that size and look as a stand-in's.
bool IsStandInAskOver(const TextureAsked& asked) {
  if (asked.ask != standInAsk) return false;
  const std::shared_ptr<const Texture> texture = asked.texture.lock();
  const auto stood = texture ? standingIn.find({texture.get(), asked.level, asked.grey}) : standingIn.end();
  return stood == standingIn.end() || stood->second.lastFrame != Time::FrameCount() ||
         stood->second.frames > framesStoodInAtMost;
}

// Whether the picture at that size and look is still drawn from another of its sizes, asked for ahead as it
// is first drawn there.
bool IsStoodIn(const Texture& texture, int level, bool grey) {
  std::erase_if(standingIn, [](const auto& stood) { return stood.second.picture.expired(); });
  StandingIn& stood = standingIn[{&texture, level, grey}];
  if (stood.picture.expired()) stood = {.picture = texture.weak_from_this()};
  if (std::exchange(stood.lastFrame, Time::FrameCount()) != Time::FrameCount()) ++stood.frames;
  if (stood.frames > framesStoodInAtMost) return false;
  AddAsked(texture.shared_from_this(), level, grey, true, standInAsk, false);
  return true;
}

// Has the decoder shrink or grey the picture's decode for that size and look, if it is to be and the decode
// is at hand: the frame that puts it up then only copies it.
void AskMadeAhead(const Texture& texture, int level, bool grey) {
  const auto found = decodedAhead.find(&texture);
  if (found == decodedAhead.end() || found->second.source.expired() || PictureAtHand(texture, level, grey))
    return;
  Ahead& ahead = found->second;
  const bool isHalved = level > 0 && ahead.halved.valid();
  if (IsReady(isHalved ? ahead.halved : ahead.picture) && !ahead.made.contains({level, grey}))
    AskMade(ahead, level, grey);
}

// Whether the decoder is still shrinking or greying the picture for that size and look.
bool IsBeingMadeAhead(const Texture& texture, int level, bool grey) {
  const auto found = decodedAhead.find(&texture);
  if (found == decodedAhead.end() || found->second.source.expired()) return false;
  const auto made = found->second.made.find({level, grey});
  return made != found->second.made.end() && !IsReady(made->second);
}

// Whether the picture's decoding had not begun: it is then taken from the queue.
bool TakeFromQueue(const Texture& texture) {
  const std::lock_guard lock(decoder.mutex);
  const auto job =
      std::ranges::find_if(decoder.jobs, [&](const auto& job) { return job.texture.get() == &texture; });
  if (job == decoder.jobs.end()) return false;
  decoder.jobs.erase(job);
  return true;
}

// Waits for the picture if it is being decoded now. Null if it was not decoded ahead, or if its decoding has
// not begun: it is decoded on the spot then, rather than after all that was asked before it.
const Ahead* DecodedAhead(const Texture& texture) {
  const auto ahead = decodedAhead.find(&texture);
  if (ahead == decodedAhead.end()) return nullptr;
  // A texture that went may have left its address to this one.
  if (ahead->second.source.expired() || (!IsReady(ahead->second.picture) && TakeFromQueue(texture))) {
    decodedAhead.erase(ahead);
    return nullptr;
  }
  if (!std::exchange(ahead->second.isUsed, true) && !ahead->second.isKeptForScene)
    ahead->second.framesLeft = framesKeptAfterUse;
  if (!IsReady(ahead->second.picture)) {
    const FrameRecorder::Scope scope("wait for a decode");
    const FrameRecorder::Scope named(texture.name, true);
    ahead->second.picture.wait();
  }
  return &ahead->second;
}

void Decode() {
  while (true) {
    // Its turn among the loading jobs comes before it takes a job, so that a picture that a frame needs
    // meanwhile is still in the queue, to be decoded on the spot.
    std::optional<LoadingJob> turn;
    turn.emplace();
    Decoder::Job job;
    {
      const std::lock_guard lock(decoder.mutex);
      if (decoder.jobs.empty()) {
        decoder.isRunning = false;
        decoder.isDecoding = false;
        break;
      }
      job = std::move(decoder.jobs.front());
      decoder.jobs.pop_front();
      decoder.goneQueued -= !job.gone.empty();
      decoder.isDecoding = job.gone.empty();
    }
    if (!job.gone.empty()) {
      turn.reset();  // while a test holds it
      {
        std::unique_lock lock(decoder.mutex);
        decoder.isLettingGoLifted.wait(lock, [] { return !decoder.isLettingGoHeld; });
      }
      turn.emplace();  // for the freeing, as the job goes
      continue;
    }
    if (job.from.valid()) {
      job.picture.set_value(Made(job.from.get(), job.shrinks, job.grey));
      continue;
    }
    // Most of a screen's pictures are drawn at least once shrunk, which the main thread need not wait for.
    Picture picture = Premultiplied(*job.texture);
    // Let go before the decode is out: the main thread may drop the picture as soon as it has drawn it, and
    // one that went leaves its texture to the next of its size only once nothing else holds it.
    job.texture.reset();
    Picture halved = picture.Halved();
    job.squares.set_value(SquaresOf(picture));
    job.picture.set_value(std::move(picture));
    job.halved.set_value(std::move(halved));
  }
  SDL_TLSCleanup();  // the error text that a failed decode left for this thread
}

void ForgetDecodedAhead() {
  {
    const std::lock_guard lock(decoder.mutex);
    decoder.jobs.clear();
    decoder.goneQueued = 0;
    decoder.isLettingGoHeld = false;
  }
  decoder.isLettingGoLifted.notify_all();
  if (decoder.thread.joinable()) {
    const LoadingJob::Awaited awaited;  // for a turn that it waits for
    decoder.thread.join();
  }
  decodedAhead.clear();
  decodesGoing.clear();
  pagesGoing.reset();
  // What a run drew and asked, by name, is the run's: the next, as a test's in the same process, draws its
  // own pictures of those names, and would otherwise have them made ahead at the sizes and looks of the last.
  drawnWhole.clear();
  drawnOnSheets.clear();
  ownPiecesDrawn.clear();
  undrawnAsBefore.clear();
  texturesAsked.clear();
  askedUnmade.clear();
  standingIn.clear();
}

[[maybe_unused]] const bool forgetsAtShutdown = [] {
  Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), ForgetDecodedAhead);
  return true;
}();

[[noreturn]] void Fail(std::string_view what) { throw Error("Cannot {}: {}", what, SDL_GetError()); }

// What a kind of draw samples: nothing; a sheet, the glyphs' atlas or a picture of its own size, whose sides
// are not powers of two (those of the first two are made so); or one of the screen's size: a layer, the
// frames' copy, or a large picture's copy.
enum class Sampled : uint8_t { Nothing, OwnSize, ScreenSize };
// A row of the table of the kinds that the painter draws.
struct KindRow {
  bool isIntoWindow = true;  // or into a picture
  Device::DrawKind::Call call;
  std::optional<Device::Blend> blend;  // none: unblended
  Sampled texture = Sampled::Nothing;
  SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
};

bool Samples(const Device::DrawKind& kind) { return kind.texture != Device::DrawKind::Sides::None; }

Device::DrawKind::Sides SidesOf(glm::ivec2 size) {
  using enum Device::DrawKind::Sides;
  const bool isWide = std::has_single_bit(unsigned(size.x)), isHigh = std::has_single_bit(unsigned(size.y));
  return isWide && isHigh ? PowersOfTwo : isWide ? WidthPowerOfTwo : isHigh ? HeightPowerOfTwo : Neither;
}

// Draws kinds of draw, each small and at once, into a small picture or the window, from a texture of a few
// pixels whose sides are powers of two or not as the kind's are: the present waits for what was drawn, and
// the eight copies of a whole screen that an earlier warm-up drew took 30 ms of it. Each is handed to the
// renderer as it is drawn, so that its code is made by then, and with its own sampling: the renderer changes
// a texture's sampling at once, also for the draws that it holds queued, and a warm-up that drew the same
// texture linearly and then nearest in one batch made the code of only the second, leaving the first to the
// frames (frames 1 to 3 of a first start made 150 ms of code so).
class KindDrawer {
 public:
  explicit KindDrawer(SDL_Renderer* renderer) : renderer(renderer) {}

  bool IsReady() const { return bool(target); }

  void Draw(const Device::DrawKind& kind) {
    const double begun = ThreadSeconds();
    constexpr SDL_Color white{255, 255, 255, 255};
    constexpr SDL_Vertex quad[] = {
        {{0, 0}, white, {0, 0}}, {{8, 0}, white, {1, 0}}, {{8, 8}, white, {1, 1}}, {{0, 8}, white, {0, 1}}};
    constexpr int indices[] = {0, 1, 2, 0, 2, 3};
    constexpr SDL_Rect square{0, 0, 8, 8};
    SDL_SetRenderTarget(renderer, kind.isIntoWindow ? nullptr : target.get());
    SDL_Texture* const texture = TextureOf(kind.texture);
    if (texture) {
      SDL_SetTextureBlendMode(texture, kind.blend);
      SDL_SetTextureScaleMode(texture, kind.scaleMode);
    } else {
      SDL_SetRenderDrawBlendMode(renderer, kind.blend);
    }
    switch (kind.call) {
      case Device::DrawKind::Call::Geometry:
        SDL_RenderGeometry(renderer, texture, quad, 4, indices, 6);
        break;
      case Device::DrawKind::Call::Copy:
        SDL_RenderCopy(renderer, texture, nullptr, &square);
        break;
      case Device::DrawKind::Call::Fill:
        SDL_RenderFillRect(renderer, &square);
        break;
    }
    SDL_RenderFlush(renderer);
    if (!Samples(kind)) return;
    if (hasMadeCode) drawnAfterCode.push_back(kind);
    hasMadeCode |= ThreadSeconds() - begun > madeCodeSeconds;
  }

  // Whether it has made the code of a kind that samples a texture, rather than read it from the disk: reading
  // took the thread 1 ms of processor time at most, 4 to 7 in a renderer's first draw (12 beside load), and
  // making it 11 to 50 on an idle machine, 18 to 100 beside load. Once a renderer has made one, it keeps and
  // looks for the code of the next under other keys than one that has made none, as a later process's
  // renderer that finds all that it draws on the disk is. A making taken for a reading leaves the next kinds
  // without their code under the keys that a later start looks for, which it then makes in its frames; a
  // reading taken for a making costs only another renderer: so the line lies low.
  bool HasMadeCode() const { return hasMadeCode; }
  // Those that sample a texture that it drew once it had.
  const std::deque<Device::DrawKind>& DrawnAfterCode() const { return drawnAfterCode; }

 private:
  SDL_Texture* TextureOf(Device::DrawKind::Sides sides) {
    using enum Device::DrawKind::Sides;
    if (sides == None) return nullptr;
    NativeTexture& texture = textures.try_emplace(sides, nullptr, SDL_DestroyTexture).first->second;
    if (texture) return texture.get();
    const glm::ivec2 size(sides == PowersOfTwo || sides == WidthPowerOfTwo ? 2 : 3,
                          sides == PowersOfTwo || sides == HeightPowerOfTwo ? 2 : 3);
    texture.reset(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y));
    const std::array<Picture::Pixel, 9> pixels{};
    if (texture)
      SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), size.x * int(sizeof(Picture::Pixel)));
    return texture.get();
  }

  static constexpr double madeCodeSeconds = 0.008;

  static double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
  }

  SDL_Renderer* renderer;
  NativeTexture target{SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 8, 8),
                       SDL_DestroyTexture};
  std::map<Device::DrawKind::Sides, NativeTexture> textures;
  bool hasMadeCode = false;
  std::deque<Device::DrawKind> drawnAfterCode;
};

using Renderer = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

Renderer MakeRenderer(SDL_Window* window) {
  return {SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE),
          SDL_DestroyRenderer};
}

// Draws each of those kinds where a renderer that has made the code of no kind that samples a texture finds
// it, so that a later process's renderer that reads all that it draws finds it there too: on a renderer of
// their own on that window, and on another once that one has made code.
void DrawEachAsFirst(SDL_Window* window, std::deque<Device::DrawKind> kinds,
                     const std::atomic<bool>& isStopped) {
  while (!kinds.empty() && !isStopped) {
    const Renderer renderer = MakeRenderer(window);
    if (!renderer) return;
    KindDrawer drawer(renderer.get());
    if (!drawer.IsReady()) return;
    while (!kinds.empty() && !isStopped && !drawer.HasMadeCode()) {
      drawer.Draw(kinds.front());
      kinds.pop_front();
    }
  }
}

// The cores that the system lets this process run on.
int CoresAllowed() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  return sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
}

// While it lives, the threads that this one makes, those of the software renderer that its first context
// starts among them and the thread for the kinds of draw, are of the batch class, which never takes a core
// from another thread as it wakes. The renderer's last thread, woken by the main thread to draw the frame,
// took the main thread's own core, which then stood ready for up to a tick of the scheduler (4 to 6 ms)
// while the renderer's threads held the others. They share the cores as before; the main thread keeps its
// class and its niceness.
class ThreadsMadeBatched {
 public:
  ThreadsMadeBatched() : isBatched(sched_getscheduler(0) == SCHED_OTHER && Set(SCHED_BATCH)) {}
  ThreadsMadeBatched(const ThreadsMadeBatched&) = delete;
  ThreadsMadeBatched& operator=(const ThreadsMadeBatched&) = delete;
  ~ThreadsMadeBatched() {
    if (isBatched) Set(SCHED_OTHER);
  }

 private:
  static bool Set(int policy) {
    const sched_param none{};
    return sched_setscheduler(0, policy, &none) == 0;
  }

  bool isBatched;
};

// Whether the environment has the software renderer keep no code on the disk, as its own switch reads it.
bool IsCodeKeptOffTheDisk() {
  const char* const said = std::getenv("MESA_SHADER_CACHE_DISABLE");
  if (!said) return false;
  std::string value(said);
  std::ranges::transform(value, value.begin(), [](unsigned char letter) { return std::tolower(letter); });
  return value != "0" && value != "n" && value != "no" && value != "f" && value != "false";
}

}  // namespace

// The software renderer keeps the code that it makes for a kind of draw on the disk, where another renderer
// of the process then finds it, in a few milliseconds where making it takes tens; in memory one renderer
// passes nothing to another. So a renderer of their own, on a window that nobody sees and a thread of its
// own, makes the code of the whole table while the window's renderer draws the kinds that the frames up to
// Play draw. The key under which the renderer keeps the code of a kind that samples a texture depends on
// whether its renderer has made such code before: one that has keeps and looks for the next under other keys
// than one that has made none: over an emptied cache, of the kinds that one renderer made one after another,
// a new renderer that drew one of the later first made it again (29 to 40 ms), and one that had made another
// first read them (0.3 to 0.4 ms). Nor is a copy's code made along with that of the same kind's geometry
// where that was read (33 ms for the copy after it, where it was made, none). So the window's renderer makes
// those up to Play that sample nothing and the first two that sample; the thread makes the others from the
// last, the last that samples first, and then the rest of the table in its order. The window's renderer draws
// the thread's first from the disk before it makes any that samples, its others before it shows, and the rest
// in the frames after, each once the thread has made it: both have then made code of a kind that samples.
// Where each took whichever the other had not, from either end, the window's renderer made two that sample
// first and then the thread's first again, 47 to 52 ms over an emptied cache, and now and then a copy or a
// plain quad that the thread had made. More threads, each making some of the kinds, had the window show later
// (0.49 to 0.55 s from the process's start, where one had it show at 0.39 to 0.42 s), and so did a window's
// renderer that only read the thread's kinds in its order (0.51 s: the thread makes them one after another).
// The thread then draws the window's that sample too, and, where it has made one, those that it drew after
// it each on a renderer that has made none, so that the renderers of the starts after, which make none, find
// them all: without, each later start made the code of one more again, the window's renderer in a frame of
// 25 to 43 ms, until every kind had been one renderer's first.
class Device::KindsAhead {
 public:
  // Null when no renderer can be made for them.
  static std::unique_ptr<KindsAhead> Start(std::vector<DrawKind> kinds, size_t firstKinds) {
    auto ahead = std::unique_ptr<KindsAhead>(new KindsAhead(std::move(kinds), firstKinds));
    if (!ahead->window) return nullptr;
    try {
      ahead->worker = std::thread([ahead = ahead.get()] { ahead->DrawAll(); });
    } catch (const std::system_error&) {
      return nullptr;
    }
    return ahead;
  }
  KindsAhead(const KindsAhead&) = delete;
  KindsAhead& operator=(const KindsAhead&) = delete;
  // Once the kind under way is drawn, and the thread's renderer gone.
  ~KindsAhead() {
    {
      const std::lock_guard lock(mutex);
      isStopped = true;
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
  }

  // The window's renderer is made, and the thread may make its own: two renderers made at once set up their
  // contexts from the one set of the platform's settings, and a window's, made beside the thread's, once
  // could not draw into a picture.
  void NoteWindowRendererMade() {
    {
      const std::lock_guard lock(mutex);
      isWindowRendererMade = true;
    }
    changed.notify_all();
  }

  // The frames are paced again, the start's steps done, and the thread may make those beyond Play: made
  // while the start's frames came back to back, they had the café ready beneath the title later (medians of
  // two sets of first starts over emptied caches, from the first scene to the main scene: 0.23 and 0.33 s,
  // where 0.19 and 0.23 s without them). The café draws the first of them a third of a second after Play is
  // tapped.
  void NoteFramesPaced() {
    if (isRestLetGo) return;
    {
      const std::lock_guard lock(mutex);
      isRestLetGo = true;
    }
    changed.notify_all();
  }

  const std::vector<DrawKind>& Kinds() const { return kinds; }
  // Whether the window's renderer makes it, of those up to Play; the thread makes the rest.
  bool IsMadeByWindow(size_t place) const { return isMadeByWindow[place]; }
  // Of the thread's, the kind that samples a texture that it makes first; none where none does.
  std::optional<size_t> SampledFirst() const { return sampledFirst; }
  // Whether the thread has stopped, or drawn all that it draws.
  bool IsDone() {
    const std::lock_guard lock(mutex);
    return isDone;
  }
  // Whether the thread made it, long enough ago for its code to be on the disk: the renderer writes it there
  // from a thread of its own.
  bool IsOnDisk(size_t place) const {
    return states[place] == State::Made && std::chrono::steady_clock::now() - madeAt[place].load() >
                                               std::chrono::milliseconds(writeMilliseconds);
  }
  // Which of them to draw next, once its code is on the disk: the one that the thread made first, waited for
  // until the thread has made one; or the first, once it has stopped without.
  size_t AwaitFirstOnDisk(std::span<const size_t> places) {
    std::unique_lock lock(mutex);
    const auto firstMade = [&] {
      std::optional<size_t> first;
      for (size_t at = 0; at < places.size(); ++at) {
        if (states[places[at]] == State::Made &&
            (!first || madeAt[places[at]].load() < madeAt[places[*first]].load()))
          first = at;
      }
      return first;
    };
    std::optional<size_t> next;
    changed.wait(lock, [&] {
      next = firstMade();
      return next || isDone;
    });
    lock.unlock();
    if (!next) return 0;
    std::this_thread::sleep_until(madeAt[places[*next]].load() +
                                  std::chrono::milliseconds(writeMilliseconds));
    return *next;
  }

 private:
  enum class State : uint8_t { Waiting, TakenByThread, Made };
  static constexpr int writeMilliseconds = 5;
  // Of the thread's for those beyond Play, from when it comes to them, where the frames stay back to back.
  static constexpr int restWaitSecondsAtMost = 3;
  // Of those up to Play that sample a texture, how many the window's renderer makes, from the first.
  static constexpr size_t samplingMadeByWindow = 2;

  static std::vector<bool> MadeByWindow(const std::vector<DrawKind>& kinds, size_t firstKinds) {
    std::vector<bool> made(kinds.size());
    size_t sampling = 0;
    for (size_t place = 0; place < firstKinds; ++place) {
      made[place] = !Samples(kinds[place]) || sampling++ < samplingMadeByWindow;
    }
    return made;
  }

  static std::optional<size_t> LastOfThreadSampling(const std::vector<DrawKind>& kinds,
                                                    const std::vector<bool>& madeByWindow,
                                                    size_t firstKinds) {
    for (size_t place = firstKinds; place-- > 0;) {
      if (!madeByWindow[place] && Samples(kinds[place])) return place;
    }
    return std::nullopt;
  }

  KindsAhead(std::vector<DrawKind> kinds, size_t firstKinds)
      : kinds(std::move(kinds)),
        firstKinds(firstKinds),
        isMadeByWindow(MadeByWindow(this->kinds, firstKinds)),
        sampledFirst(LastOfThreadSampling(this->kinds, isMadeByWindow, firstKinds)),
        states(this->kinds.size()),
        madeAt(this->kinds.size()) {
    window.reset(SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
  }

  void DrawAll() {
    std::vector<size_t> order;
    if (sampledFirst) order.push_back(*sampledFirst);
    for (size_t place = firstKinds; place-- > 0;) {
      if (!isMadeByWindow[place] && place != sampledFirst) order.push_back(place);
    }
    for (size_t place = firstKinds; place < kinds.size(); ++place) order.push_back(place);
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return isWindowRendererMade || isStopped; });
    }
    std::deque<DrawKind> asFirst;
    if (!isStopped) {
      const Renderer renderer = MakeRenderer(window.get());
      if (renderer) {
        KindDrawer drawer(renderer.get());
        for (const size_t place : order) {
          if (!drawer.IsReady() || isStopped) break;
          State waiting = State::Waiting;
          if (!states[place].compare_exchange_strong(waiting, State::TakenByThread)) continue;
          if (place >= firstKinds) {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, std::chrono::seconds(restWaitSecondsAtMost),
                             [&] { return isRestLetGo || isStopped; });
          }
          if (isStopped) break;
          drawer.Draw(kinds[place]);
          madeAt[place] = std::chrono::steady_clock::now();
          {
            const std::lock_guard lock(mutex);
            states[place] = State::Made;
          }
          changed.notify_all();
        }
        // The window's own that sample, so that those which the thread draws as its renderer's first find
        // theirs too.
        if (!isStopped && drawer.IsReady()) {
          asFirst = drawer.DrawnAfterCode();
          for (size_t place = 0; place < firstKinds; ++place) {
            if (!isMadeByWindow[place] || !Samples(kinds[place])) continue;
            if (drawer.HasMadeCode()) {
              asFirst.push_back(kinds[place]);
            } else {
              drawer.Draw(kinds[place]);
            }
          }
        }
      }
    }
    DrawEachAsFirst(window.get(), std::move(asFirst), isStopped);
    {
      const std::lock_guard lock(mutex);
      isDone = true;
    }
    changed.notify_all();
    // What the platform keeps for a thread of its own goes as that thread ends; this one is not its own.
    SDL_TLSCleanup();
  }

  const std::vector<DrawKind> kinds;
  const size_t firstKinds;
  const std::vector<bool> isMadeByWindow;
  const std::optional<size_t> sampledFirst;
  std::vector<std::atomic<State>> states;
  std::vector<std::atomic<std::chrono::steady_clock::time_point>> madeAt;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
  std::mutex mutex;
  std::condition_variable changed;
  bool isDone = false;
  bool isWindowRendererMade = false;
  std::atomic<bool> isRestLetGo = false;
  std::atomic<bool> isStopped = false;
  std::thread worker;
};

Device::Video::Video() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("open the display");
}

Device::Video::~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

Device::Device(const std::string& title, glm::ivec2 size, uint32_t windowFlags) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // Drawing is flat. With a depth buffer the software renderer clears and carries it through every frame, and
  // draws in full what an opaque triangle then covers.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  const bool isHidden = windowFlags & SDL_WINDOW_HIDDEN;
  std::optional<ThreadsMadeBatched> batched(std::in_place);
  window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                windowFlags | SDL_WINDOW_HIDDEN));
  if (!window) Fail("open a window");
  // On one core it would only take turns with the window's renderer; without the disk's code, the window's
  // renderer would make all again.
  if (!isHidden && CoresAllowed() > 1 && !IsCodeKeptOffTheDisk()) {
    glm::ivec2 pixels;
    SDL_GetWindowSizeInPixels(window.get(), &pixels.x, &pixels.y);
    kindsAhead = KindsAhead::Start(KindsDrawn(pixels), KindsDrawnBeforePlay(pixels));
  }
  // Without the display's refresh: the window paces its frames to the game's frame rate itself, which a wait
  // for the refresh in every present would only fight with, and a frame's time is then all its own work.
  renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
  batched.reset();
  if (kindsAhead) kindsAhead->NoteWindowRendererMade();
  if (!renderer) Fail("start OpenGL (without a graphics card, Mesa's libgl1-mesa-dri provides it)");
  if (!isHidden) {
    MakeTexturesAhead();
    DrawEachKindOnce();
    SDL_ShowWindow(window.get());
  }
  SDL_SetRenderDrawBlendMode(renderer.get(), BlendMode(Blend::Over));  // for quads of plain colour
  glyphs.emplace(renderer.get());
  current = this;
  isShown = !isHidden;
}

namespace {

// The kinds that the painter draws, in the order that the game's frames first draw them: those up to the
// title's Play first, as the test of a first start finds them, then those of the café and its popups, of the
// curtain and a level. Into the window and into a picture of the screen's size, as the frames' copy and the
// layers of masking are: each quad as plain colour or from a texture, blended or opaque, sampled nearest
// where its texels land on pixels, as a screen of 1080 pixels high has them; the copy and a layer drawn
// whole, texel for pixel; and only into a picture, the mask onto what it masks, and the clearing of the copy
// where it is mended and of a layer where it is read.
using enum Device::DrawKind::Call;
using enum Device::Blend;
using enum Sampled;
constexpr SDL_ScaleMode linear = SDL_ScaleModeLinear;
constexpr bool window = true, picture = false;
constexpr KindRow kindRows[] = {
    {window, Geometry, {}},
    {window, Geometry, Over, OwnSize, linear},
    {window, Geometry, Over, OwnSize},
    {window, Geometry, {}, OwnSize, linear},
    {picture, Geometry, {}, OwnSize, linear},
    {window, Copy, {}, ScreenSize},
    {window, Geometry, {}, ScreenSize},
    {window, Geometry, Over},
    // Beyond Play.
    {picture, Geometry, Over, OwnSize, linear},
    {picture, Fill, {}},
    {picture, Geometry, Over},
    {picture, Geometry, Over, OwnSize},
    {picture, Geometry, {}, ScreenSize},
    {picture, Geometry, {}},
    {picture, Copy, KeepOutside, ScreenSize},
    {window, Copy, Over, ScreenSize},
    {picture, Copy, Over, ScreenSize},
    {picture, Copy, KeepInside, ScreenSize},
    {picture, Geometry, {}, OwnSize},
    {picture, Geometry, Over, ScreenSize},
    {picture, Copy, {}, ScreenSize},
    {window, Geometry, {}, OwnSize},
    {window, Geometry, Over, ScreenSize},
};
constexpr size_t kindRowsBeforePlay = 8;

// The kinds of the first rows of the table on a screen of that size, in pixels, each once.
std::vector<Device::DrawKind> KindsOfRows(glm::ivec2 screen, size_t rows) {
  const auto sides = [&](Sampled texture) {
    switch (texture) {
      case Nothing:
        return Device::DrawKind::Sides::None;
      case OwnSize:
        return Device::DrawKind::Sides::Neither;
      case ScreenSize:
        return SidesOf(screen);
    }
    return Device::DrawKind::Sides::None;
  };
  std::vector<Device::DrawKind> kinds;
  for (const KindRow& row : std::span(kindRows).first(rows)) {
    const Device::DrawKind kind{.call = row.call,
                                .isIntoWindow = row.isIntoWindow,
                                .blend = row.blend ? Device::BlendMode(*row.blend) : SDL_BLENDMODE_NONE,
                                .texture = sides(row.texture),
                                .scaleMode = row.scaleMode};
    // On some screens a layer's sides are as a picture's.
    if (std::ranges::find(kinds, kind) == kinds.end()) kinds.push_back(kind);
  }
  return kinds;
}

}  // namespace

std::vector<Device::DrawKind> Device::KindsDrawn(glm::ivec2 screen) {
  return KindsOfRows(screen, std::size(kindRows));
}

size_t Device::KindsDrawnBeforePlay(glm::ivec2 screen) {
  return KindsOfRows(screen, kindRowsBeforePlay).size();
}

Device::DrawKind Device::KindOf(SDL_Renderer* renderer, DrawKind::Call call, SDL_Texture* texture) {
  DrawKind kind{.call = call, .isIntoWindow = !SDL_GetRenderTarget(renderer)};
  if (!texture) {
    SDL_GetRenderDrawBlendMode(renderer, &kind.blend);
    return kind;
  }
  glm::ivec2 size(0);
  SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
  kind.texture = SidesOf(size);
  SDL_GetTextureBlendMode(texture, &kind.blend);
  SDL_GetTextureScaleMode(texture, &kind.scaleMode);
  return kind;
}

void Device::DrawEachKindOnce() {
  SDL_Renderer* const native = Native();
  KindDrawer drawer(native);
  if (!drawer.IsReady()) return;
  SDL_Color color;
  SDL_GetRenderDrawColor(native, &color.r, &color.g, &color.b, &color.a);
  SDL_SetRenderDrawColor(native, 0, 0, 0, 0);
  if (kindsAhead) {
    const size_t first = KindsDrawnBeforePlay(PixelSize());
    const std::vector<DrawKind>& kinds = kindsAhead->Kinds();
    std::vector<size_t> thread;
    for (size_t place = 0; place < first; ++place) {
      if (!kindsAhead->IsMadeByWindow(place)) thread.push_back(place);
    }
    // Its own that sample nothing, while the thread makes its first that does, which the window's renderer
    // reads before it makes any of its own that does.
    for (size_t place = 0; place < first; ++place) {
      if (kindsAhead->IsMadeByWindow(place) && !Samples(kinds[place])) drawer.Draw(kinds[place]);
    }
    if (const std::optional<size_t> sampled = kindsAhead->SampledFirst()) {
      kindsAhead->AwaitFirstOnDisk(std::span(&*sampled, 1));
      drawer.Draw(kinds[*sampled]);
      std::erase(thread, *sampled);
    }
    for (size_t place = 0; place < first; ++place) {
      if (kindsAhead->IsMadeByWindow(place) && Samples(kinds[place])) drawer.Draw(kinds[place]);
    }
    // The thread's as they reach the disk, so that the window's renderer reads those made while the thread
    // makes the rest, rather than wait for each in the table's order.
    while (!thread.empty()) {
      const auto next = thread.begin() + std::ptrdiff_t(kindsAhead->AwaitFirstOnDisk(thread));
      drawer.Draw(kinds[*next]);
      thread.erase(next);
    }
    kindsUp = first;
  } else {
    for (const DrawKind& kind : KindsDrawn(PixelSize())) drawer.Draw(kind);
  }
  SDL_SetRenderTarget(native, nullptr);
  SDL_RenderClear(native);
  SDL_RenderPresent(native);
  SDL_SetRenderDrawColor(native, color.r, color.g, color.b, color.a);
}

void Device::DrawEachKindAsFirst() const {
  const std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> aside(
      SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL), SDL_DestroyWindow);
  if (!aside) return;
  std::deque<DrawKind> sampling;
  std::ranges::copy_if(KindsDrawn(PixelSize()), std::back_inserter(sampling), Samples);
  const std::atomic<bool> isStopped = false;
  DrawEachAsFirst(aside.get(), std::move(sampling), isStopped);
}

void Device::DrawKindsAhead(double& secondsLeft, const FrameSlice& spare) {
  constexpr double kindSecondsAtMost = 0.008;
  if (!kindsAhead) return;
  if (Application::AreFramesPaced()) kindsAhead->NoteFramesPaced();
  const std::vector<DrawKind>& kinds = kindsAhead->Kinds();
  SDL_Renderer* const native = Native();
  while (kindsUp < kinds.size() && kindsAhead->IsOnDisk(kindsUp)) {
    if (secondsLeft < kindSeconds || !spare.Fits(kindSeconds)) return;
    const FrameRecorder::Scope scope("draw a kind ahead");
    const auto begun = std::chrono::steady_clock::now();
    SDL_Texture* const target = SDL_GetRenderTarget(native);
    SDL_Rect clip;
    SDL_RenderGetClipRect(native, &clip);
    const bool isClipped = SDL_RenderIsClipEnabled(native);
    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(native, &blend);
    SDL_RenderSetClipRect(native, nullptr);
    {
      KindDrawer drawer(native);
      if (drawer.IsReady()) drawer.Draw(kinds[kindsUp]);
    }
    SDL_SetRenderTarget(native, target);
    SDL_RenderSetClipRect(native, isClipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(native, blend);
    ++kindsUp;
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    secondsLeft -= took;
    // One that the renderer made again, its code not yet on the disk, says nothing of the next.
    kindSeconds = std::min(std::max(took, kindSeconds * 0.75), kindSecondsAtMost);
  }
  // The thread stopped, or drew them all and each of those that sample as a renderer's first.
  if (kindsUp == kinds.size() && kindsAhead->IsDone()) kindsAhead.reset();
}

Device::~Device() {
  if (current != this) return;
  current = nullptr;
  isShown = false;
  isSpareTimeUsed = false;
  texturesAsked.clear();
}

Device& Device::Current() {
  if (current) return *current;
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Left to the end of the process: the driver's own exit handlers would run before its destructor.
  static Device* const hidden = new Device("", {16, 16}, SDL_WINDOW_HIDDEN);
  return *hidden;
}

glm::ivec2 Device::PixelSize() const {
  glm::ivec2 size;
  SDL_GetRendererOutputSize(Native(), &size.x, &size.y);
  return size;
}

void Device::BeginFrame(glm::ivec2 size) {
  // What may have been drawn from: a texture that goes from here, to the spares too, is a change, for a spare
  // is filled with another picture, which a new upload does not count.
  const size_t held = layers.size() + uploads.size() + pieces.size() + replaced.size() + sheets.size();
  if (std::exchange(frameSize, size) != size) layers.clear();
  const auto letGo = [this](NativeTexture& texture) {
    if (texture) going.push_back(std::move(texture));
  };
  const bool isWindow = isShown && current == this;
  for (auto upload = uploads.begin(); upload != uploads.end();) {
    if (!upload->second.source.expired()) {
      ++upload;
      continue;
    }
    NativeTexture& texture = upload->second.texture;
    glm::ivec2 textureSize(0);
    if (texture) SDL_QueryTexture(texture.get(), nullptr, nullptr, &textureSize.x, &textureSize.y);
    const bool isSheetSized = IsSheetSized(textureSize);
    if (isWindow && (isSheetSized || (upload->second.isMadeAhead && IsLarger(textureSize)))) {
      spareTextures.push_back({textureSize, std::move(texture),
                               isSheetSized ? framesSheetSizedSpareKept : framesSpareTextureKept});
    }
    if (upload->second.sheet) upload->second.sheet->Remove(upload->second.place);
    letGo(texture);
    upload = uploads.erase(upload);
  }
  std::erase_if(drawnFromOther, [](const auto& drawn) { return drawn.second.expired(); });
  long long sparePixels = 0;
  for (auto spare = spareTextures.rbegin(); spare != spareTextures.rend(); ++spare) {
    sparePixels += (long long)spare->size.x * spare->size.y;
    if (--spare->framesLeft < 0 || sparePixels > spareTexturePixelsKept) letGo(spare->texture);
  }
  std::erase_if(spareTextures, [](const SpareTexture& spare) { return !spare.texture; });
  // So do the pieces of a picture that has gone up whole on its own at their size and look since, which draws
  // its parts from there; and its decode is no longer kept for them. In a window, one that went with its
  // picture leaves a texture of its own to the next of its size: the café that came back after each level
  // made its area's piece wider than a sheet anew, 4 to 8 ms of a frame.
  std::set<const Texture*> unpieced;
  for (auto piece = pieces.begin(); piece != pieces.end();) {
    const auto& [texture, level, grey, corners] = piece->first;
    const bool isWhole = uploads.contains(std::tuple(texture, level, grey, false));
    if (!piece->second.upload.source.expired() && !isWhole) {
      ++piece;
      continue;
    }
    if (isWhole) unpieced.insert(texture);
    if (NativeTexture& own = piece->second.upload.texture; isWindow && !isWhole && own) {
      const SDL_Rect& rect = piece->second.rect;
      spareTextures.push_back({{rect.w, rect.h}, std::move(own), framesSheetSizedSpareKept});
    }
    if (piece->second.upload.sheet) piece->second.upload.sheet->Remove(piece->second.upload.place);
    letGo(piece->second.upload.texture);
    piece = pieces.erase(piece);
  }
  for (const Texture* texture : unpieced) {
    const auto ahead = decodedAhead.find(texture);
    const auto left = pieces.lower_bound({texture, std::numeric_limits<int>::min(), false, {}});
    if (ahead != decodedAhead.end() && (left == pieces.end() || std::get<0>(left->first) != texture))
      ahead->second.hasPieces = false;
  }
  replaced.clear();
  largeTexturesMade = 0;
  pixelsOnSheets = 0;
  isDrawnEachFrame = Time::FrameCount() - std::exchange(lastFrameDrawn, Time::FrameCount()) <= 1;
  std::erase_if(sheets, [&](std::shared_ptr<TextureSheet>& sheet) {
    if (sheet.use_count() > 1) return false;
    NativeTexture texture = sheet->TakeTexture();
    if (texture && spareSheets.size() < spareSheetsKept)
      spareSheets.emplace_back(std::move(texture), framesSpareSheetKept);
    letGo(texture);
    return true;
  });
  std::erase_if(spareSheets, [&](auto& spare) {
    if (--spare.second >= 0) return false;
    letGo(spare.first);
    return true;
  });
  std::erase_if(texturesMadeAhead, [&](TextureMadeAhead& made) {
    if ((IsHeld(made) || --made.framesLeft >= 0) && !IsUnwanted(made)) return false;
    // Unless its picture went up whole at its size and look meanwhile, from another texture.
    const std::shared_ptr<const Texture> picture = made.picture.lock();
    if (made.isAskedAsBefore &&
        !(picture && uploads.contains(std::tuple(picture.get(), made.level, made.grey, false))))
      undrawnAsBefore[made.name].emplace(made.level, made.grey);
    // One of a sheet's size at most and more than half of one is left to the next of its size, as such a
    // picture's own texture is: the café's return had a level's end page of 1088 by 808 made ahead from the
    // one that the level left, at the size that the level drew, which the café did not draw; it went after
    // its while, and each next level's end made the page's texture anew, 3.1 to 3.6 ms of a frame.
    if (isWindow && made.texture && IsSheetSized(made.size))
      spareTextures.push_back({made.size, std::move(made.texture), framesSheetSizedSpareKept});
    letGo(made.texture);
    return true;
  });
  LetGoOfSome();
  if (layers.size() + uploads.size() + pieces.size() + sheets.size() != held) ++changes;
  // A window's are made in what its frames leave spare.
  if (isSheeted && !(isShown && current == this)) MakeSheetAhead();
  const auto isDone = [](const Ahead& ahead) {
    const bool isKept =
        (!ahead.isAwaited && !ahead.isLate && ahead.isUsed) || ahead.isKeptForScene || ahead.hasPieces;
    return (ahead.framesLeft < 0 && !isKept) || ahead.source.expired();
  };
  // Decodes that go are let go on the decoder's thread, after what it has to decode: freeing the café's once
  // it had gone took the frame after it 20 to 30 ms, and those of a few pictures that went alone, 7 to 9 MB,
  // 0.7 ms of a paced window's frame. A window's are freed in what its frames leave spare once shown, as
  // many as fit (UseSpareTime), when the renderer's threads are done: freed beside the renderer's showing,
  // the café's took the decoder's thread 10.7 ms of the cores that the renderer's threads then waited for,
  // up to 5.9 ms, and the showing 11.6 ms where the frame before took 6.2. Those that no frame has room for
  // within a while go to the decoder's thread all the same.
  if (!decodesGoing.empty() && (!isWindow || ++framesWaitedToFreeDecodes > framesWaitedForRoom)) {
    PutOnDecoder(std::vector(std::make_move_iterator(decodesGoing.begin()),
                             std::make_move_iterator(decodesGoing.end())));
    decodesGoing.clear();
    pagesGoing.reset();
  }
  bool isDecodeGone = false;
  for (auto& [texture, ahead] : decodedAhead) {
    --ahead.framesLeft;
    isDecodeGone |= isDone(ahead) && ahead.picture.valid() && IsReady(ahead.picture);
  }
  std::vector<Ahead> gone;
  for (auto ahead = decodedAhead.begin(); ahead != decodedAhead.end();) {
    if (!isDone(ahead->second)) {
      ++ahead;
      continue;
    }
    if (isDecodeGone) gone.push_back(std::move(ahead->second));
    ahead = decodedAhead.erase(ahead);
  }
  if (gone.empty()) return;
  if (isWindow) {
    if (decodesGoing.empty()) framesWaitedToFreeDecodes = 0;
    decodesGoing.insert(decodesGoing.end(), std::make_move_iterator(gone.begin()),
                        std::make_move_iterator(gone.end()));
    return;
  }
  PutOnDecoder(std::move(gone));
}

namespace {

void PutOnDecoder(std::vector<Ahead> gone) {
  {
    const std::lock_guard lock(decoder.mutex);
    decoder.jobs.push_back({.gone = std::move(gone)});
    ++decoder.goneQueued;
  }
  StartDecoding();
}

// The whole pages of the pictures that the decode that went holds alone, which go back to the system as it
// is freed: none of a picture that another decode shares, kept or going, and none at all while the decoder,
// which reads a picture only for a decode that holds it, still shrinks or greys for it.
std::vector<std::span<char>> PagesHeldAlone(const Ahead& going) {
  const auto isAtHand = [](const std::shared_future<Picture>& made) { return made.valid() && IsReady(made); };
  std::set<const Picture*> shared;
  const auto share = [&](const Ahead& ahead) {
    for (const std::shared_future<Picture>* made : {&ahead.picture, &ahead.halved})
      if (isAtHand(*made)) shared.insert(&made->get());
    for (const auto& [look, made] : ahead.made)
      if (isAtHand(made)) shared.insert(&made.get());
  };
  for (const auto& [texture, ahead] : decodedAhead) share(ahead);
  for (const Ahead& ahead : decodesGoing)
    if (&ahead != &going) share(ahead);
  if (std::ranges::any_of(going.made, [](const auto& made) { return !IsReady(made.second); })) return {};
  static const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
  std::vector<std::span<char>> pages;
  const auto add = [&](const std::shared_future<Picture>& made) {
    if (!isAtHand(made) || shared.contains(&made.get())) return;
    const std::vector<Picture::Pixel>& pixels = made.get().pixels;
    const auto from = (reinterpret_cast<uintptr_t>(pixels.data()) + page - 1) / page * page;
    const auto to = reinterpret_cast<uintptr_t>(pixels.data() + pixels.size()) / page * page;
    if (to > from) pages.emplace_back(reinterpret_cast<char*>(from), to - from);
  };
  add(going.picture);
  add(going.halved);
  for (const auto& [look, made] : going.made) add(made);
  return pages;
}

}  // namespace

void Device::FreeDecodesGoing(double secondsLeft) {
  // A picture's pages go back to the system as it is freed, at no steady pace by the byte of the decode:
  // those of the café's large pictures took 0.07 to 0.7 ms a megabyte, and those of one that another decode
  // still shares, or that the allocator keeps in its heap, none. Guessed by the last decode's freeing, one of
  // 6.9 MB took 2.1 ms of a frame that had 0.3 ms left. They go back in parts first, each where the longest
  // lately fits: a part took 0.3 ms at most in a window's café and level, and a decode whose pages were back
  // as long to free.
  constexpr size_t partBytes = 512 * 1024;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondsLeft);
  const auto fits = [&](double seconds) {
    return std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds) <= until;
  };
  // A frame that the guess keeps every part out of halves it for the next: one part slowed by a busy machine
  // past any frame's room would leave all that goes after it to the decoder's thread.
  if (!decodesGoing.empty() && !fits(pagesPartSeconds)) {
    pagesPartSeconds /= 2;
    return;
  }
  while (!decodesGoing.empty() && fits(pagesPartSeconds)) {
    if (!pagesGoing) pagesGoing = PagesHeldAlone(decodesGoing.front());
    framesWaitedToFreeDecodes = 0;
    if (pagesGoing->empty()) {
      decodesGoing.pop_front();
      pagesGoing.reset();
      continue;
    }
    std::span<char>& pages = pagesGoing->back();
    const std::span<char> part = pages.last(std::min(partBytes, pages.size()));
    const auto begun = std::chrono::steady_clock::now();
    madvise(part.data(), part.size(), MADV_DONTNEED);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    pagesPartSeconds = std::max(seconds, pagesPartSeconds / 2);
    pages = pages.first(pages.size() - part.size());
    if (pages.empty()) pagesGoing->pop_back();
  }
}

void Texture::DecodeAhead(std::vector<std::shared_ptr<const Texture>> textures, bool isWaitedFor,
                          bool isKeptUntilDrawn) {
  const int framesLeft = isKeptUntilDrawn ? std::numeric_limits<int>::max() : framesKeptUnused;
  // The image library's first use sets it up, which the two threads must not both do.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  std::unique_lock lock(decoder.mutex);
  for (std::shared_ptr<const Texture>& texture : textures) {
    if (!texture) continue;
    const auto known = decodedAhead.find(texture.get());
    if (known != decodedAhead.end() && !known->second.source.expired()) {
      // A decode kept from an earlier draw is kept again as if just asked for, unless it is kept anyway: the
      // scene that asks may draw it long after that keep would have ended. What the decoder made from it for
      // other sizes and looks stays with it.
      Ahead& kept = known->second;
      if (kept.isAwaited || !kept.isUsed)
        kept = {.source = kept.source,
                .picture = kept.picture,
                .halved = kept.halved,
                .squares = kept.squares,
                .framesLeft = framesLeft,
                .isAwaited = kept.isAwaited && isWaitedFor,
                .made = std::move(kept.made),
                .isKeptForScene = kept.isKeptForScene};
      continue;
    }
    if (ShareDecode(*texture, {.framesLeft = framesLeft, .isAwaited = isWaitedFor})) continue;
    Decoder::Job job{.texture = texture, .givesWay = !isWaitedFor};
    decodedAhead[texture.get()] = {.source = texture,
                                   .picture = job.picture.get_future().share(),
                                   .halved = job.halved.get_future().share(),
                                   .squares = job.squares.get_future().share(),
                                   .framesLeft = framesLeft,
                                   .isAwaited = isWaitedFor};
    // The café's first frame after the title decoded a picture of its screen on the spot, 16.7 ms, while the
    // decoder was still busy with the pages of the areas asked before it, which its frames draw without.
    const auto place =
        isWaitedFor ? std::ranges::find_if(decoder.jobs, &Decoder::Job::givesWay) : decoder.jobs.end();
    decoder.jobs.insert(place, std::move(job));
  }
  lock.unlock();
  StartDecoding();
}

namespace {

void StartDecoding() {
  {
    const std::lock_guard lock(decoder.mutex);
    if (decoder.isRunning || decoder.jobs.empty()) return;
    decoder.isRunning = true;
  }
  // The last run has ended, or is about to, by itself.
  if (decoder.thread.joinable()) decoder.thread.join();
  decoder.thread = std::thread(Decode);
}

}  // namespace

void Texture::DecodeAheadOfDrawing(std::vector<std::shared_ptr<const Texture>> textures, bool isWaitedFor,
                                   bool isKeptUntilDrawn) {
  if (isShown) DecodeAhead(std::move(textures), isWaitedFor, isKeptUntilDrawn);
}

void Texture::Keep(const std::vector<std::shared_ptr<const Texture>>& textures) {
  for (const std::shared_ptr<const Texture>& texture : textures) {
    const auto ahead = texture ? decodedAhead.find(texture.get()) : decodedAhead.end();
    if (ahead != decodedAhead.end() && ahead->second.source.lock() == texture)
      ahead->second.isKeptForScene = true;
  }
}

void Texture::StopKeeping(const std::vector<std::weak_ptr<const Texture>>& textures) {
  for (const std::weak_ptr<const Texture>& texture : textures) {
    const std::shared_ptr<const Texture> held = texture.lock();
    const auto ahead = held ? decodedAhead.find(held.get()) : decodedAhead.end();
    if (ahead == decodedAhead.end() || !std::exchange(ahead->second.isKeptForScene, false)) continue;
    ahead->second.framesLeft = 0;
  }
}

bool Texture::IsBeingDecodedAhead() const {
  const auto ahead = decodedAhead.find(this);
  return ahead != decodedAhead.end() && !ahead->second.source.expired() &&
         !IsReady(ahead->second.halved.valid() ? ahead->second.halved : ahead->second.picture);
}

Texture::TexturesAhead::TexturesAhead() : ask(++lastAsk) {}

Texture::TexturesAhead::~TexturesAhead() {
  StopAskingWhatIsDrawn();
  std::erase_if(askedUnmade, [](const std::weak_ptr<const Texture>& texture) { return texture.expired(); });
  std::erase_if(texturesAsked, [this](const TextureAsked& asked) {
    if (asked.ask != ask) return false;
    if (!asked.isOnSheet) askedUnmade.push_back(asked.texture);
    return true;
  });
  asksHolding.erase(ask);
}

void Texture::TexturesAhead::Ask(const std::vector<std::shared_ptr<const Texture>>& textures) {
  if (!isShown) return;
  askedAt = Time::FrameCount();
  for (const std::shared_ptr<const Texture>& texture : textures) {
    if (texture) AskAsBefore(texture);
  }
}

void Texture::TexturesAhead::AskAtEverySize(const std::vector<std::shared_ptr<const Texture>>& textures) {
  if (!isShown) return;
  askedAt = Time::FrameCount();
  KeepUntilDrawn();
  for (const std::shared_ptr<const Texture>& texture : textures) {
    if (!texture) continue;
    std::set<std::pair<int, bool>> sizes;
    for (int level = 0; level <= mostShrinks; ++level) sizes.emplace(level, false);
    if (const auto drawn = drawnWhole.find(texture->name); drawn != drawnWhole.end())
      sizes.insert(drawn->second.begin(), drawn->second.end());
    for (const auto& [level, grey] : sizes) Add(texture, level, grey, true, false);
    AskOwnPieces(texture, ask);
  }
}

void Texture::TexturesAhead::AskPieces(const std::vector<std::shared_ptr<const Texture>>& textures) {
  if (!isShown) return;
  askedAt = Time::FrameCount();
  for (const std::shared_ptr<const Texture>& texture : textures) {
    if (texture) AskOwnPieces(texture, ask);
  }
}

void Texture::TexturesAhead::KeepUntilDrawn() { asksHolding.insert(ask); }

void Texture::TexturesAhead::AskDrawnWhole(const std::shared_ptr<const Texture>& texture, int level) {
  if (!isShown || !texture) return;
  askedAt = Time::FrameCount();
  if (AskAsBefore(texture)) return;
  // Only for one that is waited for: one that is not is drawn without until it is up.
  const auto decoded = decodedAhead.find(texture.get());
  if (decoded != decodedAhead.end() && !decoded->second.isAwaited && !decoded->second.source.expired())
    return;
  const glm::ivec2 size = glm::ceil(texture->Size() / float(1 << level));
  if (size.x * size.y > sheetSide * sheetSide) Add(texture, level, false, false, false);
}

bool Texture::TexturesAhead::AskAsBefore(const std::shared_ptr<const Texture>& texture) {
  const auto drawn = drawnWhole.find(texture->name);
  const auto undrawn = undrawnAsBefore.find(texture->name);
  if (drawn != drawnWhole.end()) {
    for (const auto& look : drawn->second) {
      if (undrawn == undrawnAsBefore.end() || !undrawn->second.contains(look))
        Add(texture, look.first, look.second, true, false);
    }
  }
  const auto onSheets = drawnOnSheets.find(texture->name);
  if (onSheets != drawnOnSheets.end()) {
    for (const auto& [level, grey] : onSheets->second) Add(texture, level, grey, true, true);
  }
  AskOwnPieces(texture, ask);
  return drawn != drawnWhole.end();
}

void Texture::TexturesAhead::Add(const std::shared_ptr<const Texture>& texture, int level, bool grey,
                                 bool isDrawnBefore, bool isOnSheet) const {
  AddAsked(texture, level, grey, isDrawnBefore, ask, isOnSheet);
}

void Texture::TexturesAhead::AskWhatIsDrawn() {
  if (!isShown) return;
  askedAt = Time::FrameCount();
  askingWhatIsDrawn = ask;
}

void Texture::TexturesAhead::StopAskingWhatIsDrawn() {
  if (askingWhatIsDrawn == ask) askingWhatIsDrawn = 0;
}

bool Texture::TexturesAhead::IsMaking() const {
  std::erase_if(texturesAsked, [](const TextureAsked& asked) { return asked.texture.expired(); });
  const int lastAsked = askingWhatIsDrawn == ask ? std::max(askedAt, askedByDrawingAt) : askedAt;
  return isSpareTimeUsed && Time::FrameCount() - lastAsked < framesTexturesAwaited &&
         std::ranges::any_of(
             texturesAsked,
             [this](const TextureAsked& asked) {
               return asked.ask == ask && asked.framesWithoutRoom < framesWaitedForRoom;
             });
}

bool Texture::TexturesAhead::IsLeft() const {
  std::erase_if(texturesAsked, [](const TextureAsked& asked) { return asked.texture.expired(); });
  return isSpareTimeUsed &&
         std::ranges::any_of(texturesAsked, [this](const TextureAsked& asked) { return asked.ask == ask; });
}

bool Texture::IsDecodingAhead() {
  const std::lock_guard lock(decoder.mutex);
  return decoder.isRunning && (decoder.isDecoding || decoder.jobs.size() > decoder.goneQueued);
}

bool Texture::IsWaitingForRoom() {
  if (!current || !isShown) return false;
  return std::ranges::any_of(texturesAsked, [](const TextureAsked& asked) {
    const std::shared_ptr<const Texture> texture = asked.texture.lock();
    if (!texture || asked.isOnSheet || asked.framesWithoutRoom < framesWaitedForRoom) return false;
    const glm::ivec2 size = glm::ceil(texture->Size() / float(1 << asked.level));
    return asked.piece.x > 0 || (long long)size.x * size.y > (long long)sheetSide * sheetSide;
  });
}

bool Texture::IsLettingGo() {
  if (current && isShown && current->TexturesGoing() > 0) return true;
  if (!decodesGoing.empty()) return true;
  const std::lock_guard lock(decoder.mutex);
  return decoder.isRunning && (decoder.goneQueued > 0 || !decoder.isDecoding);
}

void Texture::HoldLettingGoForTests(bool isHeld) {
  {
    const std::lock_guard lock(decoder.mutex);
    decoder.isLettingGoHeld = isHeld;
  }
  decoder.isLettingGoLifted.notify_all();
}

Picture Device::ReadPixels() const {
  Picture picture(frameSize.x, frameSize.y);
  const int pitch = frameSize.x * int(sizeof(Picture::Pixel));
  if (SDL_RenderReadPixels(Native(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), pitch) != 0) {
    Fail("read the screen");
  }
  return picture;
}

Device::Placement Device::Uploaded(const Texture& texture, int level, bool grey, bool shared) {
  const auto key = std::tuple(&texture, level, grey, shared);
  auto entry = uploads.find(key);
  const bool isNew = entry == uploads.end();
  // What is up already is drawn, whatever is being decoded for its other sizes.
  if (isNew) {
    // One picture at one size and look is up once: where it is up whole on a texture of its own, a shared ask
    // draws from that, and where it is up whole on a sheet, an ask for its own texture draws from the sheet.
    // Both held it, a level's obstacles' page halved on its own for the goals and on a sheet for the board.
    if (const auto other = uploads.find(std::tuple(&texture, level, grey, !shared));
        other != uploads.end() && !other->second.source.expired()) {
      drawnFromOther.try_emplace(key, texture.weak_from_this());
      return Placed(other->second);
    }
    const auto other = uploads.lower_bound({&texture, std::numeric_limits<int>::min(), false, false});
    const bool isUp = other != uploads.end() && std::get<0>(other->first) == &texture;
    // In a player's window a picture that nothing asked ahead is decoded on the decoder's thread when it is
    // first drawn, and drawn from the frame in which it is decoded, most often the next one: decoded in the
    // frame, a popup's icon or a dialog's portrait held it for 8 to 15 ms. Those that a screen shows whole
    // from its first frame, a scene and its curtain name, and they are asked ahead.
    if (isDrawnEachFrame && isShown && current == this && !isUp && IsNeverAsked(texture) &&
        !ShareDecode(texture, {.isAwaited = false, .isLate = true})) {
      DecodeLate(texture);
      FrameRecorder::Note("a picture left out while being decoded");
      return {};
    }
    if (IsDrawnWithout(texture, level, isUp) || IsBeingMade(texture, level, grey, isUp)) {
      FrameRecorder::Note("a picture left out while being decoded");
      return {};
    }
    // Behind a cover that hides all of a scene about to show, its pictures are asked for at the sizes and
    // looks drawn, and left out until the frames' spare time has made their textures or put them on the
    // sheets; the frame that then draws one only copies it in.
    const auto isMade = [&] {
      return std::ranges::any_of(texturesMadeAhead, [&](const TextureMadeAhead& made) {
        return made.level == level && made.grey == grey && made.picture.lock().get() == &texture;
      });
    };
    if (askingWhatIsDrawn != 0 && !isPuttingAhead && isShown && current == this && !isMade()) {
      AskAsDrawn(texture, level, grey, shared, shared && !FitsOnSheet(texture, level));
      FrameRecorder::Note("a picture left out while its texture is made ahead");
      return {};
    }
    // What stands in shows for a frame or two where every frame is drawn, as in a window; a frame drawn on
    // its own, as a shot, shows what was asked.
    if (isDrawnEachFrame && isUp && IsMadeMeanwhile(texture, level, grey, IsLookUp(texture, grey)))
      return Placed(StandIn(texture, level, grey));
    // One larger than a sheet goes up on its own, and making its texture costs as much as making a sheet of
    // its size: after one such in a frame, one that is not waited for waits for the next frame.
    if (isDrawnEachFrame && largeTexturesMade > 0 && IsLarge(texture, level) && IsNotWaitedFor(texture)) {
      FrameRecorder::Note("a picture left out while another's texture is made");
      return isUp ? Placed(StandIn(texture, level, grey)) : Placement{};
    }
    // One larger than a sheet at a size that it is not up at, nor made ahead for, in a look that it is up
    // in, is drawn from the nearest size that it is up at so while its texture is made in what the frames
    // leave spare: a level's page of blocks that its board drew halved as it came in, and whole once in,
    // made its texture of 1692 by 1472 in that frame, 7.4 to 10.5 ms, where nothing had asked for that size
    // ahead. A look that is not up yet, as a button's grey once tapped, shows at once.
    if (isDrawnEachFrame && isUp && isShown && current == this && IsLarge(texture, level) && !isMade() &&
        IsLookUp(texture, grey) && IsStoodIn(texture, level, grey)) {
      FrameRecorder::Note("a picture drawn at another size while its texture is made ahead");
      return Placed(StandIn(texture, level, grey));
    }
    // Putting a picture on a sheet copies it there in the frame: once a sheet's worth of pixels has gone on
    // in a frame, one that is not waited for waits for the next. The café's five atlas pages went on in the
    // frames that first drew them after the title, some 7 ms each.
    if (isDrawnEachFrame && shared && !isPuttingAhead && pixelsOnSheets >= SheetSide() * SheetSide() &&
        IsNotWaitedFor(texture)) {
      FrameRecorder::Note("a picture left out while others go onto the sheets");
      return isUp ? Placed(StandIn(texture, level, grey)) : Placement{};
    }
    entry = uploads.try_emplace(key).first;
  }
  Upload& upload = entry->second;
  if (isNew) standingIn.erase({&texture, level, grey});
  // A new upload is no change to what was drawn before: it goes into a texture of its own, or onto a place of
  // a sheet, its gutter included, where no picture drawn before lay or one lay that went at the start of a
  // frame, which counted the change.
  if (isNew) {
    const double begun = Time::Realtime();
    const FrameRecorder::Scope scope(shared ? "upload to a sheet" : "upload");
    const FrameRecorder::Scope named(texture.name, true);
    if (shared) namesOnSheets.insert(texture.name);
    if (shared && !texture.name.empty()) drawnOnSheets[texture.name].emplace(level, grey);
    if (!shared && !texture.name.empty()) {
      drawnWhole[texture.name].emplace(level, grey);
      if (const auto undrawn = undrawnAsBefore.find(texture.name); undrawn != undrawnAsBefore.end())
        undrawn->second.erase({level, grey});
    }
    Picture made;
    const Picture& picture = Prepare(texture, level, grey, made);
    if (shared) {
      upload = Share(picture, {0, 0, picture.width, picture.height});
      pixelsOnSheets += picture.width * picture.height;
    }
    if (!upload.sheet) {
      upload.texture = Create(picture, {0, 0, picture.width, picture.height}, &texture, &upload.isMadeAhead);
      upload.isMadeAhead = upload.isMadeAhead || IsAskedUnmade(texture);
      if (picture.width * picture.height > SheetSide() * SheetSide()) ++largeTexturesMade;
    }
    upload.source = texture.weak_from_this();
    // Each that took a frame's time is named, with what it was put up as: less is not worth naming. Named
    // here, while the picture made for it ahead, if it was, is still at hand.
    if (const double seconds = Time::Realtime() - begun; seconds >= 0.0005 && !isPuttingAhead) {
      FrameRecorder::Note(fmt::format("{} put up in the frame, {} by {}{}{}, {:.1f} ms", texture.name,
                                      picture.width, picture.height, upload.sheet ? " on a sheet" : "",
                                      grey ? " grey" : "", seconds * 1e3));
    }
    if (const auto ahead = decodedAhead.find(&texture); ahead != decodedAhead.end())
      ahead->second.made.erase({level, grey});
    if (!upload.sheet && !grey && isShown && current == this) AskGreyAhead(texture, level);
  }
  return Placed(upload);
}

Device::Placement Device::Uploaded(const Texture& texture, int level, bool grey, bool shared,
                                   const Rect& part) {
  // Filtering reads a texel round the part, and a shrunk copy's texels take in their neighbours.
  constexpr int margin = 2;
  // One up whole on its own at that size and look draws its parts from there, rather than from pieces.
  if (FitsOnSheet(texture, level) || uploads.contains(std::tuple(&texture, level, grey, shared)) ||
      uploads.contains(std::tuple(&texture, level, grey, false)))
    return Uploaded(texture, level, grey, shared);
  const glm::ivec2 whole = glm::ceil(texture.Size() / float(1 << level));
  const glm::ivec2 from = glm::max(glm::ivec2(glm::floor(part.min / float(1 << level))) - margin, 0);
  const glm::ivec2 to = glm::min(glm::ivec2(glm::ceil(part.max / float(1 << level))) + margin, whole);
  if (to.x <= from.x || to.y <= from.y) return Uploaded(texture, level, grey, shared);
  const bool isOwn =
      !glm::all(glm::lessThanEqual(to - from + 2 * TextureSheet::gutter, glm::ivec2(SheetSide())));
  // On the screen only a part that fits on a sheet goes up as a piece: a skin's thumbnail, a part of its café
  // area's page, put all of the page up for the skin picker, a texture of 1920 by 1820 made in the
  // frame, 10.2 ms. A larger part goes up whole, as a level's background does.
  if (!shared && isOwn) return Uploaded(texture, level, grey, shared);
  const auto key = std::tuple(&texture, level, grey, std::array{from.x, from.y, to.x, to.y});
  auto entry = pieces.find(key);
  if (entry == pieces.end()) {
    // Until then it goes up whole, as any other: decoded, shrunk or greyed first, or left out meanwhile.
    const Picture* picture = PictureAtHand(texture, level, grey);
    if (!picture || glm::ivec2(picture->width, picture->height) != whole)
      return Uploaded(texture, level, grey, shared);
    // A piece wider or taller than a sheet, as a café area's largest sprites at full size, has a texture of
    // its own, whose making costs as a large picture's does: after one such in a frame, one that is not
    // waited for waits for the next, drawn meanwhile from the nearest size that its picture is up at. A café
    // area put up in pieces had two made in one frame, 7.9 and 5.7 ms, a frame of 33.5 ms with the showing.
    if (isOwn && isDrawnEachFrame && largeTexturesMade > 0 && IsNotWaitedFor(texture)) {
      FrameRecorder::Note("a picture left out while another's texture is made");
      const auto other = uploads.lower_bound({&texture, std::numeric_limits<int>::min(), false, false});
      const bool isUp = other != uploads.end() && std::get<0>(other->first) == &texture;
      return isUp ? Placed(StandIn(texture, level, grey)) : Placement{};
    }
    const FrameRecorder::Scope scope("upload a piece to a sheet");
    const FrameRecorder::Scope named(texture.name, true);
    namesOnSheets.insert(texture.name);
    Ahead& ahead = decodedAhead.at(&texture);
    if (!std::exchange(ahead.isUsed, true) && !ahead.isKeptForScene) ahead.framesLeft = framesKeptAfterUse;
    ahead.hasPieces = true;
    const SDL_Rect rect{from.x, from.y, to.x - from.x, to.y - from.y};
    Upload upload;
    if (!isOwn) upload = Share(*picture, rect);
    if (!upload.sheet) {
      const double begun = Time::Realtime();
      bool isMadeAhead = false;
      upload.texture = Create(*picture, rect, &texture, &isMadeAhead);
      if (isOwn && !isMadeAhead) ++largeTexturesMade;
      if (isOwn && !texture.name.empty()) ownPiecesDrawn[texture.name].emplace(level, grey, rect.w, rect.h);
      // Named as a whole picture's upload is, once it takes a frame's time.
      if (const double seconds = Time::Realtime() - begun; isOwn && seconds >= 0.0005) {
        FrameRecorder::Note(fmt::format("{} piece put up in the frame, {} by {}, {:.1f} ms", texture.name,
                                        rect.w, rect.h, seconds * 1e3));
      }
    }
    upload.source = texture.weak_from_this();
    entry = pieces.emplace(key, Piece{std::move(upload), rect, whole}).first;
  }
  // Where the whole picture would lie, were the rest of it round the piece.
  const Piece& piece = entry->second;
  const Placement placed = Placed(piece.upload);
  const Vec2 texel = placed.uv.Size() / Vec2(piece.rect.w, piece.rect.h);
  const Vec2 corner = placed.uv.min - Vec2(piece.rect.x, piece.rect.y) * texel;
  return {placed.texture, {corner, corner + Vec2(piece.whole) * texel}};
}

void Device::AskGreyAhead(const Texture& texture, int level) const {
  const auto found = decodedAhead.find(&texture);
  if (found == decodedAhead.end() || found->second.source.expired() || IsLarge(texture, level) ||
      uploads.contains(std::tuple(&texture, level, true, false)))
    return;
  Ahead& ahead = found->second;
  const bool isHalved = level > 0 && ahead.halved.valid();
  if (IsReady(isHalved ? ahead.halved : ahead.picture) && !ahead.made.contains({level, true}))
    AskMade(ahead, level, true);
}

bool Device::IsLarge(const Texture& texture, int level) const {
  const glm::ivec2 size = glm::ceil(texture.Size() / float(1 << level));
  return size.x * size.y > SheetSide() * SheetSide();
}

bool Device::FitsOnSheet(const Texture& texture, int level) const {
  const glm::ivec2 size = glm::ceil(texture.Size() / float(1 << level));
  return glm::all(glm::lessThanEqual(size + 2 * TextureSheet::gutter, glm::ivec2(SheetSide())));
}

bool Device::IsPieceUp(const Texture& texture, int level, bool grey, glm::ivec2 size) const {
  for (auto piece = pieces.lower_bound({&texture, level, grey, {}}); piece != pieces.end(); ++piece) {
    const auto& [of, at, look, corners] = piece->first;
    if (of != &texture || at != level || look != grey) break;
    if (piece->second.rect.w == size.x && piece->second.rect.h == size.y) return true;
  }
  return false;
}

bool Device::IsNotWaitedFor(const Texture& texture) {
  const auto ahead = decodedAhead.find(&texture);
  return ahead != decodedAhead.end() && !ahead->second.isAwaited && !ahead->second.source.expired();
}

Device::Placement Device::Placed(const Upload& upload) {
  if (!upload.sheet) return {upload.texture.get()};
  const Vec2 size = upload.sheet->Size();
  const SDL_Rect& place = upload.place;
  return {upload.sheet->Native(),
          {Vec2(place.x, place.y) / size, Vec2(place.x + place.w, place.y + place.h) / size}};
}

bool Device::IsLookUp(const Texture& texture, bool grey) const {
  for (auto upload = uploads.lower_bound({&texture, std::numeric_limits<int>::min(), false, false});
       upload != uploads.end() && std::get<0>(upload->first) == &texture; ++upload) {
    if (std::get<2>(upload->first) == grey) return true;
  }
  return false;
}

// Of the texture's uploads, one of the same look at the nearest size, or else of the other look.
const Device::Upload& Device::StandIn(const Texture& texture, int level, bool grey) const {
  const Upload* best = nullptr;
  std::pair<bool, int> bestDistance;
  for (auto upload = uploads.lower_bound({&texture, std::numeric_limits<int>::min(), false, false});
       upload != uploads.end() && std::get<0>(upload->first) == &texture; ++upload) {
    const std::pair distance(std::get<2>(upload->first) != grey,
                             std::abs(std::get<1>(upload->first) - level));
    if (!best || distance < bestDistance) {
      best = &upload->second;
      bestDistance = distance;
    }
  }
  return *best;
}

const Picture& Device::Prepare(const Texture& texture, int level, bool grey, Picture& made) const {
  const Ahead* ahead = DecodedAhead(texture);
  if (!ahead) ahead = ShareDecode(texture, {.framesLeft = framesKeptAfterUse, .isUsed = true});
  if (!ahead) {
    // Kept as if decoded ahead, so that its other sizes, which zooming and greying ask for soon after, come
    // from this one decode.
    const FrameRecorder::Scope scope("decode");
    const FrameRecorder::Scope named(texture.name, true);
    std::promise<Picture> decoded;
    decoded.set_value(Premultiplied(texture));
    ahead = &(decodedAhead[&texture] = {.source = texture.weak_from_this(),
                                        .picture = decoded.get_future().share(),
                                        .framesLeft = framesKeptAfterUse,
                                        .isUsed = true});
  }
  const bool isHalved = level > 0 && ahead->halved.valid();
  const Picture& decoded = isHalved ? ahead->halved.get() : ahead->picture.get();
  const int shrinks = level - int(isHalved);
  // The decode itself where it is drawn as it is, which is most often.
  if (shrinks == 0 && !grey) return decoded;
  const auto madeAhead = ahead->made.find({level, grey});
  if (madeAhead != ahead->made.end() && IsReady(madeAhead->second)) return madeAhead->second.get();
  const FrameRecorder::Scope scope(shrinks > 0 ? "shrink a picture" : "grey a picture");
  const FrameRecorder::Scope named(texture.name, true);
  made = Made(decoded, shrinks, grey);
  return made;
}

// What the last one took and a little more, for the frame's end-of-frame work. With twice that, a busy
// machine's frames left too little for any, and a scene's first frames made them instead.
void Device::UseSpareTime(double secondsLeft) {
  constexpr double endOfFrameSeconds = 0.001;
  if (current != this) return;
  isSpareTimeUsed = true;
  // What is made here is work that can wait, as a routine's in slices is: where such work has already run
  // in the frame, this goes on only within the least share of the frame that it had.
  const FrameSlice spare(FrameSlice::SecondsOfFrame() + secondsLeft - endOfFrameSeconds);
  {
    const FrameRecorder::Scope scope("free decodes that went");
    const auto freeing = std::chrono::steady_clock::now();
    FreeDecodesGoing(secondsLeft - endOfFrameSeconds);
    secondsLeft -= std::chrono::duration<double>(std::chrono::steady_clock::now() - freeing).count();
  }
  const auto begun = std::chrono::steady_clock::now();
  MakeTextureAhead(secondsLeft - endOfFrameSeconds, spare);
  secondsLeft -= std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  secondsLeft -= endOfFrameSeconds;
  DrawKindsAhead(secondsLeft, spare);
  secondsLeft += endOfFrameSeconds;
  if (Application::AreFramesPaced() && secondsLeft > sheetSeconds + endOfFrameSeconds &&
      spare.Fits(sheetSeconds))
    MakeSheetAhead();
}

void Device::MakeTextureAhead(double secondsLeft, const FrameSlice& spare) {
  int made = 0;
  for (size_t next = 0; next < texturesAsked.size();) {
    TextureAsked& asked = texturesAsked[next];
    const std::shared_ptr<const Texture> texture = asked.texture.lock();
    const int level = asked.level;
    // One that has waited its while for a frame with room for it lets those after it go first, each as its
    // turn comes, and keeps its own place for a frame that has room.
    const auto waitsForRoom = [&] {
      if (++asked.framesWithoutRoom < framesWaitedForRoom) return false;
      ++next;
      return true;
    };
    if (IsStandInAskOver(asked)) {
      texturesAsked.erase(texturesAsked.begin() + std::ptrdiff_t(next));
      continue;
    }
    // What goes onto the sheets waits for its turn as long as the load waits: its first draw would put it on
    // all the same.
    if (asked.isOnSheet) {
      if (!PutOnSheetAhead(next, secondsLeft, spare)) return;
      continue;
    }
    // One up already, or made ahead already, as one asked in the café for a level is when the level's load
    // asks again, or drawn before its turn here, needs none, nor a large one of a name that the world has
    // drawn, which goes onto the sheets. Nor does a piece of a picture up whole or with that piece up, or one
    // of a size that a piece that went left: a piece's texture is made into those that went, where the
    // first draw of the piece takes it however long after, as a café area that the camera comes to later.
    const bool isPiece = asked.piece.x > 0;
    const glm::ivec2 size = !texture  ? glm::ivec2(0)
                            : isPiece ? asked.piece
                                      : glm::ivec2(glm::ceil(texture->Size() / float(1 << level)));
    const auto madeFor = std::ranges::find_if(texturesMadeAhead, [&](const TextureMadeAhead& made) {
      return texture && made.level == level && made.grey == asked.grey && made.picture.lock() == texture;
    });
    // The one made ahead is kept for this ask as well.
    if (madeFor != texturesMadeAhead.end() && asksHolding.contains(asked.ask)) madeFor->heldBy = asked.ask;
    if (!texture || uploads.contains(std::tuple(texture.get(), level, asked.grey, false)) ||
        uploads.contains(std::tuple(texture.get(), level, asked.grey, true)) ||
        madeFor != texturesMadeAhead.end() ||
        (isPiece && (IsPieceUp(*texture, level, asked.grey, size) ||
                     std::ranges::find(spareTextures, size, &SpareTexture::size) != spareTextures.end())) ||
        (!asked.isDrawnBefore && (namesOnSheets.contains(texture->name) || !IsLarge(*texture, level)))) {
      texturesAsked.erase(texturesAsked.begin() + std::ptrdiff_t(next));
      continue;
    }
    const int heldBy = asksHolding.contains(asked.ask) ? asked.ask : 0;
    const size_t sizesUp = SizesUp(*texture);
    const bool isAskedAsBefore = asked.isDrawnBefore && IsNotWaitedFor(*texture);
    // One larger than a sheet, or a piece wider or taller than one, goes only as the frame's first, whatever
    // its pixels seem to leave: the making of a texture costs more a pixel the larger it is, and three in one
    // frame, a level's background among them, took 2.9, 0.8 and 6.5 ms of it on two cores under load.
    const bool isLarge = isPiece || size.x * size.y > SheetSide() * SheetSide();
    // One that went leaves its texture to the next of its size, which costs nothing to take.
    if (NativeTexture spare =
            isLarge || IsSheetSized(size) ? TakeSpare(size) : NativeTexture(nullptr, SDL_DestroyTexture)) {
      FrameRecorder::Note("a texture made ahead from one that went");
      texturesMadeAhead.push_back({.size = size,
                                   .texture = std::move(spare),
                                   .framesLeft = framesTextureMadeAheadKept,
                                   .picture = texture,
                                   .level = level,
                                   .grey = asked.grey,
                                   .isGuessed = !asked.isDrawnBefore,
                                   .heldBy = heldBy,
                                   .sizesUpWhenMade = sizesUp,
                                   .name = texture->name,
                                   .isAskedAsBefore = isAskedAsBefore});
      texturesAsked.erase(texturesAsked.begin() + std::ptrdiff_t(next));
      continue;
    }
    if (isLarge && made > 0) return;
    // It starts only where what a texture of its size took to make fits what is left of the frame, and
    // within the share of it that other work which could wait left: a frame without room for it is not given
    // it, however long it has waited. A level's read ahead of templates took 7.3 ms of the frame in which one
    // was made for 4.2 ms, 18.6 ms in all on an idle machine.
    const double guess = SecondsToMake(size, asked.framesWithoutRoom < framesWaitedForAmpleRoom);
    // One whose memory is new to the process, after others in the frame, needs room for twice its guess: the
    // clearing of that memory waits for a core where the frame's makes so far have left the renderer's
    // threads behind, and a level's page of 846 by 736, the fourth in its frame, took 5.7 and 6.0 ms where
    // 3.0 were guessed, its frame 17.0 ms.
    const bool isNewMemory = std::bit_width((unsigned long long)size.x * size.y) >= newMemoryBits;
    const double room = isNewMemory && made > 0 ? 2 * guess : guess;
    if (secondsLeft < room || !spare.Fits(room)) {
      if (waitsForRoom()) continue;
      return;
    }
    const bool grey = asked.grey, isGuessed = !asked.isDrawnBefore;
    texturesAsked.erase(texturesAsked.begin() + std::ptrdiff_t(next));
    const FrameRecorder::Scope scope("make a texture ahead");
    const FrameRecorder::Scope named(texture->name, true);
    const auto begun = std::chrono::steady_clock::now();
    NativeTexture native(
        SDL_CreateTexture(Native(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y),
        SDL_DestroyTexture);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    TookToMake(size, seconds);
    FrameRecorder::Note(
        fmt::format("{} texture made ahead, {} by {}, {:.1f} ms, guessed {:.1f} of {:.1f} left",
                    texture->name, size.x, size.y, seconds * 1e3, guess * 1e3, secondsLeft * 1e3));
    FrameSlice::Take(spare.Share());
    ++made;
    if (native && isPiece) {
      spareTextures.push_back({size, std::move(native), framesSheetSizedSpareKept});
    } else if (native) {
      texturesMadeAhead.push_back({.size = size,
                                   .texture = std::move(native),
                                   .framesLeft = framesTextureMadeAheadKept,
                                   .picture = texture,
                                   .level = level,
                                   .grey = grey,
                                   .isGuessed = isGuessed,
                                   .heldBy = heldBy,
                                   .sizesUpWhenMade = sizesUp,
                                   .name = texture->name,
                                   .isAskedAsBefore = isAskedAsBefore});
      AskMadeAhead(*texture, level, grey);
    }
    // As many as fit: a screen's icons are many and small.
    if (isLarge) return;
    secondsLeft -= seconds;
  }
}

bool Device::PutOnSheetAhead(size_t next, double& secondsLeft, const FrameSlice& spare) {
  const TextureAsked& asked = texturesAsked[next];
  const std::shared_ptr<const Texture> texture = asked.texture.lock();
  const int level = asked.level;
  const bool grey = asked.grey;
  // They go on in the order decoded, each once its decode is at hand. One up already, or whose picture at
  // that size and look is not at hand then, is left to its first draw: a shrink or grey here would take the
  // frame's time.
  if (texture && (texture->IsBeingDecodedAhead() || IsBeingMadeAhead(*texture, level, grey))) return false;
  const Picture* picture = texture ? PictureAtHand(*texture, level, grey) : nullptr;
  if (!picture || uploads.contains(std::tuple(texture.get(), level, grey, true)) ||
      uploads.contains(std::tuple(texture.get(), level, grey, false))) {
    texturesAsked.erase(texturesAsked.begin() + std::ptrdiff_t(next));
    return true;
  }
  // One that does not fit waits for a frame with more to spare, or else for its first draw, which would put
  // it on all the same.
  const int pixels = picture->width * picture->height;
  if (secondsLeft < sheetPixelSeconds * pixels || !spare.Fits(sheetPixelSeconds * pixels)) return false;
  texturesAsked.erase(texturesAsked.begin() + std::ptrdiff_t(next));
  FrameSlice::Take(spare.Share());
  const FrameRecorder::Scope scope("put on a sheet ahead");
  const FrameRecorder::Scope named(texture->name, true);
  const auto begun = std::chrono::steady_clock::now();
  isPuttingAhead = true;
  Uploaded(*texture, level, grey, true);
  isPuttingAhead = false;
  const double taken = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  sheetPixelSeconds = taken / std::max(pixels, 1);
  secondsLeft -= taken;
  return true;
}

double Device::SecondsToMake(glm::ivec2 size, bool isAmple) const {
  const long long pixels = (long long)size.x * size.y;
  const int bucket = std::bit_width((unsigned long long)pixels);
  // Of those measured, the nearest in size; a larger one's where two are as near.
  const auto distance = [bucket](const auto& measured) {
    return std::abs(measured.first - bucket) * 2 - (measured.first > bucket);
  };
  const auto nearest = std::ranges::min_element(texturePixelSeconds, {}, distance);
  if (nearest == texturePixelSeconds.end()) return defaultPixelSeconds * double(pixels);
  // One whose memory is new to the process costs about as much a pixel at every size, and as much as the
  // slowest of any size did lately, and a quarter more: the clearing of that memory takes the time, which
  // varies. Made one after another by a program of their own on two cores, a page of 1700 by 1532 and a
  // texture of 1024 by 1024 took 2.4 ns a pixel alike. In the game the page took 7.0 ms in one run and 10.0
  // in another, and guessed from those of about its size it took 8.5 ms where 6.6 were guessed and 6.7
  // left, its frame 17.5 ms; those of half its size had taken 2.9 ns a pixel, and it took 3.3.
  if (bucket >= newMemoryBits) {
    constexpr double margin = 1.25;
    double slowest = 0;
    for (auto measured = texturePixelSeconds.lower_bound(newMemoryBits);
         measured != texturePixelSeconds.end(); ++measured)
      slowest = std::max(slowest, std::ranges::max(measured->second));
    if (slowest > 0) return margin * slowest * double(pixels);
  }
  // A larger texture costs more a pixel: a quarter more for each doubling beyond the one measured.
  const auto perPixel = [bucket](const auto& measured) {
    return std::ranges::max(measured.second) * std::pow(1.25, std::max(0, bucket - measured.first));
  };
  double seconds = perPixel(*nearest);
  // Those of half as many pixels, which cost less a pixel, may have met memory new to the process where
  // those of about as many did not.
  const auto half = texturePixelSeconds.find(nearest->first - 1);
  if (isAmple && half != texturePixelSeconds.end()) seconds = std::max(seconds, perPixel(*half));
  return seconds * double(pixels);
}

void Device::TookToMake(glm::ivec2 size, double seconds) {
  const long long pixels = (long long)size.x * size.y;
  if (pixels <= 0) return;
  std::deque<double>& made = texturePixelSeconds[std::bit_width((unsigned long long)pixels)];
  made.push_back(seconds / double(pixels));
  if (made.size() > makesRemembered) made.pop_front();
}

void Device::MakeSheetAhead() {
  if (spareSheets.size() >= sheetsMadeAhead) return;
  const FrameRecorder::Scope scope("make a sheet ahead");
  const auto begun = std::chrono::steady_clock::now();
  NativeTexture made(MakeSheet(), SDL_DestroyTexture);
  sheetSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  // Those made ahead are kept, and taken last.
  if (made) spareSheets.emplace(spareSheets.begin(), std::move(made), std::numeric_limits<int>::max());
}

void Device::MakeTexturesAhead() {
  for (const auto& [texture, ahead] : decodedAhead) {
    if (!ahead.isAwaited || ahead.source.expired() || !IsLarge(*texture, 0)) continue;
    for (const int level : {0, 1}) {
      const glm::ivec2 size = glm::ceil(texture->Size() / float(1 << level));
      NativeTexture made(
          SDL_CreateTexture(Native(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y),
          SDL_DestroyTexture);
      if (made) {
        texturesMadeAhead.push_back({.size = size,
                                     .texture = std::move(made),
                                     .framesLeft = framesTextureMadeAheadKept,
                                     .picture = ahead.source,
                                     .level = level,
                                     .isGuessed = true});
      }
    }
  }
}

// Freeing a texture gives its pixels back to the system. Those of a scene that went, which all go at the
// start of one frame, are freed over a few, each frame freeing what its room leaves, as guessed from what
// freeing took lately by the pixel: a little of each frame, and nothing in one that its work so far has taken
// past the share of work that can wait, unless the textures have waited for as long already. The café's,
// freed beside a level's read ahead behind the curtain, took 1.5 to 9.4 ms of one frame on eight cores.
void Device::LetGoOfSome() {
  constexpr long long pixelsAFrame = 2 << 20;
  constexpr double secondsAFrame = 0.001;
  constexpr double share = 0.004;
  constexpr int framesWaitedAtMost = 15;
  double spent = 0;
  long long pixels = 0;
  while (!going.empty() && pixels < pixelsAFrame) {
    int width = 0, height = 0;
    SDL_QueryTexture(going.front().get(), nullptr, nullptr, &width, &height);
    const long long size = (long long)width * height;
    const double guess = freeingPixelSeconds * double(size);
    const bool isFirst = pixels == 0;
    if (!isFirst && spent + guess > secondsAFrame) break;
    const bool fits = FrameSlice::SecondsOfFrame() + guess <= FrameSlice::AtPriority(share);
    if (isFirst && !fits && ++framesWaitedToLetGo < framesWaitedAtMost) break;
    framesWaitedToLetGo = 0;
    const auto begun = std::chrono::steady_clock::now();
    going.pop_front();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    if (size > 0) freeingPixelSeconds = seconds / double(size);
    spent += seconds;
    pixels += std::max(size, 1LL);
  }
}

bool Device::IsLarger(glm::ivec2 size) const {
  return (long long)size.x * size.y > (long long)SheetSide() * SheetSide();
}

bool Device::IsSheetSized(glm::ivec2 size) const {
  return !IsLarger(size) && (long long)size.x * size.y * 2 > (long long)SheetSide() * SheetSide();
}

namespace {

size_t BytesOf(SDL_Texture* texture) {
  if (!texture) return 0;
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  return size_t(width) * size_t(height) * sizeof(Picture::Pixel);
}

size_t BytesOf(const std::shared_future<Picture>& picture) {
  if (!picture.valid() || picture.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return 0;
  return picture.get().pixels.size() * sizeof(Picture::Pixel);
}

}  // namespace

TexturesHeld TexturesHeld::Now() { return current ? current->Held() : TexturesHeld{}; }

TexturesHeld TexturesHeld::Listed() { return current ? current->Held(true) : TexturesHeld{}; }

TexturesHeld Device::Held(bool isListed) const {
  TexturesHeld held;
  const auto sized = [](int level) {
    return level == 0   ? std::string("at full size")
           : level == 1 ? std::string("halved")
                        : fmt::format("halved {} times", level);
  };
  const auto list = [&](const std::weak_ptr<const Texture>& source, std::string what, size_t bytes) {
    if (!isListed || bytes == 0) return;
    const std::shared_ptr<const Texture> texture = source.lock();
    const glm::ivec2 size = texture ? glm::ivec2(texture->Size()) : glm::ivec2(0);
    held.parts.push_back({texture ? texture->name : "(gone)", std::move(what), size.x, size.y, bytes});
  };
  const auto onSheet = [&](const Upload& upload) {
    held.pictures += BytesOf(upload.texture.get());
    if (upload.sheet)
      held.onSheets += size_t(upload.place.w) * size_t(upload.place.h) * sizeof(Picture::Pixel);
  };
  for (const auto& [key, upload] : uploads) {
    onSheet(upload);
    const auto& [texture, level, grey, shared] = key;
    const size_t bytes = upload.sheet
                             ? size_t(upload.place.w) * size_t(upload.place.h) * sizeof(Picture::Pixel)
                             : BytesOf(upload.texture.get());
    list(upload.source,
         fmt::format("up whole {}, {}{}{}", upload.sheet ? "on a sheet" : "on its own", sized(level),
                     grey ? ", grey" : "", upload.isMadeAhead ? ", made ahead" : ""),
         bytes);
  }
  for (const auto& [key, piece] : pieces) {
    onSheet(piece.upload);
    const auto& [texture, level, grey, corners] = key;
    const size_t bytes = piece.upload.sheet ? size_t(piece.upload.place.w) * size_t(piece.upload.place.h) *
                                                  sizeof(Picture::Pixel)
                                            : BytesOf(piece.upload.texture.get());
    list(piece.upload.source,
         fmt::format("in pieces {}, {}{}", piece.upload.sheet ? "on sheets" : "on their own", sized(level),
                     grey ? ", grey" : ""),
         bytes);
  }
  held.sheetCount = sheets.size();
  for (const auto& sheet : sheets) held.sheets += BytesOf(sheet->Native());
  for (const auto& texture : replaced) held.sheets += BytesOf(texture.get());
  for (const auto& [texture, frames] : spareSheets) held.spareSheets += BytesOf(texture.get());
  for (const auto& spare : spareTextures) held.spareTextures += BytesOf(spare.texture.get());
  for (const auto& made : texturesMadeAhead) {
    const size_t bytes = BytesOf(made.texture.get());
    held.madeAhead += bytes;
    const std::shared_ptr<const Texture> picture = made.picture.lock();
    const auto ahead = picture ? decodedAhead.find(picture.get()) : decodedAhead.end();
    const bool isForScene = ahead != decodedAhead.end() && ahead->second.isKeptForScene;
    list(made.picture,
         fmt::format("made ahead, {}{}{}, {}", sized(made.level), made.grey ? ", grey" : "",
                     made.isGuessed ? ", its size a guess" : "",
                     !IsHeld(made) ? fmt::format("{} frames left", std::max(made.framesLeft, 0))
                     : isForScene  ? "held for the scene"
                                   : "held until drawn"),
         bytes);
  }
  for (const auto& texture : going) held.going += BytesOf(texture.get());
  for (const auto& [layer, texture] : layers) held.layers += BytesOf(texture.get());
  if (glyphs) held.glyphs = BytesOf(glyphs->Native());
  // The copies of one picture share its decode (see ShareDecode), which is counted once, as kept for what
  // keeps it longest: a café's page that a return of the café asked for again, sharing the decode of the
  // copy drawn before, was counted a second time, 14 MB.
  struct Keep {
    size_t bytes = 0;
    int why = 0;  // 2 for a scene, 1 once drawn, 0 else
    int sharers = 0;
  };
  std::map<const Picture*, Keep> kept;
  const auto why = [](const Ahead& ahead) {
    return ahead.isKeptForScene ? 2 : !ahead.isAwaited && !ahead.isLate && ahead.isUsed ? 1 : 0;
  };
  const auto eachDecoded = [](const Ahead& ahead, const auto& call) {
    for (const std::shared_future<Picture>* made : {&ahead.picture, &ahead.halved}) {
      if (const size_t bytes = BytesOf(*made)) call(&made->get(), bytes);
    }
    for (const auto& [look, made] : ahead.made) {
      if (const size_t bytes = BytesOf(made)) call(&made.get(), bytes);
    }
  };
  for (const auto& [texture, ahead] : decodedAhead) {
    eachDecoded(ahead, [&](const Picture* picture, size_t bytes) {
      Keep& keep = kept[picture];
      keep.bytes = bytes;
      keep.why = std::max(keep.why, why(ahead));
      ++keep.sharers;
    });
  }
  for (const auto& [picture, keep] : kept) {
    held.decodes += keep.bytes;
    if (keep.why == 2) held.decodesKeptForScene += keep.bytes;
    if (keep.why == 1) held.decodesKeptOnceDrawn += keep.bytes;
  }
  for (const auto& [texture, ahead] : decodedAhead) {
    if (!isListed) break;
    size_t bytes = 0;
    int sharers = 0;
    eachDecoded(ahead, [&](const Picture* picture, size_t size) {
      bytes += size;
      sharers = std::max(sharers, kept[picture].sharers);
    });
    const std::string_view reason = why(ahead) == 2                       ? "kept for the scene"
                                    : why(ahead) == 1                     ? "kept once drawn"
                                    : ahead.hasPieces                     ? "kept while in pieces"
                                    : ahead.framesLeft > framesKeptUnused ? "kept until drawn"
                                    : ahead.isUsed                        ? "kept a while after its draw"
                                                                          : "kept a while undrawn";
    list(
        ahead.source,
        fmt::format(
            "decode, {}{}{}", reason,
            ahead.made.empty() ? "" : fmt::format(", with {} sizes or looks made from it", ahead.made.size()),
            sharers > 1 ? fmt::format(", shared by {} copies", sharers) : ""),
        bytes);
  }
  // Not in the order of the pictures' addresses, which differs from run to run.
  std::ranges::sort(held.parts, std::greater{}, [](const TexturesHeld::Part& part) {
    return std::tie(part.bytes, part.name, part.what, part.width, part.height);
  });
  return held;
}

NativeTexture Device::TakeSpare(glm::ivec2 size) {
  const auto spare =
      std::ranges::find(spareTextures.rbegin(), spareTextures.rend(), size, &SpareTexture::size);
  if (spare == spareTextures.rend()) return {nullptr, SDL_DestroyTexture};
  NativeTexture taken = std::move(spare->texture);
  spareTextures.erase(std::next(spare).base());
  return taken;
}

bool Device::IsHeld(const TextureMadeAhead& made) const {
  const std::shared_ptr<const Texture> picture = made.picture.lock();
  if (!picture) return false;
  const auto ahead = decodedAhead.find(picture.get());
  if (ahead != decodedAhead.end() && ahead->second.isKeptForScene && ahead->second.source.lock() == picture)
    return true;
  return asksHolding.contains(made.heldBy) && SizesUp(*picture) <= made.sizesUpWhenMade;
}

size_t Device::SizesUp(const Texture& texture) const {
  size_t sizes = 0;
  for (auto upload = uploads.lower_bound({&texture, std::numeric_limits<int>::min(), false, false});
       upload != uploads.end() && std::get<0>(upload->first) == &texture; ++upload)
    ++sizes;
  for (auto drawn = drawnFromOther.lower_bound({&texture, std::numeric_limits<int>::min(), false, false});
       drawn != drawnFromOther.end() && std::get<0>(drawn->first) == &texture; ++drawn)
    ++sizes;
  return sizes;
}

bool Device::IsUnwanted(const TextureMadeAhead& made) const {
  const std::shared_ptr<const Texture> picture = made.picture.lock();
  if (!picture) return true;
  for (auto upload = uploads.lower_bound({picture.get(), std::numeric_limits<int>::min(), false, false});
       upload != uploads.end() && std::get<0>(upload->first) == picture.get(); ++upload) {
    const auto& [_, level, grey, shared] = upload->first;
    if (grey == made.grey && (level == made.level || (!shared && made.isGuessed))) return true;
  }
  return false;
}

NativeTexture Device::Create(const Picture& picture, const SDL_Rect& piece, const Texture* source,
                             bool* isMadeAhead) {
  NativeTexture native(nullptr, SDL_DestroyTexture);
  const glm::ivec2 size(piece.w, piece.h);
  auto madeAhead = std::ranges::find_if(texturesMadeAhead, [&](const TextureMadeAhead& made) {
    return made.size == size && source && made.picture.lock().get() == source;
  });
  if (madeAhead == texturesMadeAhead.end())
    madeAhead = std::ranges::find(texturesMadeAhead, size, &TextureMadeAhead::size);
  const bool isTaken = madeAhead != texturesMadeAhead.end();
  NativeTexture spare = isTaken ? NativeTexture(nullptr, SDL_DestroyTexture) : TakeSpare(size);
  if (isMadeAhead) *isMadeAhead = isTaken || spare;
  if (isTaken) {
    native = std::move(madeAhead->texture);
    texturesMadeAhead.erase(madeAhead);
  } else if (spare) {
    FrameRecorder::Note("a picture copied into a texture that went");
    native = std::move(spare);
  } else {
    const FrameRecorder::Scope scope("make a texture");
    const auto begun = std::chrono::steady_clock::now();
    native.reset(
        SDL_CreateTexture(Native(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, piece.w, piece.h));
    TookToMake(size, std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
  }
  if (!native) {
    Log::Warning(fmt::format("An image cannot be drawn: {}", SDL_GetError()));
    return native;
  }
  const FrameRecorder::Scope scope("copy into a texture");
  SDL_UpdateTexture(native.get(), nullptr, &picture.At(piece.x, piece.y),
                    picture.width * int(sizeof(Picture::Pixel)));
  SetBlend(native.get(), Blend::Over);
  return native;
}

Device::Upload Device::Share(const Picture& picture, const SDL_Rect& piece) {
  for (const std::shared_ptr<TextureSheet>& sheet : sheets) {
    const std::optional<SDL_Rect> place = sheet->Add(picture, piece);
    std::ranges::move(sheet->TakeReplaced(), std::back_inserter(replaced));
    if (place) return {.sheet = sheet, .place = *place};
  }
  isSheeted = true;
  const int side = SheetSide();
  // Every sheet starts at its whole size, and so a spare fits any new one.
  NativeTexture spare(nullptr, SDL_DestroyTexture);
  if (!spareSheets.empty()) {
    spare = std::move(spareSheets.back().first);
    spareSheets.pop_back();
  }
  const auto sheet = std::make_shared<TextureSheet>(Native(), side, glm::ivec2(side), std::move(spare));
  const std::optional<SDL_Rect> place = sheet->Add(picture, piece);
  std::ranges::move(sheet->TakeReplaced(), std::back_inserter(replaced));
  if (!place) {
    NativeTexture unused = sheet->TakeTexture();
    if (unused && spareSheets.size() < spareSheetsKept)
      spareSheets.emplace_back(std::move(unused), framesSpareSheetKept);
    return {};
  }
  sheets.push_back(sheet);
  return {.sheet = sheet, .place = *place};
}

int Device::SheetSide() const {
  SDL_RendererInfo info;
  SDL_GetRendererInfo(Native(), &info);
  return std::min({sheetSide, info.max_texture_width, info.max_texture_height});
}

SDL_Texture* Device::MakeSheet() const {
  const int side = SheetSide();
  SDL_Texture* const texture =
      SDL_CreateTexture(Native(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, side, side);
  if (texture) SetBlend(texture, Blend::Over);
  return texture;
}

bool Device::IsOpaque(const Texture& texture, const Rect& part, int reach) {
  const auto key = std::tuple(&texture, part.min.x, part.min.y, part.max.x, part.max.y, reach);
  if (const auto known = opaqueParts.find(key); known != opaqueParts.end() && !known->second.first.expired())
    return known->second.second;
  const auto ahead = decodedAhead.find(&texture);
  const bool isAhead = ahead != decodedAhead.end() && !ahead->second.source.expired();
  // Which squares are opaque is kept for as long as the picture lives, beyond its decode: the café's floors
  // were drawn blended and hid nothing once theirs had gone, until the next zoom decoded them again.
  auto kept = squaresKept.find(&texture);
  if (kept != squaresKept.end() && kept->second.first.expired()) {
    squaresKept.erase(kept);
    kept = squaresKept.end();
  }
  if (kept == squaresKept.end() && isAhead && ahead->second.squares.valid() &&
      IsReady(ahead->second.squares)) {
    std::erase_if(squaresKept, [](const auto& entry) { return entry.second.first.expired(); });
    kept = squaresKept.try_emplace(&texture, texture.weak_from_this(), ahead->second.squares).first;
  }
  // A decode still under way is not waited for.
  const Picture* picture = isAhead && ahead->second.picture.valid() && IsReady(ahead->second.picture)
                               ? &ahead->second.picture.get()
                               : nullptr;
  if (!picture && kept == squaresKept.end()) return false;
  const glm::ivec2 size(texture.Size());
  const glm::ivec2 from = glm::max(glm::ivec2(glm::floor(part.min)) - reach, 0);
  const glm::ivec2 to = glm::min(glm::ivec2(glm::ceil(part.max)) + reach, size);
  // The pixels of the squares that are not opaque throughout, or all of them for a picture decoded on the
  // spot.
  const OpaqueSquares whole{.columns = 1, .isOpaque = {false}};
  const OpaqueSquares& squares = kept != squaresKept.end() ? kept->second.second.get() : whole;
  const int side = &squares == &whole ? std::max({1, size.x, size.y}) : OpaqueSquares::side;
  // A picture whose header is whole but whose pixels are damaged decodes to nothing, and has no squares.
  const auto isOfSize = [&] {
    if (picture && (picture->width != size.x || picture->height != size.y)) return false;
    if (&squares == &whole) return true;
    const int rows = (size.y + side - 1) / side;
    return squares.columns == (size.x + side - 1) / side &&
           std::ssize(squares.isOpaque) == squares.columns * rows;
  };
  bool isOpaque = from.x < to.x && from.y < to.y && isOfSize();
  for (int row = from.y / side; isOpaque && row * side < to.y; ++row) {
    for (int column = from.x / side; isOpaque && column * side < to.x; ++column) {
      if (squares.isOpaque[size_t(row) * squares.columns + column]) continue;
      // Not known without the pixels.
      if (!picture) return false;
      for (int y = std::max(from.y, row * side); isOpaque && y < std::min(to.y, (row + 1) * side); ++y) {
        for (int x = std::max(from.x, column * side); isOpaque && x < std::min(to.x, (column + 1) * side);
             ++x)
          isOpaque = picture->At(x, y)[3] == 255;
      }
    }
  }
  // Those of pictures that went are swept out now and then, not at every question.
  if (opaqueParts.size() >= opaquePartsSweptAt) {
    std::erase_if(opaqueParts, [](const auto& entry) { return entry.second.first.expired(); });
    opaquePartsSweptAt = std::max<size_t>(1024, 2 * opaqueParts.size());
  }
  opaqueParts[key] = {texture.weak_from_this(), isOpaque};
  return isOpaque;
}

SDL_Texture* Device::LayerTexture(Layer layer) {
  NativeTexture& texture = layers.try_emplace(layer, nullptr, SDL_DestroyTexture).first->second;
  if (texture) return texture.get();
  texture.reset(SDL_CreateTexture(Native(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, frameSize.x,
                                  frameSize.y));
  if (!texture) Fail("make a screen-sized texture");
  ++changes;
  return texture.get();
}

SDL_BlendMode Device::BlendMode(Blend blend) {
  const SDL_BlendFactor source = blend == Blend::Over ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ZERO;
  const SDL_BlendFactor beneath =
      blend == Blend::KeepInside ? SDL_BLENDFACTOR_SRC_ALPHA : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
  return SDL_ComposeCustomBlendMode(source, beneath, SDL_BLENDOPERATION_ADD, source, beneath,
                                    SDL_BLENDOPERATION_ADD);
}

void Device::SetBlend(SDL_Texture* texture, Blend blend) {
  SDL_SetTextureBlendMode(texture, BlendMode(blend));
}

}  // namespace engine
