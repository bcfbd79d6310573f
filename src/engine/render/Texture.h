#pragma once

#include "engine/base/Math.h"
#include "engine/content/Asset.h"
#include "engine/render/Picture.h"

namespace engine {

// An image file, always held by shared_ptr. It is decoded when first drawn, so a run without
// drawing never pays for it.
class Texture : public Asset, public std::enable_shared_from_this<Texture> {
 public:
  // Takes the bytes of a PNG or JPEG file.
  explicit Texture(std::string encoded);
  // Takes pixels already in memory, as a picture of the screen: its first draw copies them where another's
  // decodes its bytes, and nothing is encoded. Two such textures are never taken for copies of each other.
  explicit Texture(Picture pixels);

  // False if the bytes are not an image.
  bool IsValid() const { return size.x > 0; }
  Vec2 Size() const { return size; }
  // Empty for one made from pixels.
  const std::string& Bytes() const { return encoded; }
  // Empty for one made from bytes.
  const Picture& Pixels() const { return pixels; }

  // Decodes these on another thread, in this order, so that their first uploads, at whatever size, wait for
  // at most what is left of that. For the few large images of the first screens, which can be decoded while
  // the window opens: each stays decoded until a while after its first upload. The device keeps them.
  // Each is decoded once, however often it is asked for; a later call adds to the end of what is left. One
  // that is drawn before its decoding has begun is decoded on the spot. Unless waited for, a picture that was
  // never drawn and is still being decoded is left out of the frames that would draw it: for those that are
  // built behind a curtain, which waits for the decoding.
  // One that is never drawn goes after some seconds, or, if it is kept until drawn, once its texture goes.
  static void DecodeAhead(std::vector<std::shared_ptr<const Texture>> textures, bool isWaitedFor = true,
                          bool isKeptUntilDrawn = false);
  // The same while a window is open, and nothing otherwise: for the pictures of a scene that is being loaded,
  // which a run that draws nothing never decodes.
  static void DecodeAheadOfDrawing(std::vector<std::shared_ptr<const Texture>> textures,
                                   bool isWaitedFor = true, bool isKeptUntilDrawn = false);
  // Keeps the decodes of these that were asked ahead, drawn or not, until `StopKeeping`: for a scene's
  // pictures, which it may draw at a new size or look at any time.
  static void Keep(const std::vector<std::shared_ptr<const Texture>>& textures);
  // And lets them go: for a scene's pictures once the scene has gone.
  static void StopKeeping(const std::vector<std::weak_ptr<const Texture>>& textures);
  // Whether any picture asked ahead is still being decoded.
  static bool IsDecodingAhead();
  // Whether the decoder's thread has decodes that went still to let go, as it has once any go, or
  // the window has decodes or textures that went still to free, in its frames: their memory goes back to the
  // system meanwhile, which holds up what the main thread maps or first touches, and the other way round:
  // freeing a texture of the café beside a level's read ahead took 4.3 ms of its frame, and 0.3 ms before it.
  static bool IsLettingGo();
  // Whether the window has a texture larger than a sheet asked ahead that has waited its while for a frame
  // with room for it: one on memory new to the process, as a level's background of 1448 by 1640 is, takes
  // 8 to 10 ms to make, more than a drawn frame leaves spare, and was made in the frame that first drew it.
  // A frame held behind a cover (see Screen::HoldFrame) leaves it that room.
  static bool IsWaitingForRoom();
  // For a test: while held, the decoder's thread waits before it lets go of each such lot, so that the test
  // sees what waits for it. The engine's shut-down lifts the hold.
  static void HoldLettingGoForTests(bool isHeld);
  // The textures that a scene's load has a window make ahead, in the time that its frames leave spare, for as
  // long as it holds this: those not made by then are not made, so that a load that is done, or ends with its
  // scene, leaves no work to the next.
  class TexturesAhead {
   public:
    TexturesAhead();
    TexturesAhead(const TexturesAhead&) = delete;
    TexturesAhead& operator=(const TexturesAhead&) = delete;
    ~TexturesAhead();

