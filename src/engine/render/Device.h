#pragma once

#include <SDL.h>

#include <deque>
#include <set>

#include "engine/base/Math.h"
#include "engine/render/Geometry.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Picture.h"
#include "engine/render/TextureSheet.h"
#include "engine/render/TexturesHeld.h"

namespace engine {

class FrameSlice;
class Texture;

// A platform window with its graphics context and all that was uploaded to it. Pixels are
// premultiplied by alpha throughout, so that normal and additive quads share a batch.
class Device {
 public:
  // What a drawn pixel does to the one beneath.
  enum class Blend { Over, KeepInside, KeepOutside };
  // Screen-sized pictures to draw into on the way to the screen.
  enum class Layer { Content, Mask, Capture };

  // Throws, with the platform's reason, if there is nothing to draw with.
  Device(const std::string& title, glm::ivec2 size, uint32_t windowFlags);
  ~Device();

  // The open window's device, or else one that needs no display.
  static Device& Current();

  SDL_Window* NativeWindow() const { return window.get(); }
  SDL_Renderer* Native() const { return renderer.get(); }
  glm::ivec2 PixelSize() const;

  void BeginFrame(glm::ivec2 size);
  // A window's device, once the frame is shown, with what is left of the frame's sixtieth of a second: makes
  // ahead, if it fits, what a later frame would otherwise make. Its first frames, which set up the game, are
  // long, and those after them short.
  void UseSpareTime(double secondsLeft);
  Picture ReadPixels() const;

  // Where an uploaded picture lies: the native texture, none if the picture cannot be decoded, and the part
  // of it that holds the picture, in fractions of its size from its top-left corner.
  struct Placement {
    SDL_Texture* texture = nullptr;
    Rect uv = unitRect;
  };
  // The texture shrunk by 2 to the power of `level`. Shared ones go onto sheets with others that are shared,
  // as long as they fit. A picture is up once at each size and look: one up whole on a texture of its own is
  // drawn from there when asked for shared too, and one up whole on a sheet when asked for on its own. In a
  // window, one larger than a sheet that is up at another size in its look, and whose texture at this one
  // nothing made ahead, is drawn from the nearest such size for up to half a second, while what the frames
  // leave spare makes that texture.
  Placement Uploaded(const Texture& texture, int level, bool grey, bool shared = false);
  // The same for the part of it that a quad draws, in its pixels from its top-left corner. A shared picture
  // that does not fit on a sheet at that size goes onto sheets in pieces, a piece for each part drawn, once
  // its picture at that size and look is at hand: a texture of its own would cost the software renderer the
  // making of as many sheets as it covers, in the frame that first draws it. A part larger than a sheet has a
  // texture of its own size; one not shared goes in pieces only where the part fits on a sheet, and whole
  // otherwise. The placement is then good for that part only. One up whole on a texture of its own at that
  // size and look is drawn from there, and its pieces go at the next frame's start.
  Placement Uploaded(const Texture& texture, int level, bool grey, bool shared, const Rect& part);
  SDL_Texture* LayerTexture(Layer layer);
  // Whether every pixel of that part of the texture, in pixels from its top-left corner, and of `reach` more
  // round it, is opaque. False when its picture is no longer at hand: it is read from the decode that its
  // first upload kept.
  bool IsOpaque(const Texture& texture, const Rect& part, int reach);
  GlyphAtlas& Glyphs() { return *glyphs; }
  // Counts what may have changed the pixels of a texture that was drawn from, or let one go: whatever went
  // at the start of a frame. A new upload goes where nothing drawn since samples, and is not counted.
  size_t Changes() const { return changes + glyphs->Changes(); }
  // The textures of pictures and sheets that went and wait to be freed.
  size_t TexturesGoing() const { return going.size(); }
  static SDL_BlendMode BlendMode(Blend blend);
  static void SetBlend(SDL_Texture* texture, Blend blend);

