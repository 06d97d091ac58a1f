// The game's own limits and the faults it plays wrong. Every rule names the routine of
// the released engine it comes from (id Software's Wolfenstein 3D and Spear of Destiny
// source; the two games are one source with SPEAR conditionals). Tile values are
// compared whole, as the engine does.
#include "cli/GameLimits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <set>

#include "gamedata/Defines.h"
#include "reports/PlaneBits.h"

// WL_DEF.H tile constants.
constexpr int ElevatorTile = 21;                        // ELEVATORTILE: the elevator switch wall
constexpr int PushableTile = 98;                        // PUSHABLETILE: object marking a pushwall
constexpr int ExitTile = 99;                            // EXITTILE: the exit trigger, stepped on
constexpr int AmbushTile = 106;                         // AMBUSHTILE
constexpr int AreaTile = 107;                           // AREATILE: the first floor (area) code
constexpr int AreaCount = 37;                           // NUMAREAS
constexpr int LastAreaTile = AreaTile + AreaCount - 1;  // 143
constexpr int FirstDoor = 90, LastDoor = 101;           // SetupGameLevel's door codes
constexpr int SpearObject = 74;     // static type 51 in Spear of Destiny: bo_spear
constexpr int AngelObject = 107;    // Spear of Destiny's Angel of Death
constexpr int LastWolfStatic = 71;  // Wolfenstein 3D's statinfo holds types 0..48

static bool In(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}

bool LevelCheck::Quits() const {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& f) { return f.severity == FindingSeverity::Error; });
}

const char* SeverityName(FindingSeverity severity) {
  switch (severity) {
    case FindingSeverity::Error:
      return "error";
    case FindingSeverity::Warning:
      return "warning";
    case FindingSeverity::Note:
      return "note";
  }
  return "note";
}

// WL_GAME.C ScanInfoPlane: object values 19-22 spawn the player (SpawnPlayer).
static bool IsPlayerStart(int v) {
  return In(v, 19, 22);
}

// WL_GAME.C ScanInfoPlane: object values 23-74 call SpawnStatic, in both games.
static bool IsStatic(int v) {
  return In(v, 23, 74);
}

// WL_GAME.C ScanInfoPlane: the values that spawn an actor (SpawnStand, SpawnPatrol,
// SpawnDeadGuard, the bosses, the ghosts), each through SpawnNewObj and so GetNewActor
// (WL_PLAY.C). At the hardest skill (gd_hard) the medium and hard values spawn too.
static bool IsActor(int v, bool spear) {
  for (int tier : {108, 144, 180}) {
    if (In(v, tier, tier + 15)) return true;       // guards and officers, standing and patrolling
    if (In(v, tier + 18, tier + 33)) return true;  // SS and dogs
  }
  if (v == 124) return true;  // SpawnDeadGuard
  // Mutants: 216-223 and the medium and hard values 18 and 36 above.
  if (In(v, 216, 223) || In(v, 234, 241) || In(v, 252, 259)) return true;
  if (spear) {
    // Spectre, Angel of Death, Trans Grosse, Ubermutant, Wilhelm, Death Knight.
    return v == 106 || v == 107 || v == 125 || v == 142 || v == 143 || v == 161;
  }
  // Hans, Gretel, Gift, Fat, Schabbs, fake Hitler, Hitler; the four ghosts.
  return v == 214 || v == 197 || v == 215 || v == 179 || v == 196 || v == 160 || v == 178 ||
         In(v, 224, 227);
}

// What each object value is to the game, for every 16-bit value, worked out once per game.
enum ObjectKind : uint8_t {
  KindStart = 1,
  KindStatic = 2,
  KindActor = 4,
  KindPastWolfStatics = 8,
  KindExit = 16,              // IsExitObject
  KindSpearExitTrigger = 32,  // EXITTILE in Spear of Destiny
};

static bool IsExitObject(int v, bool spear);

