// Writers of small game sets for tests and the demo generator: a level directory file
// and a level data file in either layout, laid out as the game's tools wrote them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct FixtureLevel {
  std::array<std::vector<uint8_t>, 3> planes;  // stored bytes of planes 0, 1, 2
  uint16_t width = 64;
  uint16_t height = 64;
  std::string name;  // written as a 16-byte field, zero-filled
};

struct FixtureFiles {
  std::vector<uint8_t> directory;  // tag word, then one offset per slot
  std::vector<uint8_t> data;       // "TED5v1.0", then the levels
};

// Both files in memory. carmackLayout: planes, header, "!ID!" per level (version 1.1);
// otherwise header, planes, "!ID!" (version 1.0). slots: directory entries (at least
// one per level; the spare ones are 0).
FixtureFiles BuildGameFiles(const std::vector<FixtureLevel>& levels, bool carmackLayout,
                            int slots = 0);

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteText(const std::string& path, const std::string& text);
std::vector<uint8_t> ReadBytes(const std::string& path);

// One 38-byte level header.
std::vector<uint8_t> LevelHeaderBytes(const std::array<uint32_t, 3>& offsets,
                                      const std::array<uint16_t, 3>& lengths, uint16_t width,
                                      uint16_t height, const std::string& name);
