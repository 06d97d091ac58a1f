// tilerix-demogen: writes a small game set in the shareware episode's layout (MAPHEAD.WL1,
// GAMEMAPS.WL1, Carmack-compressed planes) holding ten hand-shaped levels, and copies the
// matching define files beside it, so that the editor can be tried without the game.
// Usage: tilerix-demogen DIR [DEFINES-FOLDER]
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Carmack.h"
#include "GameFiles.h"

namespace fs = std::filesystem;

constexpr int Side = 64;
constexpr int DirectorySlots = 100;  // as the game's own level directory files have

// Map plane values.
constexpr uint16_t GreyBrick = 1, GreyFlag = 3, GreyPortrait = 4, BlueCell = 5, GreyEagle = 6;
constexpr uint16_t BlueBrick = 8, WoodEagle = 10, Wood = 12, Steel = 15, Landscape = 16;
constexpr uint16_t RedBrick = 17, RedWreath = 18, Purple = 19, ElevatorSwitch = 21;
constexpr uint16_t DoorVertical = 90, DoorHorizontal = 91, GoldDoorVertical = 92;
constexpr uint16_t SilverDoorHorizontal = 95, ElevatorDoorVertical = 100;
constexpr uint16_t AmbushFloor = 106, FirstArea = 108, AreaCount = 36;

// Object plane values.
constexpr uint16_t StartNorth = 19, StartEast = 20, StartSouth = 21;
constexpr uint16_t Puddle = 23, GreenBarrel = 24, TableChairs = 25, FloorLamp = 26;
constexpr uint16_t Chandelier = 27, Pillar = 30, Tree = 31, Plant = 34, CeilingLight = 37;
constexpr uint16_t Armour = 39, GoldKey = 43, SilverKey = 44, Food = 47, FirstAid = 48;
constexpr uint16_t Clip = 49, MachineGun = 50, ChainGun = 51, Cross = 52, Chalice = 53;
constexpr uint16_t Jewels = 54, Crown = 55, OneUp = 56, Barrel = 58, Flag = 62;
constexpr uint16_t TurnEast = 90, TurnNorth = 92, TurnWest = 94, TurnSouth = 96;
constexpr uint16_t Pushwall = 98, ExitTrigger = 99;
constexpr uint16_t GuardStand = 108, GuardPatrol = 112, OfficerStand = 116, SsStand = 126;
constexpr uint16_t DogPatrol = 138, DeadGuard = 124, HansGrosse = 214;
constexpr uint16_t Medium = 36, Hard = 72;  // added to the easy values
enum Facing : uint16_t { East = 0, North = 1, West = 2, South = 3 };

struct DemoLevel {
  std::string name;
  uint16_t map[Side][Side];  // [y][x]
  uint16_t obj[Side][Side];
  uint16_t nextArea;
};

// Rooms of a grid layout: columns x rows rooms of w x h floor cells with one wall between.
struct Grid {
  int ox, oy, w, h, columns, rows;
  int Left(int i) const { return ox + i * (w + 1); }
  int Top(int j) const { return oy + j * (h + 1); }
  int CentreX(int i) const { return Left(i) + w / 2; }
  int CentreY(int j) const { return Top(j) + h / 2; }
};

static void Begin(DemoLevel& level, const std::string& name, uint16_t wall) {
  level.name = name;
  for (auto& row : level.map)
    for (auto& cell : row) cell = wall;
  for (auto& row : level.obj)
    for (auto& cell : row) cell = 0;
  level.nextArea = 0;
}

static uint16_t NewArea(DemoLevel& level) {
  return static_cast<uint16_t>(FirstArea + level.nextArea++ % AreaCount);
}

static void Room(DemoLevel& level, int x0, int y0, int x1, int y1) {
  const uint16_t area = NewArea(level);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) level.map[y][x] = area;
}

static void Walls(DemoLevel& level, int x0, int y0, int x1, int y1, uint16_t wall) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (level.map[y][x] < DoorVertical) level.map[y][x] = wall;
}

static void Put(DemoLevel& level, int x, int y, uint16_t value) {
  level.obj[y][x] = value;
}

