#pragma once

#include "engine/base/Math.h"
#include "engine/render/Device.h"
#include "engine/render/Visual.h"

namespace engine {

struct Letter;
struct Sprite;

// How a run of letters is inked.
struct Ink {
  Color color;
  Color outlineColor;
  float outline = 0;  // in local units
  // While text changes size it is drawn from a few fixed sizes, instead of afresh in every frame.
  bool resizing = false;
};

// Gathers quads and hands them to the device, one batch for each run that shares a texture.
// Positions are local to the visual that is being drawn.
class Painter {
 public:
  void Begin(Device& device, Vec2 size, Color background);
  void Flush();
  // Flushes, and keeps copies of the large pictures that were drawn alike twice running.
  void End();
  // Whether this frame started from the kept copy of the part that it shares with the frames before.
  bool IsStartedFromCopy() const { return isStartedFromCopy; }
  // Whether it drew the copy that it started from afresh, from the frame's first call.
  bool IsCopyDrawnAfresh() const { return isCopyDrawnAfresh; }
  // Whether all that the frame drew beneath a quad that covers the whole screen, as it was in the frame
  // before, is in a copy kept from the frame before, with none of its pictures left out: a frame that takes
  // the cover away then starts from the copy. True for a frame with no such quad.
  bool IsReadyToUncover() const { return !cover || (isCopyWhole && !isCopyDrawnAfresh && !isLeftOut); }
  // Whether the frame showed nothing but what lies from a quad that covers the whole screen on.
  bool IsCovered() const { return cover.has_value(); }

  // Prepares for one visual.
  void Use(const Brush& brush, const Mat4& worldToScreen);
  // Until the next Use, positions are screen pixels.
  void UseScreenSpace() { toScreen = Mat4(1); }
  void ScaleBy(Vec2 factors) { toScreen = glm::scale(toScreen, Vec3(factors, 1)); }
  const Mat4& ToScreenMatrix() const { return toScreen; }
  Vec2 ToScreen(Vec2 local) const { return toScreen * Vec4(local, 0, 1); }
  Vec2 WorldToScreen(Vec3 world) const { return worldToScreen * Vec4(world, 1); }
  // Screen pixels for one local unit.
  float Scale() const;

  // Without a sprite these draw plain colour. `part` is in fractions of the sprite.
  void DrawQuad(const Sprite* sprite, const Corners& corners, const std::array<Color, 4>& colors, Look look,
                const Rect& part = unitRect);
  void DrawRect(const Sprite* sprite, const Rect& rect, Color color, Look look, const Rect& part = unitRect);
  // `pixel` is the local size of one of the sprite's pixels.
  void DrawSliced(const Sprite& sprite, const Rect& rect, float pixel, Color color, Look look);
  void DrawTiled(const Sprite& sprite, const Rect& rect, float pixel, Color color, Look look);
  void DrawText(std::span<const Letter> letters, const Ink& ink);

  // What is drawn from BeginMasked to BeginMask shows only inside, or outside, what is drawn from
  // there to EndMasked.
  void BeginMasked();
  void BeginMask();
  void EndMasked(Masking masking);

 private:
  Corners OnScreen(Corners corners) const;
  void EmitSprite(const Sprite& sprite, int level, const Corners& screen, const Rect& part,
                  const std::array<Color, 4>& colors, Look look);
  void DrawLetter(const Letter& letter, Color color, float spread, bool resizing);
  // An opaque quad is drawn without blending, which draws the same pixels and lets the device drop whatever
  // it covers of what was drawn before.
  void Emit(SDL_Texture* texture, const Corners& screen, const Rect& uv, const std::array<Color, 4>& colors,
            Look look, bool isOpaque, const std::shared_ptr<const Texture>& source = nullptr);
  void UseSampler(SDL_Texture* texture, SDL_ScaleMode mode) const;
  void UseBlend(SDL_Texture* texture, bool isOpaque) const;
  // Whether quads of these colours hide what is beneath them where their texels do.
  bool IsOpaque(const std::array<Color, 4>& colors, Look look) const;
  SDL_Color Premultiplied(Color color, Look look) const;
  SDL_Rect ToNative(const Rect& screen) const;
  void SetClip(const Rect& screen);
  void SetTarget(SDL_Texture* target);
  void StartLayer(Device::Layer layer);
  // Of the part of a layer that its run reads, what its clearing need clear: all but the whole pixels that
  // the first quad drawn there unblended writes over, where what is left is one strip or none; else all.
  SDL_Rect Uncleared(size_t clearing, SDL_Rect read) const;
  void Fill(Color color);

