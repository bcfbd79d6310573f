/*
 * Builds the editor's standard set of tools and looks up how a tool is drawn. Each entry pairs a
 * tool with a drop limit and an obstacle limit, so the palette also holds the level's spawn
 * limits. SetLimitData resets them all and then spreads a level's limits over the matching
 * entries; GetLimitData gathers those that differ from the default. The obstacle and drop types of
 * the tools are the keys for both directions.
 */
#include "editor/model/Palette.h"

#include "editor/model/DataMaps.h"

namespace Match3Editor {

using namespace Match3;

namespace {

// Gathers entries for Standard. The current group is stamped on each entry added, so it has to be
// set before the tools that belong to it.
struct Maker {
  Palette palette;
  std::string group;

  // The caller finishes the tool through the returned reference and should do so before the next
  // Add, since growing the entries may move them.
  ToolData& Add(std::string name, std::string sprite, Layer layer) {
    PaletteEntry& entry = palette.entries.emplace_back();
    entry.group = group;
    entry.tool.Name = std::move(name);
    entry.tool.Sprite = std::move(sprite);
    entry.tool.TargetLayer = layer;
    return entry.tool;
  }

  void Drop(DropType type, std::string sprite) {
    Add(engine::EnumName(type), std::move(sprite), Layer::Drop).DropType = type;
  }

  void Obstacle(ObstacleType type, std::string sprite = "") {
    // Without a sprite of its own, an obstacle takes the one named after its enum value: Box1
    // gives "board/Box1".
    if (sprite.empty()) sprite = "board/" + engine::EnumName(type);
    // The call to value() throws for a type without a layer, so BlockPlaceholder cannot become a
    // tool this way.
    Add(engine::EnumName(type), std::move(sprite), DataMaps::LayerOf(type).value()).ObstacleType = type;
  }

  ToolData& Block(std::string name, std::string sprite, BlockType type, engine::Vec2 size,
                  engine::Vec2 anchor) {
    // A table cloth gets the Cover layer, where GetTableClothData looks for it, and so can share a
    // square with an item on Drop. The other blocks take the Drop slot themselves.
    ToolData& tool = Add(std::move(name), std::move(sprite),
                         type == BlockType::TableClothBlock ? Layer::Cover : Layer::Drop);
    tool.BlockType = type;
    tool.Size = size;
    tool.Anchor = anchor;
    return tool;
  }

