#include "packer/Atlas.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "engine/render/Picture.h"
#include "packer/Drawing.h"

namespace packer {
namespace {

using engine::BundleEntry;

// The engine draws a page from copies of it halved up to twice, each texel the mean of two by two of the copy
// before, and filtering reads a texel of the copy beyond a sprite's edge. Sprites are placed in cells of the
// smallest copy's texels, each with its edge repeated round it to fill its cells and a cell more on every
// side, on a page of whole cells: every copy then holds only the sprite's own pixels wherever filtering reads
// for it, and its texels lie where the sprite's rectangle, halved, says. The café's counter room's page, 1665
// pixels wide with two pixels of edge round each sprite, had a halved copy of 833 texels, which put the
// floor's right edge 0.18 of a texel into the copy's texel of the floor's edge and the page's clear gap: a
// seam of the grass beneath between the floor's tiles, which the painter had to draw blended.
constexpr int Cell = 1 << engine::Picture::mostHalvings;  // in pixels
constexpr int Margin = Cell;                              // in pixels
constexpr int PageSize = 2048 / Cell;                     // in cells

// The cells that a sprite of that many pixels takes, its repeated edge included.
int CellsFor(int pixels) { return (pixels + Cell - 1) / Cell + 2 * Margin / Cell; }

// Takes from `waiting` what fits on one page, and answers it with its positions, all in cells.
std::vector<stbrp_rect> FillPage(std::vector<stbrp_rect>& waiting) {
  int area = 0;
  int width = 0;
  int height = PageSize;
  for (const stbrp_rect& rect : waiting) {
    area = std::min(area + rect.w * rect.h, PageSize * PageSize);
    width = std::max(width, rect.w);
    height = std::max(height, rect.h);
  }
  width = std::max(width, std::min(PageSize, static_cast<int>(1.2 * std::sqrt(area))));

  // The library leaves the order of equal rectangles to qsort, so they are given one at a time.
  std::ranges::sort(waiting, {},
                    [](const stbrp_rect& rect) { return std::tuple(-rect.h, -rect.w, rect.id); });
  std::vector<stbrp_node> nodes(width);
  stbrp_context packer;
  stbrp_init_target(&packer, width, height, nodes.data(), width);
  std::vector<stbrp_rect> placed;
  std::vector<stbrp_rect> left;
  for (stbrp_rect rect : waiting) (stbrp_pack_rects(&packer, &rect, 1) ? placed : left).push_back(rect);
  waiting = std::move(left);
  return placed;
}

std::string DrawPage(const Drawing& drawing, const std::vector<stbrp_rect>& rects) {
  int width = 0;
  int height = 0;
  for (const stbrp_rect& rect : rects) {
    width = std::max(width, rect.x + rect.w);
    height = std::max(height, rect.y + rect.h);
  }
  const Canvas page(width * Cell, height * Cell);
  for (const stbrp_rect& rect : rects) {
    const Canvas sprite = drawing.Render(rect.id);
    cairo_set_source_surface(page.Pen(), sprite.Surface(), rect.x * Cell + Margin, rect.y * Cell + Margin);
    cairo_pattern_set_extend(cairo_get_source(page.Pen()), CAIRO_EXTEND_PAD);
    cairo_rectangle(page.Pen(), rect.x * Cell, rect.y * Cell, rect.w * Cell, rect.h * Cell);
    cairo_fill(page.Pen());
  }
  return page.ToPng();
}

constexpr int SheetColumns = 8;
constexpr double CellSize = 190;
constexpr double PictureSize = 156;

void DrawCell(cairo_t* pen, const BundleEntry& sprite, const Canvas& page) {
  cairo_set_source_rgb(pen, 0.36, 0.56, 0.55);
  cairo_rectangle(pen, 2, 2, CellSize - 4, CellSize - 4);
  cairo_fill(pen);
  cairo_set_source_rgb(pen, 1, 1, 1);
  cairo_set_font_size(pen, 13);
  cairo_move_to(pen, 8, CellSize - 9);
  cairo_show_text(pen, sprite.path.c_str());

  const auto [x, y, width, height] = sprite.details["rect"].get<std::array<double, 4>>();
  const double scale = std::min(1.0, PictureSize / std::max(width, height));
  cairo_translate(pen, (CellSize - width * scale) / 2, 8 + (PictureSize - height * scale) / 2);
  cairo_scale(pen, scale, scale);
  cairo_set_source_surface(pen, page.Surface(), -x, -y);
  cairo_rectangle(pen, 0, 0, width, height);
  cairo_fill(pen);
}

}  // namespace

Items MakeAtlas(const SourceFile& file, const Drawing& drawing) {
  std::vector<stbrp_rect> waiting;
  for (int id = 0; const Drawing::Figure& figure : drawing.Figures()) {
    waiting.push_back({id++, CellsFor(figure.width), CellsFor(figure.height)});
  }

  const std::string atlas = file.PathOf(file.Stem());
  Items items = {{{kinds::SpriteAtlas, atlas}}};
  Items sprites(waiting.size());
  while (!waiting.empty()) {
    const std::vector<stbrp_rect> rects = FillPage(waiting);
    const std::string page = fmt::format("{}#{}", atlas, items.size());
    items.push_back({{kinds::Texture, page, ".png"}, DrawPage(drawing, rects)});
    for (const stbrp_rect& rect : rects) {
      const Drawing::Figure& figure = drawing.Figures()[rect.id];
      sprites[rect.id].entry = {
          kinds::Sprite,
          file.PathOf(figure.name),
          "",
          {{"atlas", atlas},
           {"texture", page},
           {"rect", {rect.x * Cell + Margin, rect.y * Cell + Margin, figure.width, figure.height}},
           {"border", figure.border},
           {"pivot", figure.pivot},
           {"pixelsPerUnit", figure.pixelsPerUnit}}};
    }
  }
  items.insert(items.end(), sprites.begin(), sprites.end());
  return items;
}

std::string MakeContactSheet(const Items& items) {
  std::map<std::string, Canvas> pages;
  std::vector<BundleEntry> sprites;
  for (const Item& item : items) {
    if (item.entry.kind == kinds::Texture) pages.emplace(item.entry.path, Canvas(item.bytes));
    if (item.entry.kind == kinds::Sprite) sprites.push_back(item.entry);
  }
  if (sprites.empty()) throw std::runtime_error("there are no sprites to show");

  const int rows = (static_cast<int>(sprites.size()) + SheetColumns - 1) / SheetColumns;
  const Canvas sheet(SheetColumns * CellSize, rows * CellSize);
  for (int cell = 0; const BundleEntry& sprite : sprites) {
    const auto [row, column] = std::div(cell++, SheetColumns);
    cairo_identity_matrix(sheet.Pen());
    cairo_translate(sheet.Pen(), column * CellSize, row * CellSize);
    DrawCell(sheet.Pen(), sprite, pages.at(sprite.details["texture"]));
  }
  return sheet.ToPng();
}

}  // namespace packer
