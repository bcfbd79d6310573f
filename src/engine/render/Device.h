#pragma once

#include <SDL.h>

#include "engine/base/Math.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Picture.h"

namespace engine {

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
  Picture ReadPixels() const;

  // The texture shrunk by 2 to the power of `level`; none if it cannot be decoded.
  SDL_Texture* Uploaded(const Texture& texture, int level, bool grey);
  SDL_Texture* LayerTexture(Layer layer);
  GlyphAtlas& Glyphs() { return *glyphs; }
  static void SetBlend(SDL_Texture* texture, Blend blend);

 private:
  // First member, so that video shuts down last.
  struct Video {
    Video();
    ~Video();
  };
  struct Upload {
    std::weak_ptr<const Texture> source;
    NativeTexture texture{nullptr, SDL_DestroyTexture};
  };

  NativeTexture Create(const Texture& texture, int level, bool grey) const;

  Video video;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{nullptr, SDL_DestroyRenderer};
  std::map<std::tuple<const Texture*, int, bool>, Upload> uploads;
  std::map<Layer, NativeTexture> layers;
  std::optional<GlyphAtlas> glyphs;
  glm::ivec2 frameSize{0};
};

}  // namespace engine