    // While a window is open, has it make the textures of these pictures, so that the frame that first draws
    // one only copies it in: for a scene's pictures, which it asks for behind its curtain. Each gets those of
    // the sizes and looks at which pictures of its name went up before, as a screen draws them, and no other:
    // making a texture costs the software renderer some milliseconds for one larger than a sheet, and a level
    // made its board's atlas pages whole, 4.9 to 7.5 ms each, which the first levels never drew. Nor does a
    // picture that is drawn without until it is up, as the café's pages are, get those at which one of its
    // name had its texture made so and let it go undrawn, until one is drawn whole so again. The world's
    // pictures go onto the sheets, and one of a name that went onto the sheets whole before is put on them
    // again, at the sizes and looks that it went on at, once its decode is at hand; one of a name that went
    // on in pieces gets its pieces' textures, as `AskPieces` gives.
    void Ask(const std::vector<std::shared_ptr<const Texture>>& textures);
    // Only the textures of the pieces wider or taller than a sheet, which have textures of their own, that
    // pictures of these names had, where none went that such a piece could take: they are kept for whenever
    // the piece is first drawn, as a café area's once the camera comes to it. The café that came back after
    // a level, its spare textures gone, made its area's piece of 724 by 1354 in the frame, 6.5 ms.
    void AskPieces(const std::vector<std::shared_ptr<const Texture>>& textures);
    // The same for a picture that the first frame of its scene draws whole at that size, as a level's
    // background: where no picture of its name went up whole before, it gets one of that size if that is
    // larger than a sheet, which its first draw, at whatever size, settles.
    void AskDrawnWhole(const std::shared_ptr<const Texture>& texture, int level = 0);
    // The same for pictures that a scene draws whole as they grow into view, as the curtain's hints do at the
    // first level, passing through each size that the painter shrinks a picture to: each gets those of every
    // size, plain, and of the sizes and looks that pictures of its name went up at before, and keeps them,
    // for as long as this lives, until its picture is first drawn; and those of its pieces, as `AskPieces`
    // gives.
    // The first level's curtain made the texture of its pieces' page whole, 1544 by 1336, in the frame that
    // drew its hint at full size, 5.6 to 9.0 ms.
    void AskAtEverySize(const std::vector<std::shared_ptr<const Texture>>& textures);
    // Has what is made for it from here on kept, for as long as this lives, until each picture is first
    // drawn at a size that was not up when its texture was made, however long that takes: for a picture
    // that a later scene draws first, as a level's background is asked in the café, whose frames have room
    // for its texture where the curtain's have none.
    void KeepUntilDrawn();
    // While a window is open, has the frames from this one on, until `StopAskingWhatIsDrawn` or this goes,
    // ask for the textures of the pictures that they would put up, at the sizes and looks that they draw them
    // at, and leave those pictures out meanwhile: for a scene about to show behind a cover that hides all of
    // it, whose first frame would otherwise make its pictures' textures at sizes that no frame drew before.
    // The café's first frame after Play made that of its signs, 5.8 ms on an idle machine.
    void AskWhatIsDrawn();
    void StopAskingWhatIsDrawn();
    // Whether the window has some of those still to make, for half a second from the last asked: a busy
    // machine's frames may leave too little spare for them all.
    bool IsMaking() const;
    // Whether some of those are still to make, however long they have waited for a frame with room: for a
    // popup, which can wait a while for its pictures where a scene's load cannot.
    bool IsLeft() const;

   private:
    // Asks it at the sizes and looks that its name went up at before; whether it went up whole.
    bool AskAsBefore(const std::shared_ptr<const Texture>& texture);
    void Add(const std::shared_ptr<const Texture>& texture, int level, bool grey, bool isDrawnBefore,
             bool isOnSheet) const;

    int ask = 0;
    int askedAt = 0;  // the frame
  };
  // Whether this one was asked ahead and is still being decoded.
  bool IsBeingDecodedAhead() const;

 private:
  std::string encoded;
  Picture pixels;
  Vec2 size{0};
};

}  // namespace engine
