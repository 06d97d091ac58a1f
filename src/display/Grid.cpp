// The map grid: every cell's map and object layer drawn under the display filter,
// and the toggle commands that change the filter. Owns the DisplayFilter state.
#include "display/Grid.h"

#include "display/Glyphs.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "gamedata/Defines.h"
#include "gamedata/Detection.h"
#include "gamedata/Planes.h"
#include "platform/Graphics.h"
#include "reports/Statistics.h"
#include "ui/Input.h"

bool ObjectsVisible = true;
bool FloorCodesVisible = false;
bool ShowLevel1Guards = false;
bool ShowLevel3Guards = false;
bool ShowLevel4Guards = false;
bool ShowBosses = false;
bool ShowTreasure = false;
bool ShowSupplies = false;
int16_t MapFilterValue = 0;
int16_t ObjFilterValue = 0;

static bool InRange(unsigned v, unsigned lo, unsigned hi) {
  return v >= lo && v <= hi;
}

bool IsFloorCode(uint16_t mapValue) {
  return InRange(mapValue & 0xFF, 106, 143);
}

bool AnyDisplayGroup() {
  return ShowLevel1Guards || ShowLevel3Guards || ShowLevel4Guards || ShowBosses || ShowTreasure ||
         ShowSupplies;
}

// The display groups below are the filter keys' own lists. They differ on purpose from
// the statistics' and the map check's lists (each screen counts what it always counted),
// so they are not shared.
static bool IsLevel1Guard(uint16_t v) {
  const unsigned b = v & 0xFF;
  return InRange(b, 108, 133) || InRange(b, 138, 141) || InRange(b, 216, 223) ||
         InRange(v, 260, 264);
}

static bool IsLevel3Guard(uint16_t v) {
  const unsigned b = v & 0xFF;
  return InRange(b, 144, 159) || InRange(b, 162, 169) || InRange(b, 174, 177) ||
         InRange(b, 234, 241);
}

static bool IsLevel4Guard(uint16_t v) {
  const unsigned b = v & 0xFF;
  return InRange(b, 180, 195) || InRange(b, 198, 205) || InRange(b, 210, 213) ||
         InRange(v, 252, 259);
}

static bool IsBoss(uint16_t v) {
  const unsigned b = v & 0xFF;
  if ((SpearFlag || SpearDemoFlag) && (b == 106 || b == 107)) return true;
  switch (b) {
    case 125:
    case 142:
    case 143:
    case 160:
    case 161:
    case 178:
    case 179:
    case 196:
    case 197:
    case 214:
    case 215:
      return true;
    default:
      return InRange(b, 224, 227);
  }
}

static bool IsTreasure(uint16_t v) {
  return InRange(v & 0xFF, 52, 56);
}

static bool IsSupply(uint16_t v) {
  const unsigned b = v & 0xFF;
  return b == 29 || InRange(b, 47, 51) || b == 56 || b == 72 || b == 78;
}

bool InSelectedGroups(uint16_t v) {
  return (ShowLevel1Guards && IsLevel1Guard(v)) || (ShowLevel3Guards && IsLevel3Guard(v)) ||
         (ShowLevel4Guards && IsLevel4Guard(v)) || (ShowBosses && IsBoss(v)) ||
         (ShowTreasure && IsTreasure(v)) || (ShowSupplies && IsSupply(v));
}

bool SingleItemDisplayActive() {
  return FrameColour == 13 && (MapFilterValue > 0 || ObjFilterValue > 0);
}

// What the filter shows, read once per redraw: nothing a redraw calls changes it.
struct GridFilter {
  bool SingleItem;
  EditModeKind Mode;
  uint16_t MapValue, ObjValue;  // the single item's
  bool FloorCodes, Objects, Groups;
};

// A layer the filter hides: paints nothing and leaves the drawing state as it is.
static const GlyphSlot NoLayer = [] {
  GlyphSlot slot{};
  slot.InSquare = true;
  slot.Colour = slot.FillPattern = slot.FillColour = -1;
  slot.Block.Colour = slot.Block.FillPattern = slot.Block.FillColour = -1;
  return slot;
}();
// The drawing state a cell's square leaves: the solid fill in colour 0.
static const GlyphSlot SquareFill = [] {
  GlyphSlot slot = NoLayer;
  slot.FillPattern = SolidFill;
  slot.FillColour = 0;
  return slot;
}();

// The drawing state that the cells drawn so far leave, as the slots that set it: the
// colour of the latest layer that set one, and the fill of the last cell (its square's,
// or that of its latest layer that set one). Kept as pointers chosen by selects, not
// branches: which layers set colour or fill follows the level, and a branch on it would
// be mispredicted from cell to cell.
struct StateLeft {
  const GlyphSlot* Colour = &NoLayer;
  const GlyphSlot* Fill = &SquareFill;
};

// A cell composed and not yet drawn, with the drawing state that drawing it leaves. A
// cell whose layers both stay inside its square is its square alone (InSquare): the
// first seven rows of Block's pixels, the rest of Block unset.
struct ComposedCell {
  PixelBlock Block;
  bool InSquare;
  StateLeft State;
};

// The pixel colours of the square form of a layer over the square form of the layer
// under it (GlyphSlot::Square): a pixel is the upper one's where it paints (its high
// nibble, shifted onto the low nibble, clears the lower one's), the lower one's elsewhere.
static inline uint64_t SquareOver(uint64_t under, uint64_t over) {
  return ((under & ~(over >> 4)) | over) & 0x000F0F0F0F0F0F0F;
}