static const std::array<uint8_t, 65536>& ObjectKinds(bool spear) {
  static const auto build = [](bool forSpear) {
    std::array<uint8_t, 65536> t{};
    for (int v = 0; v < 65536; ++v) {
      uint8_t k = 0;
      if (IsPlayerStart(v)) k |= KindStart;
      if (IsStatic(v)) k |= KindStatic;
      if (IsActor(v, forSpear)) k |= KindActor;
      // WL_ACT1.C statinfo: Wolfenstein 3D's table ends at type 48 (value 71) and a
      // terminator; values 72-74 take the terminator or read past the table.
      if (!forSpear && In(v, LastWolfStatic + 1, 74)) k |= KindPastWolfStatics;
      if (IsExitObject(v, forSpear)) k |= KindExit;
      if (forSpear && v == ExitTile) k |= KindSpearExitTrigger;
      t[v] = k;
    }
    return t;
  };
  static const std::array<uint8_t, 65536> wolf = build(false), spearKinds = build(true);
  return spear ? spearKinds : wolf;
}

// The objects that end the level. Wolfenstein 3D: WL_AGENT.C Thrust calls VictoryTile on
// EXITTILE, whose BJ actor ends the level (WL_ACT2.C T_BJDone); the death of Schabbs,
// Hitler, Gift or Fat starts the death cam, which ends it (WL_ACT2.C A_StartDeathCam).
// Spear of Destiny: GetBonus ends the level on the Spear (WL_AGENT.C, bo_spear), and the
// Angel of Death's death wins the game (WL_ACT2.C A_Victory); VictoryTile spawns no BJ
// there, so EXITTILE only freezes the player (reported on its own).
static bool IsExitObject(int v, bool spear) {
  if (spear) return v == SpearObject || v == AngelObject;
  return v == ExitTile || v == 196 || v == 178 || v == 215 || v == 179;
}

static bool IsDoor(int v) {
  return In(v, FirstDoor, LastDoor);
}

// WL_GAME.C SetupGameLevel: a map value below AREATILE goes into the tile map as a solid
// tile; the door values become doors and the ambush markers are taken out again
// (tile map 0). A 0 gives an empty tile map entry: no wall at all.
static bool IsSolidWall(int v) {
  return v != 0 && v < AreaTile && !IsDoor(v) && v != AmbushTile;
}

// Cells the player can walk or open: floors (SetupGameLevel: AREATILE and above), the
// ambush markers (floor once taken out), doors (WL_ACT1.C OperateDoor), and pushwalls
// (WL_AGENT.C Cmd_Use on PUSHABLETILE calls PushWall, which moves the wall away).
// Written with | rather than ||, which would branch, for the pass over every cell.
static bool IsPassable(int mapValue, int objectValue) {
  return (mapValue >= AreaTile) | (mapValue == AmbushTile) | IsDoor(mapValue) |
         (objectValue == PushableTile);
}

namespace {

struct Scan {
  const TilePlane& map;
  const TilePlane& objects;
  int Map(int x, int y) const { return map[CellIndex(x, y)]; }
  int Obj(int x, int y) const { return objects[CellIndex(x, y)]; }
  bool SolidAt(int x, int y) const {
    return x >= 0 && y >= 0 && x < PlaneSide && y < PlaneSide && IsSolidWall(Map(x, y));
  }
};

// Every cell in the game's scan order (WL_GAME.C ScanInfoPlane: rows from the top,
// each from the left).
template <typename F>
void EachCell(F f) {
  for (int y = 0; y < PlaneSide; ++y)
    for (int x = 0; x < PlaneSide; ++x) f(x, y);
}

}  // namespace

static std::string Quoted(const std::string& name) {
  return " (" + name + ")";
}

static std::string ObjectWords(int value, bool withNames) {
  std::string words = "object " + std::to_string(value);
  if (withNames && value < ObjectValueCount) words += Quoted(ObjectItemName(value));
  return words;
}

static std::string MapWords(int value, bool withNames) {
  std::string words = "map value " + std::to_string(value);
  if (withNames && value < MapValueCount) words += Quoted(MapItemName(value));
  return words;
}