// Carves the rooms and joins each to its right and lower neighbour by a plain door.
static void CarveGrid(DemoLevel& level, const Grid& g) {
  for (int j = 0; j < g.rows; ++j)
    for (int i = 0; i < g.columns; ++i) {
      Room(level, g.Left(i), g.Top(j), g.Left(i) + g.w - 1, g.Top(j) + g.h - 1);
      if (i + 1 < g.columns) level.map[g.CentreY(j)][g.Left(i) + g.w] = DoorVertical;
      if (j + 1 < g.rows) level.map[g.Top(j) + g.h][g.CentreX(i)] = DoorHorizontal;
    }
}

// A wall picture in the middle of each room's upper wall, one or two cells off the door.
static void Decorate(DemoLevel& level, const Grid& g, uint16_t picture) {
  for (int j = 0; j < g.rows; ++j)
    for (int i = 0; i < g.columns; ++i) {
      const int y = g.Top(j) - 1;
      for (int x : {g.CentreX(i) - 2, g.CentreX(i) + 2})
        if (y >= 0 && level.map[y][x] < DoorVertical) level.map[y][x] = picture;
    }
}

// An elevator east of the floor cell (x - 1, y): door, cabin and the switch at its far end.
static void ElevatorEast(DemoLevel& level, int x, int y) {
  level.map[y][x] = ElevatorDoorVertical;
  level.map[y][x + 1] = NewArea(level);
  level.map[y - 1][x + 1] = Steel;
  level.map[y + 1][x + 1] = Steel;
  level.map[y][x + 2] = ElevatorSwitch;
}

// A secret room behind a pushwall in the wall cell (x, y), which moves north.
static void SecretNorth(DemoLevel& level, int x, int y, uint16_t first, uint16_t second) {
  Put(level, x, y, Pushwall);
  Room(level, x - 1, y - 4, x + 1, y - 2);
  level.map[y - 1][x] = level.map[y - 2][x];
  Put(level, x - 1, y - 3, first);
  Put(level, x + 1, y - 3, second);
}

// A patrol round the inside of a room, its corners marked by turning points.
static void PatrolLoop(DemoLevel& level, int x0, int y0, int x1, int y1, uint16_t enemy) {
  Put(level, x0, y0, TurnEast);
  Put(level, x1, y0, TurnSouth);
  Put(level, x1, y1, TurnWest);
  Put(level, x0, y1, TurnNorth);
  Put(level, x0 + 1, y0, enemy + East);
}

static void Cellblock(DemoLevel& level, const std::string& name, bool withStart, bool withExit) {
  Begin(level, name, GreyBrick);
  const Grid g{4, 8, 9, 7, 3, 3};
  CarveGrid(level, g);
  Decorate(level, g, GreyFlag);
  level.map[g.Top(1) - 1][g.CentreX(1) + 3] = GreyPortrait;
  if (withStart) Put(level, g.Left(0) + 1, g.CentreY(0), StartEast);
  if (withExit) ElevatorEast(level, g.Left(2) + g.w, g.CentreY(2));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) Put(level, g.CentreX(i), g.CentreY(j), CeilingLight);
  Put(level, g.CentreX(1), g.Top(0) + 1, GuardStand + South);
  Put(level, g.Left(2) + 1, g.Top(1) + 1, GuardStand + West);
  Put(level, g.CentreX(2), g.Top(2) + g.h - 1, GuardStand + Medium + North);
  PatrolLoop(level, g.Left(0), g.Top(2), g.Left(0) + g.w - 1, g.Top(2) + g.h - 1, DogPatrol + Hard);
  Put(level, g.Left(1), g.Top(2), GreenBarrel);
  Put(level, g.Left(1) + g.w - 1, g.Top(2), Barrel);
  Put(level, g.Left(0), g.Top(1) + g.h - 1, Clip);
  Put(level, g.Left(2) + g.w - 1, g.Top(0), Food);
  Put(level, g.CentreX(1) + 1, g.CentreY(1), Cross);
  Put(level, g.CentreX(1) - 1, g.CentreY(1), Chalice);
  SecretNorth(level, g.CentreX(1), g.Top(0) - 1, Jewels, OneUp);
}