  // A kind of draw, whose code the software renderer makes the first time that a process meets it, in tens of
  // milliseconds, and keeps on disk for the processes after, which read it back in less than one: the call,
  // what it draws into, how it blends, and the texture that it samples, if any, with how. The code for a
  // texture depends on whether each of its sides is a power of two.
  struct DrawKind {
    enum class Call : uint8_t { Geometry, Copy, Fill };
    enum class Sides : uint8_t { None, PowersOfTwo, Neither, WidthPowerOfTwo, HeightPowerOfTwo };
    Call call = Call::Geometry;
    bool isIntoWindow = false;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Sides texture = Sides::None;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    auto operator<=>(const DrawKind&) const = default;
  };
  // The kinds that the painter draws on a screen of that size, in pixels, in the order that the game's
  // frames first draw them; the first KindsDrawnBeforePlay of them are all that the frames up to the title's
  // Play draw.
  static std::vector<DrawKind> KindsDrawn(glm::ivec2 screen);
  static size_t KindsDrawnBeforePlay(glm::ivec2 screen);
  // The kind of that call from that texture, or from none, as the renderer draws, blends and samples now.
  static DrawKind KindOf(SDL_Renderer* renderer, DrawKind::Call call, SDL_Texture* texture);
  // As a window does before it shows: draws each of the kinds that the painter draws once, and shows that,
  // so that neither the making of their code nor the setting up of the window's showing falls to a frame.
  // Where a renderer of their own makes them meanwhile (see KindsAhead), only those drawn up to Play, the
  // rest following in the frames after, once their code is on the disk.
  void DrawEachKindOnce();
  // Draws each of those kinds that sample a texture where a renderer that has made the code of none finds it,
  // each on a renderer of its own where it makes code: a renderer that has made one keeps the code of the
  // next under other keys than one that reads all that it draws from the disk looks for.
  void DrawEachKindAsFirst() const;

  // With each picture's parts where `isListed`.
  TexturesHeld Held(bool isListed = false) const;

 private:
  // A window's kinds of draw, made by a renderer of their own on a window that nobody sees, on a thread of
  // its own, from the window's start.
  class KindsAhead;
  // The window's next kinds of the table whose code the thread has put on the disk, as many as that time
  // fits; once all are drawn, the thread goes.
  void DrawKindsAhead(double& secondsLeft, const FrameSlice& spare);

  // First member, so that video shuts down last.
  struct Video {
    Video();
    ~Video();
  };
  struct Upload {
    std::weak_ptr<const Texture> source;
    NativeTexture texture{nullptr, SDL_DestroyTexture};
    // Or else its place on a sheet.
    std::shared_ptr<TextureSheet> sheet;
    SDL_Rect place{};
    // Its texture was made ahead, as a scene's that asks for it again, or kept from one that went; or a load
    // asked for it ahead, and no frame had room for it before its first draw made it. Either is left to the
    // next picture of its size once it goes.
    bool isMadeAhead = false;
  };