// The cell's square cleared to 0, then its map and object layers as DrawCell paints
// them (from the glyph cache), in one block. A block's pixels are 0 outside its mask, so
// the square under the map layer is the map layer's pixels. Nothing is drawn: a lookup
// that fills a slot puts the screen and the drawing state back as they were.
static void ComposeGridCell(int x, int y, const GridFilter& filter, StateLeft& state,
                            ComposedCell& cell) {
  const int idx = CellIndex(x, y);
  const uint16_t m = MapPlane[idx];
  const uint16_t o = ObjectPlane[idx];
  const GlyphSlot* map = &NoLayer;
  const GlyphSlot* object = &NoLayer;
  if (filter.SingleItem) {
    if (filter.Mode == EditModeKind::MAP) {
      if (m == filter.MapValue) map = &CheckedMapGlyph(m, x, y);
    } else if (o == filter.ObjValue) {
      object = &CheckedObjectGlyph(o, x, y);
    }
  } else {
    if (filter.FloorCodes || !IsFloorCode(m)) map = &CheckedMapGlyph(m, x, y);
    if (filter.Objects && (!filter.Groups || InSelectedGroups(o)))
      object = &CheckedObjectGlyph(o, x, y);
  }
  PixelBlock& block = cell.Block;  // set field by field: zeroing it whole costs more here
  cell.InSquare = map->InSquare && object->InSquare;
  if (cell.InSquare) {  // most cells: seven words read from each slot's first 64 bytes
    for (int r = 0; r < CellSize; ++r)
      block.Pixels[r] = SquareOver(map->Square[r], object->Square[r]);
  } else {
    for (int r = 0; r < 8; ++r) {
      const uint64_t square = r < CellSize ? 0x00FFFFFFFFFFFFFF : 0;
      block.Pixels[r] = (map->Block.Pixels[r] & ~object->Block.Mask[r]) | object->Block.Pixels[r];
      block.Mask[r] = square | map->Block.Mask[r] | object->Block.Mask[r];
    }
  }
  const GlyphSlot* fill = map->FillPattern >= 0 ? map : &SquareFill;
  state.Fill = object->FillPattern >= 0 ? object : fill;
  const GlyphSlot* colour = map->Colour >= 0 ? map : state.Colour;
  state.Colour = object->Colour >= 0 ? object : colour;
  cell.State = state;
}

static void LeaveState(const StateLeft& state) {
  SetFill(state.Fill->FillPattern, state.Fill->FillColour);
  if (state.Colour->Colour >= 0) SetColour(state.Colour->Colour);
}

// Rows from the bottom up, each from left to right, each cell one drawing operation;
// stops after any cell but the last when a key is waiting, leaving the key unread.
// A row's cells are all composed before the first is drawn: their glyph lookups, chains
// of dependent loads, then overlap one another instead of each waiting behind the
// previous cell's drawing and keyboard poll.
void RedrawGrid() {
  HidePointer();
  const GridFilter filter{SingleItemDisplayActive(),
                          EditMode,
                          static_cast<uint16_t>(MapFilterValue),
                          static_cast<uint16_t>(ObjFilterValue),
                          FloorCodesVisible,
                          ObjectsVisible,
                          AnyDisplayGroup()};
  CheckGlyphCodes();
  StateLeft state;
  ComposedCell row[PlaneSide];
  for (int y = PlaneSide - 1; y >= 0; --y) {
    for (int x = 0; x < PlaneSide; ++x) ComposeGridCell(x, y, filter, state, row[x]);
    for (int x = 0; x < PlaneSide; ++x) {
      const int left = GridLeft + CellSize * x, top = GridTop + CellSize * y;
      if (row[x].InSquare) {
        DrawSquareBlock(left, top, row[x].Block.Pixels);
      } else {
        DrawPixelBlock(left, top, row[x].Block);
      }
      if (x == PlaneSide - 1 && y == 0) break;
      if (KeyWaiting()) {
        LeaveState(row[x].State);
        ShowPointer();
        return;
      }
    }
  }
  LeaveState(state);
  ShowPointer();
}

void UpdateFilterPanels() {
  MapFilterValue = 0;
  ObjFilterValue = 0;
  DrawStatusBar(FrameColour);
  ShowStatistics();
}

void SelectDisplayGroup(int n) {
  // L1, L3, L4, bosses, treasure, supplies for selections 1-9.
  static const bool Selections[9][6] = {
      {true, false, false, false, false, false}, {true, true, false, false, false, false},
      {false, true, false, false, false, false}, {false, false, true, false, false, false},
      {true, true, true, false, false, false},   {false, false, false, true, false, false},
      {true, true, true, true, false, false},    {false, false, false, false, true, false},
      {false, false, false, false, false, true},
  };
  if (n < 1 || n > 9) return;
  const bool* s = Selections[n - 1];
  HidePointer();
  ObjectsVisible = true;
  ShowLevel1Guards = s[0];
  ShowLevel3Guards = s[1];
  ShowLevel4Guards = s[2];
  ShowBosses = s[3];
  ShowTreasure = s[4];
  ShowSupplies = s[5];
  StatisticsShown = true;
  UpdateFilterPanels();
  ShowPointer();
}

void ShowAllObjects() {
  HidePointer();
  ObjectsVisible = true;
  ShowLevel1Guards = ShowLevel3Guards = ShowLevel4Guards = false;
  ShowBosses = ShowTreasure = ShowSupplies = false;
  UpdateFilterPanels();
  ShowPointer();
}

void ToggleObjects() {
  HidePointer();
  ObjectsVisible = !ObjectsVisible;
  UpdateFilterPanels();
  ShowPointer();
}

void ToggleFloorCodes() {
  HidePointer();
  FloorCodesVisible = !FloorCodesVisible;
  UpdateFilterPanels();
  ShowPointer();
}