static void BlueHalls(DemoLevel& level) {
  Begin(level, "Demo Blue Halls", BlueBrick);
  const Grid g{2, 6, 12, 9, 4, 3};
  CarveGrid(level, g);
  Decorate(level, g, BlueCell);
  Put(level, g.Left(0) + 1, g.CentreY(1), StartEast);
  level.map[g.CentreY(2)][g.Left(3) - 1] = GoldDoorVertical;  // the last room needs the key
  Put(level, g.CentreX(1), g.CentreY(0), GoldKey);
  ElevatorEast(level, g.Left(3) + g.w, g.CentreY(2));
  PatrolLoop(level, g.Left(1) + 1, g.Top(1) + 1, g.Left(1) + g.w - 2, g.Top(1) + g.h - 2,
             GuardPatrol);
  PatrolLoop(level, g.Left(2) + 1, g.Top(2) + 1, g.Left(2) + g.w - 2, g.Top(2) + g.h - 2,
             DogPatrol + Medium);
  Put(level, g.CentreX(3), g.CentreY(0), GuardStand + Hard + West);
  Put(level, g.CentreX(3), g.CentreY(2), OfficerStand + West);
  Put(level, g.Left(3) + 1, g.Top(2), Cross);
  Put(level, g.Left(3) + 1, g.Top(2) + g.h - 1, Cross);
  Put(level, g.CentreX(0), g.Top(2) + 1, FirstAid);
  Put(level, g.CentreX(2), g.Top(0) + 1, MachineGun);
  for (int i = 0; i < 4; ++i) Put(level, g.CentreX(i), g.CentreY(1) - 2, Chandelier);
  SecretNorth(level, g.CentreX(2) + 3, g.Top(0) - 1, Crown, Clip);
}

static void WoodLodge(DemoLevel& level) {
  Begin(level, "Demo Wood Lodge", Wood);
  const Grid g{3, 10, 18, 13, 3, 2};
  CarveGrid(level, g);
  Decorate(level, g, WoodEagle);
  Put(level, g.CentreX(0), g.Top(1) + g.h - 1, StartNorth);
  ElevatorEast(level, g.Left(2) + g.w, g.CentreY(0));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      Put(level, g.CentreX(i), g.CentreY(j), TableChairs);
      Put(level, g.CentreX(i), g.CentreY(j) - 2, Chandelier);
      Put(level, g.Left(i), g.Top(j), Plant);
      Put(level, g.Left(i) + g.w - 1, g.Top(j), Armour);
      Put(level, g.CentreX(i) + 3, g.CentreY(j), OfficerStand + (i + j) % 4);
    }
  Put(level, g.CentreX(1) - 3, g.CentreY(1), GuardStand + Medium + East);
  Put(level, g.CentreX(2) - 3, g.CentreY(0), SsStand + Hard + South);
  Put(level, g.Left(1) + 1, g.Top(1) + g.h - 1, Chalice);
  Put(level, g.Left(2) + 1, g.Top(1) + g.h - 1, Food);
  SecretNorth(level, g.CentreX(1), g.Top(0) - 1, Chalice, Jewels);
}

static void RedBarracks(DemoLevel& level) {
  Begin(level, "Demo Barracks", RedBrick);
  const Grid g{4, 8, 12, 12, 4, 4};
  CarveGrid(level, g);
  Decorate(level, g, RedWreath);
  Put(level, g.Left(0) + 1, g.Top(0) + 1, StartSouth);
  ElevatorEast(level, g.Left(3) + g.w, g.CentreY(3));
  static const uint16_t kinds[] = {GuardStand, OfficerStand, SsStand};
  static const uint16_t skills[] = {0, Medium, Hard};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      if (i + j == 0) continue;
      const uint16_t enemy = kinds[(i + j) % 3] + skills[(i * 4 + j) % 3];
      Put(level, g.CentreX(i), g.CentreY(j), enemy + (i + 2 * j) % 4);
      Put(level, g.Left(i) + 1, g.Top(j) + 1, FloorLamp);
      if ((i + j) % 2 == 0) Put(level, g.Left(i) + g.w - 2, g.Top(j) + g.h - 2, Clip);
    }
  for (int x = g.Left(1); x < g.Left(1) + g.w; x += 3) level.map[g.Top(2) + 3][x] = AmbushFloor;
  Put(level, g.Left(1) + 3, g.Top(2) + 3, GuardStand + North);
  Put(level, g.Left(2) + 2, g.Top(0) + 2, ChainGun);
  Put(level, g.Left(3) + 2, g.Top(0) + 2, Crown);
  SecretNorth(level, g.CentreX(2), g.Top(0) - 1, Cross, Cross);
}

