// Fuzzes the plane expansion: arbitrary bytes as a stored plane, through the Carmack
// container and the RLEW layer (version 1.1), and the RLEW layer alone (version 1.0).
#include <cstddef>
#include <cstdint>

#include "gamedata/Codecs.h"
#include "gamedata/Detection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFF) return 0;
  PlaneBlock block;
  block.Length = static_cast<uint16_t>(size);
  block.Data.assign(data, data + size);
  const PlaneBlock expanded = CarmackExpand(block);
  if (expanded.Data.size() != expanded.Length) __builtin_trap();
  TilePlane plane;
  for (GameVersionKind version : {GameVersionKind::V11, GameVersionKind::V10}) {
    GameVersion = version;
    UnpackPlane(block, plane);
    // Whatever was read must pack and unpack to itself.
    PlaneBlock packed;
    PackPlane(plane, packed);
    TilePlane again;
    UnpackPlane(packed, again);
    if (again != plane) __builtin_trap();
  }
  return 0;
}