static Finding Make(FindingSeverity severity, const char* rule, std::string what,
                    std::vector<FindingCell> cells) {
  Finding f;
  f.severity = severity;
  f.rule = rule;
  f.what = std::move(what);
  f.count = static_cast<int>(cells.size());
  f.cells = std::move(cells);
  return f;
}

// Connected groups of empty (0) cells outside the ones the map check exempts
// (FloorCodeExempt), each named by the floor codes that border it.
static void ZeroCellGroups(const Scan& s, std::vector<Finding>& out) {
  std::array<bool, PlaneCells> seen{};
  EachCell([&](int x0, int y0) {
    if (seen[CellIndex(x0, y0)] || FloorCodeExempt(x0, y0) || s.Map(x0, y0) != 0) return;
    std::vector<FindingCell> group;
    std::set<int> areas;
    std::vector<FindingCell> stack{{x0, y0}};
    seen[CellIndex(x0, y0)] = true;
    while (!stack.empty()) {
      const FindingCell c = stack.back();
      stack.pop_back();
      group.push_back(c);
      const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
      for (int d = 0; d < 4; ++d) {
        const int nx = c.x + dx[d], ny = c.y + dy[d];
        if (nx < 0 || ny < 0 || nx >= PlaneSide || ny >= PlaneSide) continue;
        const int v = s.Map(nx, ny);
        if (v >= AreaTile) areas.insert(v);
        if (v != 0 || FloorCodeExempt(nx, ny) || seen[CellIndex(nx, ny)]) continue;
        seen[CellIndex(nx, ny)] = true;
        stack.push_back({nx, ny});
      }
    }
    std::sort(group.begin(), group.end(), [](const FindingCell& a, const FindingCell& b) {
      return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    std::string where = "enclosed by walls";
    if (!areas.empty()) {
      where = areas.size() == 1 ? "in the area of floor code" : "between the floor codes";
      bool first = true;
      for (int a : areas) {
        where += (first ? " " : ", ") + std::to_string(a);
        first = false;
      }
    }
    // WL_GAME.C SetupGameLevel leaves the tile map empty there, and WL_AGENT.C Thrust
    // sets the area number to the map value less AREATILE: the player walks into an
    // unseen hole whose area number lies below the game's area tables.
    out.push_back(Make(
        FindingSeverity::Warning, "zero-cells",
        "map value 0 " + where + ": no wall and no area to the game, an unseen hole in the map",
        std::move(group)));
  });
}

// A level's cells as 64 lines of bits: rows (bit x of row y for cell (x, y)) or columns
// (bit y of column x).
using CellLines = std::array<uint64_t, PlaneSide>;

// The cells of open that lie in a run (a stretch of set bits) holding a cell of seeds:
// each step doubles how far the seeds have spread either way.
static uint64_t RunsOf(uint64_t seeds, uint64_t open) {
  uint64_t higher = seeds & open, lower = higher;  // spread to higher and lower bits
  uint64_t openHigher = open, openLower = open;
  for (int step = 1; step < PlaneSide; step *= 2) {
    higher |= openHigher & (higher << step);
    lower |= openLower & (lower >> step);
    openHigher &= openHigher << step;
    openLower &= openLower >> step;
  }
  return higher | lower;
}

// The cells reached from the start over the passable cells (columns), moving between
// neighbours left, right, up and down. A column takes whole runs of passable cells at a
// time; a column that gains cells passes them on to the columns either side of it.
static CellLines ReachableFrom(const CellLines& passable, FindingCell start) {
  CellLines reached{};
  uint64_t pending = 0;  // bit x: column x has cells not yet passed on
  const auto reach = [&](int x, uint64_t seeds) {
    const uint64_t gained = RunsOf(seeds, passable[x]) & ~reached[x];
    if (gained == 0) return;
    reached[x] |= gained;
    pending |= uint64_t{1} << x;
  };
  const uint64_t startBit = uint64_t{1} << start.y;
  reached[start.x] = startBit;
  reach(start.x, startBit << 1 | startBit >> 1);
  pending |= uint64_t{1} << start.x;
  while (pending != 0) {
    const int x = std::countr_zero(pending);
    pending &= pending - 1;
    if (x > 0) reach(x - 1, reached[x]);
    if (x < PlaneSide - 1) reach(x + 1, reached[x]);
  }
  return reached;
}

Finding AbsentLevelFinding(uint32_t directoryEntry) {
  // ID_CA.C CA_CacheMap: Quit ("CA_CacheMap: Tried to load a non existent map!") for an
  // entry of $FFFFFFFF; an entry of 0 makes it read the level's header from the start of
  // the level data file.
  const std::string what =
      directoryEntry == 0
          ? "no level stored in this slot (directory entry 0): the game reads its header from "
            "the start of the level data file when it comes to this level"
          : "no level stored in this slot: the game quits with \"CA_CacheMap: Tried to load a "
            "non existent map!\" when it comes to this level";
  return Make(FindingSeverity::Error, "absent", what, {});
}

// The marked cells (rows) in scan order for which keep holds.
template <typename F>
static std::vector<FindingCell> MarkedCellsWhere(const CellLines& marked, F keep) {
  std::vector<FindingCell> cells;
  for (int y = 0; y < PlaneSide; ++y) {
    for (uint64_t bits = marked[y]; bits != 0; bits &= bits - 1) {
      const int x = std::countr_zero(bits);
      if (keep(x, y)) cells.push_back({x, y});
    }
  }
  return cells;
}

LevelCheck CheckGameLimits(const TilePlane& map, const TilePlane& objects, uint16_t width,
                           uint16_t height, bool spear, bool withNames) {
  LevelCheck check;
  const Scan s{map, objects};
  std::vector<Finding>& out = check.findings;

  // A level cleared to nothing has one finding, not one for every empty cell.
  const auto zero = [](uint16_t v) { return v == 0; };
  if (std::all_of(map.begin(), map.end(), zero) &&
      std::all_of(objects.begin(), objects.end(), zero)) {
    check.mapCheck = CheckLevel(map, objects);
    check.counts.actors = 1;
    out.push_back(Make(FindingSeverity::Warning, "empty",
                       "empty level: nothing in either plane, no start and no way out", {}));
    return check;
  }

  // WL_GAME.C SetupGameLevel: Quit ("Map not 64*64!") unless the header says 64 by 64.
  if (width != GameMapSide || height != GameMapSide) {
    Finding f = Make(FindingSeverity::Error, "size",
                     "map is " + std::to_string(width) + "x" + std::to_string(height) +
                         ", the game loads only 64x64 and quits with \"Map not 64*64!\"",
                     {});
    out.push_back(f);
  }

  std::vector<FindingCell> starts;
  std::map<int, std::vector<FindingCell>> pastWolfStatics, inWalls, pastAreas;
  std::vector<FindingCell> doorsWithoutSides;
  std::vector<FindingCell> exits, unusableSwitches, spearExitTriggers;
  const std::array<uint8_t, 65536>& kinds = ObjectKinds(spear);
  // Most cells are a plain floor or a plain wall with nothing on them. A first pass in
  // the planes' memory order, with no branch and no table so that the compiler takes many
  // cells at a time, marks the others, which are then visited in the game's scan order,
  // row by row. The map check's cells (MapCheckSees) hold every empty cell, elevator
  // switch, door and object, so the map check is gathered on the same visits. The same
  // pass notes the passable cells for the walk from the start.
  std::array<uint8_t, PlaneCells> special, open;
  for (int i = 0; i < PlaneCells; ++i) {
    const uint16_t m = map[i], o = objects[i];  // 16 bits wide, eight cells a step
    special[i] = MapCheckSees(m, o) | (m > LastAreaTile);
    open[i] = IsPassable(m, o);
  }
  CellLines marked{}, passable;  // rows, columns
  for (int x = 0; x < PlaneSide; ++x) {
    for (uint64_t bits = ColumnBits(&special[CellIndex(x, 0)]); bits != 0; bits &= bits - 1)
      marked[std::countr_zero(bits)] |= uint64_t{1} << x;
    passable[x] = ColumnBits(&open[CellIndex(x, 0)]);
  }
  // Statics, actors and doors are counted here; their cells are gathered only for a
  // finding that names them.
  MapCheckTally tally;
  LimitCounts& counts = check.counts;
  for (int y = 0; y < PlaneSide; ++y) {
    for (uint64_t bits = marked[y]; bits != 0; bits &= bits - 1) {
      const int x = std::countr_zero(bits);
      const int m = s.Map(x, y), o = s.Obj(x, y);
      const uint8_t kind = kinds[o];
      tally.Add(x, y, static_cast<uint16_t>(m), static_cast<uint16_t>(o));
      if (kind & KindStart) starts.push_back({x, y});
      counts.statics += (kind & KindStatic) != 0;
      if (kind & KindPastWolfStatics) pastWolfStatics[o].push_back({x, y});
      counts.actors += (kind & KindActor) != 0;
      if (IsDoor(m)) {
        ++counts.doors;
        // WL_ACT1.C SpawnDoor: an even (vertical) door marks the cells above and below it
        // as door sides, an odd (horizontal) one the cells left and right; the game draws
        // door-side walls there.
        const bool vertical = (m - FirstDoor) % 2 == 0;
        const bool sides = vertical ? s.SolidAt(x, y - 1) && s.SolidAt(x, y + 1)
                                    : s.SolidAt(x - 1, y) && s.SolidAt(x + 1, y);
        if (!sides) doorsWithoutSides.push_back({x, y});
      }
      // WL_ACT1.C areaconnect and areabyplayer hold NUMAREAS areas; WL_AGENT.C Thrust and
      // WL_ACT1.C DoorOpening index them with the map value less AREATILE.
      if (m > LastAreaTile) pastAreas[m].push_back({x, y});
      if ((kind & (KindStart | KindStatic | KindActor)) && IsSolidWall(m))
        inWalls[o].push_back({x, y});
      // Exits: WL_AGENT.C Cmd_Use flips an ELEVATORTILE switch, in both games; the rest
      // differ (IsExitObject).
      // Cmd_Use works the switch only while the player faces east or west, so a switch
      // with no open cell left or right of it is a wall picture and no exit.
      if (m == ElevatorTile) {
        const bool usable = (x > 0 && IsPassable(s.Map(x - 1, y), s.Obj(x - 1, y))) ||
                            (x < PlaneSide - 1 && IsPassable(s.Map(x + 1, y), s.Obj(x + 1, y)));
        (usable ? exits : unusableSwitches).push_back({x, y});
      } else if (kind & KindExit) {
        exits.push_back({x, y});
      } else if (kind & KindSpearExitTrigger) {
        spearExitTriggers.push_back({x, y});
      }
    }
  }
  check.mapCheck = tally.Results();

  // WL_PLAY.C InitActorList gives the player the first of MAXACTORS slots.
  ++counts.actors;
  const auto kindAt = [&](int x, int y) { return kinds[s.Obj(x, y)]; };

  // WL_ACT1.C SpawnStatic: Quit ("Too many static objects!") once the list of MAXSTATS
  // entries is full, that is at the 400th static.
  if (counts.statics >= GameMaxStatics) {
    out.push_back(Make(
        FindingSeverity::Error, "statics",
        "too many static objects: the game holds 399 and quits at the 400th "
        "with \"Too many static objects!\"",
        MarkedCellsWhere(marked, [&](int x, int y) { return (kindAt(x, y) & KindStatic) != 0; })));
  }
  // WL_PLAY.C GetNewActor: Quit ("GetNewActor: No free spots in objlist!") when all
  // MAXACTORS slots are taken, the player's among them.
  if (counts.actors > GameMaxActors) {
    Finding f = Make(
        FindingSeverity::Error, "actors",
        "too many actors: the game has 150 slots with the player's and quits with "
        "\"GetNewActor: No free spots in objlist!\"",
        MarkedCellsWhere(marked, [&](int x, int y) { return (kindAt(x, y) & KindActor) != 0; }));
    f.count = counts.actors;
    out.push_back(f);
  }
  // WL_ACT1.C SpawnDoor: Quit ("64+ doors on level!") when a 65th door is spawned.
  if (counts.doors > GameMaxDoors) {
    out.push_back(
        Make(FindingSeverity::Error, "doors",
             "too many doors: the game holds 64 and quits with \"64+ doors on level!\"",
             MarkedCellsWhere(marked, [&](int x, int y) { return IsDoor(s.Map(x, y)); })));
  }

  // WL_GAME.C ScanInfoPlane calls SpawnPlayer for every start; the last one wins.
  if (starts.empty()) {
    out.push_back(Make(FindingSeverity::Warning, "no-start",
                       "no player start: the game puts the player nowhere on this level", {}));
  } else if (starts.size() > 1) {
    const FindingCell last = starts.back();
    out.push_back(Make(FindingSeverity::Warning, "starts",
                       "more than one player start: the game starts at the last one, " +
                           std::to_string(last.x) + "," + std::to_string(last.y),
                       starts));
  }

  // An empty cell outside the exempt ones is what fails the map check's floor codes.
  if (!check.mapCheck.FloorCodesGood) ZeroCellGroups(s, out);

  for (auto& [value, cells] : pastAreas) {
    out.push_back(Make(FindingSeverity::Warning, "past-areas",
                       MapWords(value, withNames) +
                           " past the last area code 143: the game indexes past its 37 areas",
                       cells));
  }
  for (auto& [value, cells] : pastWolfStatics) {
    out.push_back(Make(FindingSeverity::Warning, "past-statics",
                       ObjectWords(value, withNames) +
                           " past the game's static objects: Wolfenstein 3D knows 23 to 71",
                       cells));
  }
  for (auto& [value, cells] : inWalls) {
    out.push_back(Make(FindingSeverity::Warning, "in-wall",
                       ObjectWords(value, withNames) + " stands in a wall", cells));
  }
  if (!doorsWithoutSides.empty()) {
    out.push_back(Make(FindingSeverity::Warning, "door-sides",
                       "door without a wall on both of its sides", doorsWithoutSides));
  }

  if (!spearExitTriggers.empty()) {
    out.push_back(Make(FindingSeverity::Warning, "spear-exit-trigger",
                       "exit trigger (object 99) ends no level in Spear of Destiny: the game "
                       "turns the player for the victory and stops there",
                       spearExitTriggers));
  }
  if (exits.empty() && !unusableSwitches.empty()) {
    out.push_back(Make(FindingSeverity::Warning, "no-exit",
                       "no usable exit: the game works an elevator switch only from the cell "
                       "east or west of it",
                       unusableSwitches));
  } else if (exits.empty()) {
    out.push_back(Make(FindingSeverity::Warning, "no-exit",
                       spear ? "no exit: no elevator switch, Spear or Angel of Death"
                             : "no exit: no elevator switch, exit trigger or boss whose death "
                               "ends the level",
                       {}));
  } else if (!starts.empty()) {
    const CellLines reached = ReachableFrom(passable, starts.back());
    auto at = [&](int x, int y) { return x >= 0 && x < PlaneSide && (reached[x] >> y & 1) != 0; };
    std::vector<FindingCell> unreachable;
    for (const FindingCell& e : exits) {
      // WL_AGENT.C Cmd_Use: the elevator works only while the player faces east or
      // west, so from the cell left or right of the switch.
      const bool ok =
          s.Map(e.x, e.y) == ElevatorTile ? at(e.x - 1, e.y) || at(e.x + 1, e.y) : at(e.x, e.y);
      if (!ok) unreachable.push_back(e);
    }
    if (!unreachable.empty()) {
      out.push_back(Make(FindingSeverity::Warning, "exit-unreachable",
                         "exit that cannot be reached from the start through floors, doors and "
                         "pushwalls",
                         unreachable));
    }
  }
  return check;
}