  // The picture at that size and look: the decode kept for it, or else `made` from it.
  const Picture& Prepare(const Texture& texture, int level, bool grey, Picture& made) const;
  // For the first frames, before the window shows: the textures of the pictures decoded ahead that are larger
  // than a sheet, at full size and at half. Making a texture that large costs the software renderer more than
  // the copying of the picture into it, and its size is known before the picture is decoded. The sheets kept
  // made ahead are made one a frame, as before: made here they would hold the window back by 30 ms.
  void MakeTexturesAhead();
  // Into one of those made ahead, if one is of its size: the one made for that picture first.
  // Says in `isMadeAhead` whether it was.
  NativeTexture Create(const Picture& picture, const SDL_Rect& piece, const Texture* source = nullptr,
                       bool* isMadeAhead = nullptr);
  Upload Share(const Picture& picture, const SDL_Rect& piece);
  static Placement Placed(const Upload& upload);
  // Has the decoder grey the picture at that size, once it is up plain there, unless that is larger than a
  // sheet: a picture that a screen draws whole is often greyed soon after, as a button once it is tapped,
  // and greying it in that frame took the title's 1.8 ms on two loaded cores. The frame that greys it then
  // only copies it in. A larger one's grey would hold as much memory again for as long as its decode.
  void AskGreyAhead(const Texture& texture, int level) const;
  // Whether its picture at that size is larger than a sheet.
  bool IsLarge(const Texture& texture, int level) const;
  // Whether it goes onto a sheet whole at that size, its gutter round it. One that does not goes on in
  // pieces: a page narrower than a sheet but taller, as a level's 972 by 1036, had a texture of its own made
  // in the frame that first drew it, 3.0 to 3.3 ms.
  bool FitsOnSheet(const Texture& texture, int level) const;
  // Whether a piece of the picture of that size is up at that size and look of the picture.
  bool IsPieceUp(const Texture& texture, int level, bool grey, glm::ivec2 size) const;
  // Whether it was asked ahead without waiting, and is drawn without until it is up.
  static bool IsNotWaitedFor(const Texture& texture);
  bool IsLookUp(const Texture& texture, bool grey) const;
  const Upload& StandIn(const Texture& texture, int level, bool grey) const;
  int SheetSide() const;
  // A texture for a sheet, of its whole size.
  SDL_Texture* MakeSheet() const;
  // One more of those kept made ahead, if fewer are.
  void MakeSheetAhead();
  // The textures of the next pictures asked for ahead that are not up, as many as that time fits: the frame
  // that first draws one then only copies the picture into it.
  void MakeTextureAhead(double secondsLeft, const FrameSlice& spare);
  // Puts that picture asked for ahead, by its place among those asked, onto a sheet, at the size and look at
  // which pictures of its name went onto the sheets before, if that time fits it, as the frame that first
  // draws it would. False once the frame has no time left for it, or its decode is still to come.
  bool PutOnSheetAhead(size_t asked, double& secondsLeft, const FrameSlice& spare);
  // What making a texture of that size would take, from what the slowest of the last few of about as many
  // pixels took, and, `isAmple`, of half as many; for one whose memory is new to the process, from the
  // slowest a pixel of all such sizes, and a quarter more. Their making costs the software renderer the
  // clearing of their memory, which takes several times longer where the memory is new to the process than
  // where one that went had it: on two busy cores the same picture of 1056 by 788 took 0.3 to 2.4 ms, and
  // one of 972 by 1036 2.9 to 3.7. Guessed from the last alone, one of 948 by 900 took 2.7 ms where 0.3 were
  // guessed, and its frame 18.1 ms.
  double SecondsToMake(glm::ivec2 size, bool isAmple = false) const;
  void TookToMake(glm::ivec2 size, double seconds);