  void Gnome(GnomeType type, std::string sprite, engine::Vec2 size, engine::Vec2 anchor) {
    ToolData& tool = Add(engine::EnumName(type), std::move(sprite), Layer::Gnome);
    tool.GnomeType = type;
    tool.Size = size;
    tool.Anchor = anchor;
  }
};

}  // namespace

Palette Palette::Standard() {
  Maker m;
  m.group = "Squares";
  m.Add("Square", "board/square_light", Layer::Grid).SquareType = SquareType::Base;
  ToolData& clear = m.Add("Clear", "editor/clear", Layer::Grid);
  clear.AllLayers = true;

  m.group = "Drops";
  // The number serves both as the enum value and in the sprite's name, so DropType(3) is drawn
  // with pieces/color3. The colours' values have to stay 1 to 6 for this.
  for (int colour = 1; colour <= 6; ++colour) m.Drop(DropType(colour), fmt::format("pieces/color{}", colour));
  m.Drop(DropType::RandomColor, "editor/random");
  m.Drop(DropType::CookieAnimal1, "pieces/teacup");
  m.Drop(DropType::Almond, "pieces/almond");

  m.group = "PowerUps";
  m.Drop(DropType::Bomb, "pieces/bomb");
  m.Drop(DropType::FireworkHorizontal, "pieces/firework");
  m.Drop(DropType::FireworkVertical, "pieces/rocket");
  m.Drop(DropType::Rainbow, "pieces/rainbow");
  m.Drop(DropType::Plane, "pieces/plane");

  using enum ObstacleType;
  m.group = "Top";
  for (ObstacleType type :
       {Box1, Box2, Box3, Box4, Box5, Chain1, Chain2, Garland1, Garland2, Garland3, Garland4})
    m.Obstacle(type);
  m.group = "Upper";
  for (ObstacleType type : {Honey1, Honey2, Honey3, Honey4, Honey5, Honey6, IceCube1, IceCube2, Jam1})
    m.Obstacle(type);
  m.group = "Pieces";
  for (ObstacleType type : {Coconut1,         Coconut2,         Coconut3,        Candle1,   Candle2,
                            BreadsterDouble1, BreadsterDouble2, BreadsterSingle, IceCream1, IceCream2,
                            IceCreamSpecial1, IceCreamSpecial2, Bowl1,           Bowl2,     Chest1,
                            Chest2,           Chest3,           PiggyBank1,      PopCorn1,  PopCorn2})
    m.Obstacle(type);
  m.group = "Floor";
  for (ObstacleType type : {Biscuit1, Biscuit2, Biscuit3}) m.Obstacle(type);
  m.Obstacle(Carpet1, "board/carpet");
  // Listed under Floor, but LayerOf still puts it on the Wall layer; the group does not decide the
  // layer. WallLeft is the only wall type with a tool here.
  m.Obstacle(WallLeft, "board/wall");

  m.group = "Gnomes";
  m.Gnome(GnomeType::Gnome2x1H, "board/gnome2", {2, 1}, {1, 0.5f});
  m.Gnome(GnomeType::Gnome2x1V, "board/gnome2", {1, 2}, {0.5f, 1});
  m.Gnome(GnomeType::Gnome3x1H, "board/gnome3", {3, 1}, {1, 0.5f});
  m.Gnome(GnomeType::Gnome3x1V, "board/gnome3", {1, 3}, {0.5f, 1});
  m.Gnome(GnomeType::Gnome5x2H, "board/gnome5", {5, 2}, {1, 1});
  m.Gnome(GnomeType::Gnome5x2V, "board/gnome5", {2, 5}, {0, 1});

  m.group = "Blocks";
  m.Block("Cupcake", "board/cupcake", BlockType::CupcakeBlock, {2, 2}, {0, 1}).BlockAmount = 8;
  // Each amount is a tool of its own, from Pie1 with amount 1 to Pie6 with amount 6, each with a
  // matching sprite.
  for (int amount = 1; amount <= 6; ++amount) {
    m.Block(fmt::format("Pie{}", amount), fmt::format("board/pie{}", amount), BlockType::PieBlock, {2, 2},
            {0, 1})
        .BlockAmount = amount;
  }
  ToolData& smoothie = m.Block("Smoothie", "board/smoothie1", BlockType::SmoothieBlock, {3, 1}, {0, 0.5f});
  // Six slots, the first three filled and the rest None. The list is held by a shared pointer, so
  // copies of that pointer refer to the same list and a change through one shows in the others.
  smoothie.BlockDrops = std::make_shared<std::vector<DropType>>(std::vector{
      DropType::Color1, DropType::Color2, DropType::Color3, DropType::None, DropType::None, DropType::None});
  ToolData& machine =
      m.Block("IceCreamMachine", "board/machine", BlockType::IceCreamMachineBlock, {1, 2}, {0.5f, 1});
  machine.BlockAmount = 4;
  machine.BlockAmount2 = 2;
  ToolData& cloth = m.Block("TableCloth", "board/cloth", BlockType::TableClothBlock, {3, 2}, {0, 1});
  cloth.BlockAmount = 10;
  // A cloth needs a target other than None, or Board::GetTableCloths leaves it out of the level.
  cloth.TargetType = TargetType::Color1;

  m.group = "Markers";
  m.Add("Spawn", "editor/spawn", Layer::MetaEnter).MetaType = EditorMetaType::Spawn;
  m.Add("Exit", "board/exit", Layer::MetaExit).MetaType = EditorMetaType::Exit;
  // The way in goes on the exit layer and the way out on the enter layer, to agree with
  // Square::SetPortalData.
  ToolData& portalIn = m.Add("PortalIn", "editor/portal_in", Layer::MetaExit);
  portalIn.MetaType = EditorMetaType::PortalIn;
  portalIn.PortalIndex = 0;
  ToolData& portalOut = m.Add("PortalOut", "editor/portal_out", Layer::MetaEnter);
  portalOut.MetaType = EditorMetaType::PortalOut;
  portalOut.PortalIndex = 0;
  m.Add("NoShuffle", "editor/noshuffle", Layer::NoShuffle).NoShuffle = true;
  m.Add("NoJam", "editor/nojam", Layer::NoJam).NoJam = true;
  m.Add("NoIceCreamMachine", "editor/nomachine", Layer::NoIceCreamMachine).NoIceCreamMachine = true;

  // Limits carry the type they apply to. Done in one pass at the end, when the types of all tools
  // are set.
  for (PaletteEntry& entry : m.palette.entries) {
    entry.DropLimit.dropType = entry.tool.DropType;
    entry.ObstacleLimit.obstacleType = entry.tool.ObstacleType;
  }
  // A member of a local is not moved by a plain return, so without std::move the whole palette
  // would be copied.
  return std::move(m.palette);
}

// Gives the first entry whose tool is equal, or null. The pointer looks into the entries and is
// only good while they stay unchanged.
const ToolData* Palette::Find(const ToolData& tool) const {
  for (const PaletteEntry& entry : entries) {
    if (entry.tool.Equals(tool)) return &entry.tool;
  }
  return nullptr;
}

// A tool that the palette lacks gets the default alpha sprite; its size and anchor fall back to
// (1, 1) in the two methods below.
std::string Palette::GetSprite(const ToolData& tool) const {
  const ToolData* found = Find(tool);
  return found ? found->Sprite : ToolData::DefaultAlphaSprite;
}

engine::Vec2 Palette::GetSize(const ToolData& tool) const {
  const ToolData* found = Find(tool);
  return found ? found->Size : engine::Vec2(1, 1);
}

engine::Vec2 Palette::GetAnchor(const ToolData& tool) const {
  const ToolData* found = Find(tool);
  return found ? found->Anchor : engine::Vec2(1, 1);
}

LimitData Palette::GetLimitData() const {
  LimitData limits;
  for (const PaletteEntry& entry : entries) {
    // A tool with an obstacle type can give only an obstacle limit, and its drop limit is not
    // looked at. Tools with neither type, such as gnomes and blocks, give nothing. The results
    // follow the order of the entries.
    if (entry.tool.ObstacleType != ObstacleType::None) {
      if (!entry.ObstacleLimit.IsDefault()) limits.obstacleLimits.push_back(entry.ObstacleLimit);
    } else if (entry.tool.DropType != DropType::None && !entry.DropLimit.IsDefault()) {
      limits.dropLimits.push_back(entry.DropLimit);
    }
  }
  return limits;
}

void Palette::SetLimitData(const LimitData& limits) {
  // Each limit goes back to its default first, so one that the new level does not mention does not
  // linger from the level before.
  for (PaletteEntry& entry : entries) {
    entry.DropLimit = {};
    entry.DropLimit.dropType = entry.tool.DropType;
    entry.ObstacleLimit = {};
    entry.ObstacleLimit.obstacleType = entry.tool.ObstacleType;
  }
  for (const DropLimitItemData& limit : limits.dropLimits) {
    // The limit lands on the first tool with this drop. If a level lists the same drop twice, the
    // later limit replaces the earlier one; a drop without a tool is logged and passed over.
    const auto entry =
        std::ranges::find(entries, limit.dropType, [](const PaletteEntry& e) { return e.tool.DropType; });
    if (entry == entries.end()) {
      engine::Log::Warning(
          fmt::format("No tool has the drop of a limit: {}", engine::EnumName(limit.dropType)));
    } else {
      entry->DropLimit = limit;
    }
  }
  for (const ObstacleLimitItemData& limit : limits.obstacleLimits) {
    // Works as for drops, with the obstacle type as the key. The whole limit is copied, including
    // its type, which equals the tool's own because that is how the entry was found.
    const auto entry = std::ranges::find(entries, limit.obstacleType,
                                         [](const PaletteEntry& e) { return e.tool.ObstacleType; });
    if (entry == entries.end()) {
      engine::Log::Warning(
          fmt::format("No tool has the obstacle of a limit: {}", engine::EnumName(limit.obstacleType)));
    } else {
      entry->ObstacleLimit = limit;
    }
  }
}

}  // namespace Match3Editor