static void Courtyard(DemoLevel& level) {
  Begin(level, "Demo Courtyard", GreyBrick);
  Room(level, 14, 14, 49, 49);  // the yard, its walls showing the sky
  Walls(level, 13, 13, 50, 13, Landscape);
  Walls(level, 13, 50, 50, 50, Landscape);
  for (int y = 12; y <= 51; y += 2) level.map[y][13] = level.map[y][50] = Landscape;
  Room(level, 2, 28, 11, 35);  // the gate house, west
  level.map[31][12] = DoorVertical;
  level.map[31][13] = level.map[31][14];
  Room(level, 52, 28, 58, 35);  // the lift house, east
  level.map[31][51] = DoorVertical;
  level.map[31][50] = level.map[31][49];
  ElevatorEast(level, 59, 31);
  Put(level, 3, 31, StartEast);
  for (int x = 18; x <= 46; x += 7)
    for (int y = 18; y <= 46; y += 7)
      Put(level, x, y, ((x - 18) / 7 + (y - 18) / 7) % 2 ? Tree : Pillar);
  Put(level, 31, 31, Flag);
  PatrolLoop(level, 16, 16, 47, 47, GuardPatrol);
  PatrolLoop(level, 20, 20, 43, 43, GuardPatrol + Medium);
  Put(level, 30, 25, GuardStand + Hard + West);
  Put(level, 33, 38, SsStand + East);
  Put(level, 15, 48, Puddle);
  Put(level, 48, 15, Puddle);
  Put(level, 24, 31, Food);
  Put(level, 38, 31, Cross);
  Put(level, 55, 29, Chalice);
  SecretNorth(level, 8, 27, Jewels, Crown);
}

static void DoorMaze(DemoLevel& level) {
  Begin(level, "Demo Door Maze", Steel);
  // Rows of cubicles joined by a door each: far more doors than the game can hold.
  for (int row = 0; row < 4; ++row) {
    const int y = 6 + row * 14;
    for (int x = 4; x <= 58; x += 3) {
      Room(level, x, y, x + 1, y + 2);
      if (x + 3 <= 58) level.map[y + 1][x + 2] = DoorVertical;
    }
    if (row < 3) {
      Room(level, 4, y + 3, 4, y + 13);
      level.map[y + 3][4] = DoorHorizontal;
    }
  }
  Put(level, 4, 7, StartEast);
  ElevatorEast(level, 60, 49);
  Put(level, 10, 21, GuardStand + West);
  Put(level, 31, 35, Cross);
  Put(level, 31, 7, Clip);
  Put(level, 40, 21, SilverKey);
  level.map[37][58] = SilverDoorHorizontal;  // a closet under the last cubicle
  Room(level, 58, 38, 58, 39);
  SecretNorth(level, 20, 5, Crown, OneUp);
}

static void BossHall(DemoLevel& level) {
  Begin(level, "Demo Boss Hall", GreyBrick);
  Room(level, 4, 26, 13, 37);   // antechamber
  Room(level, 16, 10, 53, 53);  // the hall
  Room(level, 56, 29, 60, 34);  // the exit alcove behind the boss
  level.map[31][14] = DoorVertical;
  level.map[31][15] = level.map[31][16];
  level.map[31][54] = DoorVertical;
  level.map[31][55] = level.map[31][56];
  Walls(level, 15, 9, 54, 9, GreyEagle);
  Put(level, 5, 31, StartEast);
  Put(level, 6, 27, FirstAid);
  Put(level, 6, 36, ChainGun);
  Put(level, 12, 27, Clip);
  Put(level, 12, 36, Clip);
  for (int y = 14; y <= 50; y += 6) {
    Put(level, 22, y, Pillar);
    Put(level, 47, y, Pillar);
  }
  Put(level, 40, 31, HansGrosse);
  for (int y = 20; y <= 44; y += 8) Put(level, 30, y, GuardStand + Medium + East);
  Put(level, 26, 12, DeadGuard);
  Put(level, 58, 31, ExitTrigger);
  Put(level, 58, 30, Crown);
  Put(level, 58, 33, Jewels);
  SecretNorth(level, 9, 25, OneUp, Cross);
}