  Device* device = nullptr;
  Rect viewport;
  Mat4 worldToScreen{1};
  Mat4 toScreen{1};
  float alpha = 1;
  bool grey = false;
  bool isWorld = false;
  Rect clip;

  // Quads of one texture, sampler and blending, handed to the device in one call. A quad may join an earlier
  // batch of its texture when it overlaps nothing of the batches after that one, which leaves every pixel as
  // it was and spares the device a change of texture for each sprite that sorts between two of another atlas.
  struct Batch {
    bool Covers(const Rect& area) const;

    SDL_Texture* texture = nullptr;
    // Nearest where every texel lands on a pixel, which draws the same picture as bilinear filtering for far
    // less work in a software renderer.
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    bool isOpaque = false;  // and drawn without blending
    Rect bounds;
    std::vector<Rect> quads;
    std::vector<Corners> shapes;      // of the quads, on the screen
    std::vector<uint8_t> isOccluder;  // that quad hides all beneath it
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  Batch& BatchFor(SDL_Texture* texture, SDL_ScaleMode scaleMode, bool isOpaque, const Rect& area);

  std::vector<Batch> batches;  // kept, with their buffers, from one frame to the next
  size_t batchCount = 0;
  const Texture* batchAtlas = nullptr;  // of which the last quad's texture is a copy, shrunk by batchLevel
  int batchLevel = 0;
  bool isOccluding = false;        // tiles of the ground, each hiding what is beneath it where opaque
  bool isOccluderEmitted = false;  // the next quad is, at the size it is drawn
  bool hasOccluders = false;       // among the batches

  // A large picture drawn twice running with the same texture, corners, texels, colours, clip and target is
  // drawn once more, alone, into a screen-sized texture, and from the next frame on copied from there texel
  // for pixel, which the software renderer does for far less than filtering it afresh. Pixels come out as
  // they were: the copy holds what the picture drew, premultiplied, and is laid over what is beneath as the
  // picture was.
  struct Kept {
    bool IsFor(const Kept& other) const;

    std::weak_ptr<const Texture> source;
    SDL_Texture* texture = nullptr;
    std::array<SDL_Vertex, 4> corners{};
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    Rect clip;
    SDL_Texture* target = nullptr;
    Vec2 size{0};  // of the screen
    NativeTexture copy{nullptr, SDL_DestroyTexture};
    bool isDrawnThisFrame = false;
    bool isSteady = false;  // drawn alike in the frame before, too
  };
  // The copy that stands for this picture, if there is one yet.
  SDL_Texture* KeptCopy(Kept&& wanted);
  void MakeCopy(Kept& kept);
  // Whether the frame's copy holds the picture's quad whole: a copy of the picture alone would spare no frame
  // that starts from it, and would let it go, for the quad would be drawn from another texture.
  bool IsInCopy(const Kept& one) const;

  std::vector<Kept> kept;
  // The textures of copies let go, screen-sized, for the next copies to be drawn into: making one takes the
  // software renderer some 3 ms at 1280×720, clearing one a fraction of that.
  std::vector<NativeTexture> spareCopies;
  size_t keptChanges = 0;  // copies made or let go

  // What the painter hands the device, in the order handed. A frame's calls are held back to its end, and
  // drawn from the last quad that covers the screen, if there is one: what it hides is not drawn. While they
  // are those of the frame before, they are compared with them. Where they part, the calls up to there are
  // drawn once into a screen-sized texture, or added to what it holds, and the frame starts from a copy of
  // that texture, texel for pixel, which the software renderer does for less than drawing them afresh. Later
  // frames that begin with the same calls start from the same copy. A call is the same when its texture,
  // target, clip, sampler, blending and every vertex are; a change to any texture's pixels lets the copy go.
  struct Call {
    enum class Kind : uint8_t { Clear, Geometry, Copy };
    // All but the quads.
    bool IsLike(const Call& other) const;

    Kind kind = Kind::Geometry;
    SDL_Texture* texture = nullptr;
    SDL_Texture* target = nullptr;
    std::optional<SDL_Rect> clip;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Color color{};  // of a clear
    SDL_Rect part{};    // of a copy from a layer, to the same place
    // Of a layer's clearing, the part of the layer that its run reads, which alone it clears: what runs
    // before left elsewhere is drawn over but never read.
    std::optional<SDL_Rect> read;
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool isCut = true;  // nothing from here on reads what was drawn into a layer before it
  };
  struct Calls {
    void Clear();

