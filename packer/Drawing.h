#pragma once

#include <librsvg/rsvg.h>

#include <array>

#include "packer/Canvas.h"
#include "packer/SourceFile.h"

namespace packer {

// An art file: SVG whose top-level symbols are sprites, and in which <emoji> places a glyph.
class Drawing {
 public:
  // One sprite. Its measures are in pixels.
  struct Figure {
    std::string name;
    std::string place;
    int width = 0;
    int height = 0;
    std::array<float, 4> border{};
    std::array<float, 2> pivot{};
    float pixelsPerUnit = 0;
  };

  // `shared` is the file whose definitions every drawing may use.
  Drawing(const SourceFile& file, const SourceFile* shared);

  const std::vector<Figure>& Figures() const { return figures; }
  Canvas Render(size_t figure) const;

 private:
  void WrapInSymbol(const std::string& name);
  Figure ReadFigure(pugi::xml_node symbol);
  void AddSharedDefinitions(const SourceFile& shared);
  void CheckReferences();
  void ExpandEmoji(pugi::xml_node emoji);
  void Load();

  XmlSource source;
  std::vector<Figure> figures;
  Handle<RsvgHandle, g_object_unref> picture;
};

}  // namespace packer
