/*
 * Turns an SVG document into named sprites that librsvg can draw. The constructor does the whole
 * preparation on one XML tree: it makes sure there is a symbol, measures the symbols, brings in
 * shared definitions, checks links, replaces emoji by pictures, and hands the printed result to
 * the renderer. After that the tree is no longer consulted for drawing: Render needs just the
 * measured figures and the loaded picture. A figure's position in the list ties it to the layer
 * that draws it.
 */
#include "packer/Drawing.h"

#include "engine/base/Text.h"
#include "packer/Typefaces.h"

namespace packer {
namespace {

// Stands in both for a sprite without any measures and for an emoji without a size.
constexpr float DefaultSize = 128;
constexpr int MaxPixels = 4000;
constexpr float EmojiAspect = 136.0f / 128;  // the glyphs have blank margins left and right

// The matches are gathered before anything is returned, so a caller may rename elements or add to
// them while it walks the list.
std::vector<pugi::xml_node> Select(pugi::xml_node root, const char* query) {
  std::vector<pugi::xml_node> nodes;
  for (const pugi::xpath_node& found : root.select_nodes(query)) nodes.push_back(found.node());
  return nodes;
}

// Reuses an attribute that exists, so that setting it replaces the value and never writes the same
// attribute twice, which would not be well-formed XML.
pugi::xml_attribute Attribute(pugi::xml_node element, const char* name) {
  return element.attribute(name) ? element.attribute(name) : element.append_attribute(name);
}

// The id that an attribute points at, as "#id" in a link or as "url(#id)" anywhere.
std::string TargetOf(pugi::xml_attribute attribute) {
  // In "url(#shadow)" the id starts 5 characters after the match and ends before the bracket,
  // which gives "shadow". A link without a leading '#', such as embedded data, gives an empty
  // string and so counts as no reference.
  const std::string value = attribute.value();
  if (std::string_view(attribute.name()).ends_with("href") && value.starts_with('#')) return value.substr(1);
  const size_t start = value.find("url(#");
  return start == value.npos ? "" : value.substr(start + 5, value.find(')', start) - start - 5);
}

// Left to itself, a used symbol would be stretched over the whole picture.
void KeepOwnCoordinates(pugi::xml_node use, pugi::xml_node symbol) {
  // A size given by hand means that the stretching is wanted.
  if (use.attribute("width") || use.attribute("height")) return;
  const std::vector<std::string_view> box = engine::Split(symbol.attribute("viewBox").value());
  if (box.size() != 4) return;
  // With the viewBox "10 20 30 40", a use at x=5 becomes x=15, y=20, 30 wide and 40 high. The
  // symbol is then drawn at its own scale, and its coordinates are shifted by just the 5 that was
  // asked for.
  Attribute(use, "x") = use.attribute("x").as_float() + engine::ParseNumber<float>(box[0]).value_or(0);
  Attribute(use, "y") = use.attribute("y").as_float() + engine::ParseNumber<float>(box[1]).value_or(0);
  Attribute(use, "width") = engine::ParseNumber<float>(box[2]).value_or(0);
  Attribute(use, "height") = engine::ParseNumber<float>(box[3]).value_or(0);
}

// Load writes this id and Render asks for it, so both have to build it here.
std::string LayerId(size_t figure) { return fmt::format("figure--{}", figure); }

}  // namespace

// The order matters. Figures are read first, because that gives their symbols a viewBox, which
// CheckReferences reads, and may add emoji elements. Shared definitions must be in before links
// are checked, and emoji must be pictures before Load prints the tree.
Drawing::Drawing(const SourceFile& file, const SourceFile* shared) : source(file, "svg") {
  if (!source.Root().child("symbol")) WrapInSymbol(file.Stem());
  for (pugi::xml_node symbol : source.Root().children("symbol")) figures.push_back(ReadFigure(symbol));
  if (shared) AddSharedDefinitions(*shared);
  CheckReferences();
  for (pugi::xml_node emoji : Select(source.Root(), "//emoji")) ExpandEmoji(emoji);
  Load();
}

// The index must be below the size of Figures(); it is not checked.
Canvas Drawing::Render(size_t index) const {
  const Figure& figure = figures[index];
  Canvas canvas(figure.width, figure.height);
  const RsvgRectangle viewport{0, 0, static_cast<double>(figure.width), static_cast<double>(figure.height)};
  GError* error = nullptr;
  // The viewport has the same size in pixels as the layer, so the figure fills the canvas without
  // further scaling.
  if (!rsvg_handle_render_layer(picture.get(), canvas.Pen(), ("#" + LayerId(index)).c_str(), &viewport,
                                &error)) {
    // The temporary handle frees the error at the end of the throw expression, after its message
    // has been read.
    throw SourceError(figure.place, Handle<GError, g_error_free>(error)->message);
  }
  return canvas;
}

// A file without symbols is a single sprite named after the file. Each pass moves the element next
// to the new symbol to the end of its children, so the drawing order stays.
void Drawing::WrapInSymbol(const std::string& name) {
  pugi::xml_node symbol = source.Root().prepend_child("symbol");
  symbol.append_attribute("id") = name.c_str();
  while (symbol.next_sibling()) symbol.append_move(symbol.next_sibling());
}

Drawing::Figure Drawing::ReadFigure(pugi::xml_node symbol) {
  // A symbol's own attribute wins; otherwise the root's value serves as the default for all
  // symbols.
  const auto owner = [&](const char* attribute) {
    return symbol.attribute(attribute) ? symbol : source.Root();
  };
  // A symbol's viewBox comes before its size, and either comes before what the root says.
  const pugi::xml_node sized = symbol.attribute("viewBox") ? symbol : owner("size");
  std::vector<float> box = source.Numbers(sized, "viewBox", {4});
  if (box.empty()) {
    // One number makes a square: "64" gives the box 0 0 64 64, and "64 32" gives 0 0 64 32.
    const std::vector<float> size = source.Numbers(sized, "size", {1, 2});
    box = {0, 0, size.empty() ? source.Number(sized, "width", DefaultSize) : size.front(),
           size.empty() ? source.Number(sized, "height", DefaultSize) : size.back()};
  }
  // Written back even when it was derived, because the renderer scales the layer by it and
  // KeepOwnCoordinates reads it.
  Attribute(symbol, "viewBox") = fmt::format("{}", fmt::join(box, " ")).c_str();

  const float scale = source.Number(owner("scale"), "scale", 1, 0.05f, 8);
  // Checked before rounding, so neither side can round to zero or beyond the limit.
  if (std::min(box[2], box[3]) * scale < 1 || std::max(box[2], box[3]) * scale > MaxPixels) {
    source.Fail(symbol, fmt::format("a sprite is from 1 to {} pixels each way", MaxPixels));
  }
  Figure figure{source.Required(symbol, "id"), source.Place(symbol),
                static_cast<int>(std::lround(box[2] * scale)), static_cast<int>(std::lround(box[3] * scale))};
  // The scale changes the resolution and not the size in units: 128 wide at scale 2 is 256 pixels
  // at 200 per unit, still 1.28 units.
  figure.pixelsPerUnit = scale * source.Number(owner("unit"), "unit", 100, 1, 10000);
  const std::vector<float> border = source.Numbers(owner("border"), "border", {1, 4});
  // The remainder lets a single number serve all four sides. Borders grow with the scale because
  // they are in pixels; the pivot below is taken unscaled.
  for (size_t side = 0; side < 4 && !border.empty(); ++side)
    figure.border[side] = scale * border[side % border.size()];
  const std::vector<float> pivot = source.Numbers(owner("pivot"), "pivot", {2});
  figure.pivot = pivot.empty() ? std::array{0.5f, 0.5f} : std::array{pivot[0], pivot[1]};

  if (const pugi::xml_attribute glyph = symbol.attribute("emoji")) {
    // Checked here so that the failure points at the symbol and not at the element added for it.
    if (!EmojiPicture(glyph.value()))
      source.Fail(symbol, fmt::format("there is no emoji '{}'", glyph.value()));
    // The first child is painted first, so the emoji lies beneath the symbol's own shapes. It is
    // centred and as large as the shorter side: a box of 0 0 200 100 puts it at 100, 50 with size
    // 100.
    pugi::xml_node emoji = symbol.prepend_child("emoji");
    Attribute(emoji, "glyph") = glyph.value();
    Attribute(emoji, "x") = box[0] + box[2] / 2;
    Attribute(emoji, "y") = box[1] + box[3] / 2;
    Attribute(emoji, "size") = std::min(box[2], box[3]);
  }
  return figure;
}

// They go last, because the first element with an id is the one that counts.
void Drawing::AddSharedDefinitions(const SourceFile& shared) {
  // The copies are deep, so the parsed shared file may go at the end of this function.
  const XmlSource definitions(shared, "svg");
  for (pugi::xml_node group : definitions.Children(definitions.Root(), "defs"))
    source.Root().append_copy(group);
}

// The renderer silently leaves out whatever it cannot resolve.
void Drawing::CheckReferences() {
  std::map<std::string, pugi::xml_node> named;
  for (pugi::xml_node element : Select(source.Root(), "//*[@id]")) {
    const auto [first, isNew] = named.emplace(element.attribute("id").value(), element);
    // Elements copied from the shared file have no offset in this file's text. They may repeat an
    // id, in which case the drawing's own element stays in the map.
    const bool isShared = element.offset_debug() < 0;
    if (!isNew && !isShared) source.Fail(element, fmt::format("the id '{}' is used twice", first->first));
  }
  for (pugi::xml_node element : Select(source.Root(), "//*")) {
    const std::string_view name = element.name();
    if (name == "feDropShadow")
      source.Fail(element, "feDropShadow is not drawn: use filter=\"url(#shadow)\"");
    for (pugi::xml_attribute attribute : element.attributes()) {
      const std::string id = TargetOf(attribute);
      if (id.empty()) continue;
      if (!named.contains(id)) source.Fail(element, fmt::format("nothing has the id '{}'", id));
      // Attributes added here are numbers, so the running loop finds no link in them. Once a width
      // is set, a second link attribute on the same element does not shift it again.
      if (name == "use" && std::string_view(attribute.name()).ends_with("href"))
        KeepOwnCoordinates(element, named[id]);
    }
  }
}

// Changes the element in place, so that it keeps its position in the painting order and its other
// attributes.
void Drawing::ExpandEmoji(pugi::xml_node emoji) {
  const std::string glyph = source.Required(emoji, "glyph");
  const std::optional<std::string> png = EmojiPicture(glyph);
  if (!png) source.Fail(emoji, fmt::format("there is no emoji '{}'", glyph));
  const Handle<gchar, g_free> base64(
      g_base64_encode(reinterpret_cast<const guchar*>(png->data()), png->size()));

  const float size = source.Number(emoji, "size", DefaultSize);
  // An emoji is placed by its centre, an image by its top left corner: size 128 at 0, 0 becomes
  // x=-68, y=-64, 136 wide and 128 high.
  Attribute(emoji, "x") = source.Number(emoji, "x", 0) - size * EmojiAspect / 2;
  Attribute(emoji, "y") = source.Number(emoji, "y", 0) - size / 2;
  Attribute(emoji, "width") = size * EmojiAspect;
  Attribute(emoji, "height") = size;
  // The picture is embedded because the SVG is loaded from memory, with no base file for a
  // relative link.
  Attribute(emoji, "href") = fmt::format("data:image/png;base64,{}", base64.get()).c_str();
  emoji.set_name("image");
}

// The root gets no size of its own, so that its units are the pixels of whichever figure is drawn.
void Drawing::Load() {
  pugi::xml_node root = source.Root();
  for (const char* attribute : {"width", "height", "viewBox"}) root.remove_attribute(attribute);
  // Lets a file leave the namespaces out. Without them the renderer would not take the elements
  // for SVG, and the prefix of xlink:href would be unbound.
  Attribute(root, "xmlns") = "http://www.w3.org/2000/svg";
  Attribute(root, "xmlns:xlink") = "http://www.w3.org/1999/xlink";
  for (size_t index = 0; index < figures.size(); ++index) {
    // The layer's size in pixels against the symbol's viewBox is what applies the figure's scale.
    pugi::xml_node layer = root.append_child("use");
    Attribute(layer, "id") = LayerId(index).c_str();
    Attribute(layer, "href") = ("#" + figures[index].name).c_str();
    Attribute(layer, "width") = figures[index].width;
    Attribute(layer, "height") = figures[index].height;
  }

  const std::string svg = Print(root);
  GError* error = nullptr;
  picture.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
  if (!picture) source.Fail(root, Handle<GError, g_error_free>(error)->message);
}

}  // namespace packer