static void SecretLevel(DemoLevel& level) {
  Begin(level, "Demo Secret", Purple);
  const Grid g{6, 6, 10, 10, 4, 4};
  CarveGrid(level, g);
  Put(level, g.CentreX(0), g.CentreY(0), StartEast);
  ElevatorEast(level, g.Left(3) + g.w, g.CentreY(3));
  static const uint16_t loot[] = {Cross, Chalice, Jewels, Crown};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      if (i + j == 0) continue;
      for (int k = 0; k < 3; ++k)
        Put(level, g.Left(i) + 2 + 3 * k, g.Top(j) + 1, loot[(i + j + k) % 4]);
      Put(level, g.CentreX(i), g.CentreY(j) + 2,
          (i * j) % 2 ? SsStand + Medium + North : GuardStand + South);
    }
  Put(level, g.CentreX(1), g.CentreY(1), OneUp);
  for (int i = 0; i < 4; ++i) SecretNorth(level, g.CentreX(i), g.Top(0) - 1, Crown, Jewels);
}

static void BuildLevels(std::vector<DemoLevel>& levels) {
  levels.resize(10);
  Cellblock(levels[0], "Demo Cellblock", true, true);
  BlueHalls(levels[1]);
  WoodLodge(levels[2]);
  RedBarracks(levels[3]);
  Courtyard(levels[4]);
  Cellblock(levels[5], "Demo No Start", false, true);
  Cellblock(levels[6], "Demo No Exit", true, false);
  DoorMaze(levels[7]);
  BossHall(levels[8]);
  SecretLevel(levels[9]);
}

static std::vector<uint16_t> FileOrder(const uint16_t (&plane)[Side][Side]) {
  std::vector<uint16_t> values;
  values.reserve(Side * Side);
  for (const auto& row : plane) values.insert(values.end(), row, row + Side);
  return values;
}

// The define files come from DEFINES if given, else from the installed share folder
// beside the program or at the install prefix, else from the source tree.
static fs::path DefineFolder(const char* program, const char* given) {
  if (given) return given;
  std::error_code error;
  const fs::path beside = fs::absolute(program, error).parent_path() / "../share/tilerix/defines";
  for (const fs::path& root : {beside, fs::path(TILERIX_INSTALLED_DEFINES)})
    if (fs::exists(root / "wl1" / "mapdata.wl1", error)) return root / "wl1";
  return fs::path(TILERIX_SOURCE_DEFINES) / "wl1";
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: tilerix-demogen DIR [DEFINES-FOLDER]\n");
    return 2;
  }
  const fs::path dir = argv[1];
  std::error_code error;
  fs::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "tilerix-demogen: cannot create %s: %s\n", argv[1],
                 error.message().c_str());
    return 1;
  }

  std::vector<DemoLevel> levels;
  BuildLevels(levels);
  std::vector<FixtureLevel> stored;
  const uint16_t emptyPlane[Side][Side] = {};
  for (const DemoLevel& level : levels) {
    FixtureLevel f;
    f.planes[0] = StorePlane(FileOrder(level.map), true);
    f.planes[1] = StorePlane(FileOrder(level.obj), true);
    f.planes[2] = StorePlane(FileOrder(emptyPlane), true);
    f.name = level.name;
    stored.push_back(f);
  }
  const FixtureFiles files = BuildGameFiles(stored, true, DirectorySlots);
  if (!WriteBytes((dir / "MAPHEAD.WL1").string(), files.directory) ||
      !WriteBytes((dir / "GAMEMAPS.WL1").string(), files.data)) {
    std::fprintf(stderr, "tilerix-demogen: cannot write the game files in %s\n", argv[1]);
    return 1;
  }

  const fs::path defines = DefineFolder(argv[0], argc == 3 ? argv[2] : nullptr);
  for (const char* name : {"mapdata.wl1", "objdata.wl1"}) {
    fs::copy_file(defines / name, dir / name, fs::copy_options::overwrite_existing, error);
    if (error) {
      std::fprintf(stderr, "tilerix-demogen: cannot copy %s: %s\n",
                   (defines / name).string().c_str(), error.message().c_str());
      return 1;
    }
  }
  std::printf("Demo game written to %s (10 levels, define files from %s)\n", argv[1],
              defines.string().c_str());
  return 0;
}
