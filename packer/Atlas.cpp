#include "packer/Atlas.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "packer/Drawing.h"

namespace packer {
namespace {

using engine::BundleEntry;

// Each sprite's edge is repeated this far, so that filtering never reaches a neighbour.
constexpr int Margin = 2;
constexpr int PageSize = 2048;

// Takes from `waiting` what fits on one page, and answers it with its positions.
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
  const Canvas page(width, height);
  for (const stbrp_rect& rect : rects) {
    const Canvas sprite = drawing.Render(rect.id);
    cairo_set_source_surface(page.Pen(), sprite.Surface(), rect.x + Margin, rect.y + Margin);
    cairo_pattern_set_extend(cairo_get_source(page.Pen()), CAIRO_EXTEND_PAD);
    cairo_rectangle(page.Pen(), rect.x, rect.y, rect.w, rect.h);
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
    waiting.push_back({id++, figure.width + 2 * Margin, figure.height + 2 * Margin});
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
      sprites[rect.id].entry = {kinds::Sprite,
                                file.PathOf(figure.name),
                                "",
                                {{"atlas", atlas},
                                 {"texture", page},
                                 {"rect", {rect.x + Margin, rect.y + Margin, figure.width, figure.height}},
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