    std::vector<Call> calls;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  // Before that quad of that call.
  struct Place {
    auto operator<=>(const Place&) const = default;

    size_t call = 0;
    size_t quad = 0;
  };
  // Leaves out the quads that opaque ones drawn after them cover whole, but for those from `covering` on, in
  // batches and quads, which cover the screen between them.
  void DropHidden(std::optional<Place> covering);
  // Hands the call on, or holds it back while the frame is alike the one before.
  void Submit(Call call, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  // The frame is no longer alike from there: what was held back is drawn.
  void Part(Place at);
  // Draws what was held back, before the pixels of a texture change.
  void Release();
  // Draws what was held back into the frame: the copy and the calls after it, from the last quad that hides
  // all before it.
  void DrawHeld();
  // The place in the calls that the batches are about to become from which on they cover the screen whole.
  std::optional<Place> Cover() const;
  void Run(Place from, Place to, bool isIntoCopy);
  void Execute(const Call& call, size_t fromQuad, size_t toQuad, bool isIntoCopy);
  // Shows the copy but for what the frame's last run overwrites.
  void ShowCopy();
  // Texel for pixel, the whole screen.
  void CopyWhole(SDL_Texture* from, SDL_Texture* into);
  // What opaque quads of the calls from one place to the other overwrite on the screen: the copy, and plain
  // quads of one colour drawn before them, need not be drawn there.
  void FindOverwritten(Place from, Place to);
  // Into cutVertices and cutIndices, the quads of the call, a plain one's, but for what the quads of later
  // calls overwrite; and the pixels that they then cover, within the call's clip. False if none is cut, which
  // leaves the call to be drawn as it is.
  bool CutOverwritten(const Call& call, size_t fromQuad, size_t toQuad, float& pixels);
  // Draws a call's one large quad of a picture, which cannot be cut without sampling its texels a rounding
  // apart, once for each part of the screen round what later calls overwrite, clipped to it; and the pixels
  // of those parts. False if it is not large, or nothing of it is overwritten, which leaves it to be drawn
  // as it is.
  bool DrawInParts(const Call& call, const int* indices, const std::optional<SDL_Rect>& clipped,
                   float& pixels);
  // Draws the calls up to there into the copy, or as much of them as a frame that shows none of it takes.
  void Copy(Place at);
  // Whether a copy of the calls from the frame's start up to there spares the renderer enough.
  bool IsWorthCopying(Place upTo) const;
  // Keeps a copy of the calls from the frame's start if that spares the renderer enough, drawn afresh.
  void StartCopy(Place at);
  // Where the frame's calls up to the copy's end draw other pixels than the frame before's, in boxes that do
  // not overlap, and where in them the copy then ends, at `endingAt` if given; none where too much differs
  // to tell.
  struct Mending {
    std::vector<SDL_Rect> areas;  // none if nothing differs
    Place upTo;
  };
  std::optional<Mending> Changed(Place upTo, std::optional<Place> endingAt = std::nullopt) const;
  // What the calls up to there draw, one by one: each quad of geometry, and each clear and copy whole.
  std::vector<Place> Drawn(const Calls& calls, Place upTo) const;
  // Alike in all that the device draws of it.
  bool IsSameDrawn(Place now, Place then) const;
  size_t HashOf(const Calls& calls, Place drawn) const;
  // Of all the pixels that it may change, on the screen, within its call's clip.
  SDL_Rect BoxOf(const Calls& calls, Place drawn) const;
  bool IsSameQuad(const Call& now, size_t quad, const Call& then, size_t thenQuad) const;
  // Of those quads of the call, on the screen.
  SDL_Rect Bounds(const Calls& calls, const Call& call, size_t fromQuad, size_t toQuad) const;
  // Draws the copy again only where the frame's calls up to its end changed, the frame having parted from the
  // one before at `at`, if that costs less; or else, cut back to end at `at`, only where what it held after
  // there drew, if a copy up to there is worth keeping and that costs less than drawing it afresh.
  bool Mend(Place at);
  // Where the frame parted before the end of what the copy held beneath a screen's worth of work more, as a
  // popup that goes over an item that changes does, mends that in the copy's place if it costs less than
  // drawing it afresh. False leaves both as they were.
  bool MendBeneath(Place at);
  // Where each quad of the calls up to there may draw, for the passes that mend the copy.
  void BoxQuads(Place upTo);
  // What a pass over the calls from one place to another takes, drawing only within the area if there is
  // one, in the units of Work: the renderer's for the calls and quads handed to it, the painter's for the
  // quads it looks at, and the renderer's for the pixels.
  struct PassCost {
    float calls = 0;
    float looks = 0;
    float pixels = 0;
    float Total() const { return calls + looks + pixels; }
  };
  PassCost PassWork(Place from, Place to, const std::optional<SDL_Rect>& area) const;
  // The areas, joined where one pass over two of them costs less than a pass over each: what a pass takes
  // whatever it draws against the pixels that would lie between them.
  std::vector<SDL_Rect> Joined(std::vector<SDL_Rect> areas, Place upTo) const;
  // The first place from which no call reads what was drawn into a layer before it, past that much work
  // from `from`, or `to`.
  Place Reach(Place from, Place to, float work) const;
  // Weighted by how much the software renderer does for each pixel.
  float Work(Place from, Place to) const;
  // That the quads cover on the screen, within the call's clip.
  float Pixels(const Call& call, size_t fromQuad, size_t toQuad) const;
  // To the textures that calls drawn before may sample: letters new to the atlas go where none of them does.
  size_t Changes() const {
    return device->Changes() - device->Glyphs().Changes() + device->Glyphs().Rewrites() + keptChanges;
  }
  bool IsCut(Place place) const;

  Calls frame, last;
  bool isAlike = false;  // so far this frame
  SDL_Texture* frameTarget = nullptr;
  SDL_Texture* lastTarget = nullptr;
  Vec2 lastSize{0};
  NativeTexture start{nullptr, SDL_DestroyTexture};
  std::optional<Place> started;    // what it holds
  std::optional<Place> copying;    // what it is to hold by the frame's end
  bool isMending = false;          // the frame parted within it
  bool isMendedNow = false;        // in this frame
  int framesMended = 0;            // running, up to this one
  std::optional<SDL_Rect> mended;  // the part of the screen that the calls are drawn into, while mending
  std::vector<int> mendedIndices;  // of a call's quads that reach into it
  // While mending, where each quad of the calls up to the copy's end may draw, from each call's first.
  std::vector<SDL_Rect> quadBoxes;
  std::vector<size_t> firstQuadBox;
  size_t startChanges = 0;  // as it was drawn
  // The copy as it was before it took in a screen's worth of work more, as a banner or a veil over a level,
  // and what it held then: a frame that parts there or after, where mending the copy costs too much, as one
  // in which the banner goes does, starts from it again rather than drawing all beneath afresh.
  NativeTexture beneath{nullptr, SDL_DestroyTexture};
  std::optional<Place> beneathHeld;
  std::optional<Place> beneathParted;  // what it held, where the frame parted before its end
  size_t beneathChanges = 0;           // as it was kept
  bool isStartedFromCopy = false;
  bool isCopyDrawnAfresh = false;
  bool isCopyWhole = false;  // holds all that the frame has alike the one before, up to a cover
  bool isLeftOut = false;    // a picture, while it is decoded or put on a sheet
  // What the frame has not yet drawn, all of which is held back until its end, when it is known what a quad
  // that covers the screen hides; and whether the copy is drawn first.
  Place held;
  bool isCopyHeld = false;
  std::optional<Place> cover;  // the last quad that hides all before it
  // The whole pixels that an opaque quad of the frame's last run overwrites, and the call that draws it; and
  // whether that run is being drawn.
  struct Overwritten {
    size_t call = 0;
    SDL_Rect pixels{};
  };
  std::vector<Overwritten> overwritten;
  bool isCutting = false;
  std::vector<SDL_Vertex> cutVertices;
  std::vector<int> cutIndices;
  // The device's state, as the calls left it.
  SDL_Texture* target = nullptr;
  std::optional<SDL_Rect> nativeClip;
  bool isExecutedKnown = false;
  SDL_Texture* executedTarget = nullptr;
  std::optional<SDL_Rect> executedClip;
  size_t frameChanges = 0;  // at its start

  bool isInLayer = false;        // between BeginMasked and EndMasked
  bool isStartingLayer = false;  // its clearing
  SDL_Texture* finalTarget = nullptr;
  Rect drawnArea;                              // since BeginMasked, and then since BeginMask
  Rect maskedArea;                             // between BeginMasked and BeginMask
  size_t contentCleared = 0, maskCleared = 0;  // the calls that clear the run's layers
  bool isLayerBare = false;                    // cleared, with nothing drawn into it since
};

}  // namespace engine
