// Game set writers for tests and tools.
#include "GameFiles.h"

#include <fstream>
#include <iterator>

static void PutWord(std::vector<uint8_t>& b, uint16_t w) {
  b.push_back(static_cast<uint8_t>(w));
  b.push_back(static_cast<uint8_t>(w >> 8));
}

static void PutDoubleWord(std::vector<uint8_t>& b, uint32_t v) {
  PutWord(b, static_cast<uint16_t>(v));
  PutWord(b, static_cast<uint16_t>(v >> 16));
}

std::vector<uint8_t> LevelHeaderBytes(const std::array<uint32_t, 3>& offsets,
                                      const std::array<uint16_t, 3>& lengths, uint16_t width,
                                      uint16_t height, const std::string& name) {
  std::vector<uint8_t> b;
  for (uint32_t o : offsets) PutDoubleWord(b, o);
  for (uint16_t l : lengths) PutWord(b, l);
  PutWord(b, width);
  PutWord(b, height);
  for (size_t i = 0; i < 16; ++i) b.push_back(i < name.size() ? name[i] : 0);
  return b;
}

FixtureFiles BuildGameFiles(const std::vector<FixtureLevel>& levels, bool carmackLayout,
                            int slots) {
  FixtureFiles f;
  PutWord(f.directory, 0xABCD);
  const std::string signature = "TED5v1.0";
  f.data.assign(signature.begin(), signature.end());
  for (const FixtureLevel& level : levels) {
    std::array<uint16_t, 3> lengths;
    for (int p = 0; p < 3; ++p) lengths[p] = static_cast<uint16_t>(level.planes[p].size());
    const uint32_t start = static_cast<uint32_t>(f.data.size());
    const uint32_t first = carmackLayout ? start : start + 38;
    const std::array<uint32_t, 3> offsets{first, first + lengths[0],
                                          first + lengths[0] + lengths[1]};
    const std::vector<uint8_t> header =
        LevelHeaderBytes(offsets, lengths, level.width, level.height, level.name);
    if (!carmackLayout) f.data.insert(f.data.end(), header.begin(), header.end());
    for (const auto& plane : level.planes) f.data.insert(f.data.end(), plane.begin(), plane.end());
    PutDoubleWord(f.directory, carmackLayout ? static_cast<uint32_t>(f.data.size()) : start);
    if (carmackLayout) f.data.insert(f.data.end(), header.begin(), header.end());
    for (char c : std::string("!ID!")) f.data.push_back(static_cast<uint8_t>(c));
  }
  for (int n = static_cast<int>(levels.size()); n < slots; ++n) PutDoubleWord(f.directory, 0);
  return f;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteText(const std::string& path, const std::string& text) {
  return WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