  Video video;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{nullptr, SDL_DestroyRenderer};
  std::unique_ptr<KindsAhead> kindsAhead;  // until the window has drawn the whole table
  size_t kindsUp = 0;                      // of the table, drawn by the window's renderer
  double kindSeconds = 0.004;              // that drawing a kind from the disk took lately, or a guess
  std::map<std::tuple<const Texture*, int, bool, bool>, Upload> uploads;
  // The asks that drew from the picture's upload of the other kind at their size and look, which count as
  // drawn at that size as an upload of their own would.
  std::map<std::tuple<const Texture*, int, bool, bool>, std::weak_ptr<const Texture>> drawnFromOther;
  // The pieces of shared pictures larger than a sheet, by picture, size, look and the corners of the piece
  // in the picture at that size.
  struct Piece {
    Upload upload;
    SDL_Rect rect{};      // in the picture at its size
    glm::ivec2 whole{0};  // the size of that picture
  };
  std::map<std::tuple<const Texture*, int, bool, std::array<int, 4>>, Piece> pieces;
  // Each goes once nothing on it is drawn any more; a few of their textures are kept a while for the next
  // sheets, each with the frames it has left.
  std::vector<std::shared_ptr<TextureSheet>> sheets;
  std::vector<std::pair<NativeTexture, int>> spareSheets;
  std::vector<NativeTexture> replaced;  // by sheets that grew, kept to the next frame
  // Of pictures and sheets that went, freed a few a frame.
  std::deque<NativeTexture> going;
  // In a window, the textures made ahead of pictures larger than a sheet that went, those of pictures of a
  // sheet's size at most and more than half of one, and those of pieces, the latest last, each with the
  // frames it has left: a picture of the same size, as the next level's background or board, is copied into
  // one rather than having its own made, which costs the software renderer the clearing of its pixels in
  // memory new to the process, 7 ms of one frame for a level's background on an idle machine.
  struct SpareTexture {
    glm::ivec2 size{0};
    NativeTexture texture{nullptr, SDL_DestroyTexture};
    int framesLeft = 0;
  };
  std::deque<SpareTexture> spareTextures;
  // The latest of them of that size, taken from them; or none.
  NativeTexture TakeSpare(glm::ivec2 size);
  bool IsLarger(glm::ivec2 size) const;      // than a sheet
  bool IsSheetSized(glm::ivec2 size) const;  // a sheet's size at most, more than half of one
  struct TextureMadeAhead {
    glm::ivec2 size{0};
    NativeTexture texture{nullptr, SDL_DestroyTexture};
    int framesLeft = 0;
    // The picture that it was made for, at that size and look; and whether the size is only a guess, as the
    // whole and the halved of a picture larger than a sheet are, which its first draw settles.
    std::weak_ptr<const Texture> picture;
    int level = 0;
    bool grey = false;
    bool isGuessed = false;
    // The TexturesAhead that holds it until its picture is drawn at a size that was not up when it was made,
    // or none; and how many were.
    int heldBy = 0;
    size_t sizesUpWhenMade = 0;
    // Its picture's name; and whether it was asked at a size and look drawn before, for a picture drawn
    // without until it is up, whose name is asked so no more once this goes undrawn.
    std::string name;
    bool isAskedAsBefore = false;
  };
  // Whether nothing will draw from it: its picture has gone, or is up at its size and look already, on its
  // own or on a sheet, or on its own at another size where its size was a guess.
  bool IsUnwanted(const TextureMadeAhead& made) const;
  // Whether it is kept however long it waits: its picture is kept for a scene, which may draw it at any time,
  // as a level's popups draw theirs minutes after its start; or the TexturesAhead that holds it lives and its
  // picture has gone up at no new size since it was made. Once it has, the rest go after the usual while.
  bool IsHeld(const TextureMadeAhead& made) const;
  // At how many sizes and looks the picture is up whole, or drawn from where it is up whole.
  size_t SizesUp(const Texture& texture) const;
  void LetGoOfSome();
  // Frees the decodes that went, the first first, as many as fit that long, as guessed from what freeing took
  // lately by the byte.
  void FreeDecodesGoing(double secondsLeft);
  std::vector<TextureMadeAhead> texturesMadeAhead;
  std::map<Layer, NativeTexture> layers;
  std::map<std::tuple<const Texture*, float, float, float, float, int>,
           std::pair<std::weak_ptr<const Texture>, bool>>
      opaqueParts;
  size_t opaquePartsSweptAt = 1024;  // answers, beyond which those of pictures that went are swept out
  std::optional<GlyphAtlas> glyphs;
  glm::ivec2 frameSize{0};
  size_t changes = 0;
  bool isSheeted = false;       // once a picture has gone onto a sheet
  double sheetSeconds = 0.005;  // that the last sheet made ahead took to make, or a guess before the first
  // What the last few textures made of each size took to make, by their pixels, the latest last, the sizes by
  // the bits of their pixels' count; and a guess from a sheet's for the first.
  std::map<int, std::deque<double>> texturePixelSeconds;
  static constexpr size_t makesRemembered = 4;
  // The bits of the pixels' count from which a texture's memory, a megabyte and more, is mapped apart from
  // the heap, as the game has its allocator do, and so is new to the process each time.
  static constexpr int newMemoryBits = 19;
  static constexpr double defaultPixelSeconds = 0.005 / (1024 * 1024);
  // What the last picture put onto a sheet ahead took, by its pixels, or a guess.
  double sheetPixelSeconds = 0.004 / (1024 * 1024);
  // What freeing the last texture that went took, by its pixels, or a guess; and how many frames the next has
  // waited for room.
  double freeingPixelSeconds = 0.002 / (1024 * 1024);
  int framesWaitedToLetGo = 0;
  // Of the pictures that the world has drawn, which go onto the sheets: a scene that comes again has new
  // pictures of the same names.
  std::set<std::string> namesOnSheets;
  int largeTexturesMade = 0;    // in this frame
  int pixelsOnSheets = 0;       // the pixels of the pictures put on them in this frame
  bool isPuttingAhead = false;  // in the time that the frame left spare
  // Whether the frame before was drawn too, as in a window, rather than this one alone, as a shot.
  bool isDrawnEachFrame = false;
  int lastFrameDrawn = -2;
};

}  // namespace engine
