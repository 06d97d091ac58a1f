// The writer: rebuilds the level directory file and the level data file from the level
// table, both written to replacements that take the old files' place only when both are
// complete, so that a failure part way leaves the previous game files whole.
#include "gamedata/LevelWriter.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "gamedata/Detection.h"
#include "gamedata/Levels.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

static void AppendWord(std::vector<uint8_t>& bytes, uint16_t word) {
  bytes.push_back(static_cast<uint8_t>(word));
  bytes.push_back(static_cast<uint8_t>(word >> 8));
}

static void AppendDoubleWord(std::vector<uint8_t>& bytes, uint32_t value) {
  AppendWord(bytes, static_cast<uint16_t>(value));
  AppendWord(bytes, static_cast<uint16_t>(value >> 16));
}

static void AppendText(std::vector<uint8_t>& bytes, const char* text) {
  for (; *text; ++text) bytes.push_back(static_cast<uint8_t>(*text));
}

static void AppendPlane(std::vector<uint8_t>& bytes, const PlaneBlock& plane) {
  const size_t count = std::min<size_t>(plane.Length, plane.Data.size());
  bytes.insert(bytes.end(), plane.Data.begin(), plane.Data.begin() + count);
  bytes.insert(bytes.end(), plane.Length - count, 0);  // never short of its Length
}

// A name shorter than its field is followed by zero bytes.
static void AppendHeader(std::vector<uint8_t>& bytes, const LevelRecord& level,
                         uint32_t firstPlane) {
  uint32_t offset = firstPlane;
  for (const PlaneBlock& plane : level.Planes) {
    AppendDoubleWord(bytes, offset);
    offset += plane.Length;
  }
  for (const PlaneBlock& plane : level.Planes) AppendWord(bytes, plane.Length);
  AppendWord(bytes, level.Width);
  AppendWord(bytes, level.Height);
  for (int i = 0; i < LevelNameSize; ++i) {
    bytes.push_back(i < static_cast<int>(level.Name.size()) ? level.Name[i] : 0);
  }
}

// The two files' bytes, in the layout of GameVersion.
static void BuildLevelFiles(std::vector<uint8_t>& directory, std::vector<uint8_t>& data) {
  AppendWord(directory, 0xABCD);
  AppendText(data, "TED5v1.0");
  for (int n = 1; n <= LevelCount && n <= MaxLevels; ++n) {
    const LevelRecord& level = LevelTable[n];
    const uint32_t position = static_cast<uint32_t>(data.size());
    if (GameVersion == GameVersionKind::V11) {
      for (const PlaneBlock& plane : level.Planes) AppendPlane(data, plane);
      AppendDoubleWord(directory, static_cast<uint32_t>(data.size()));
      AppendHeader(data, level, position);
    } else {
      AppendDoubleWord(directory, position);
      AppendHeader(data, level, position + LevelHeaderSize);
      for (const PlaneBlock& plane : level.Planes) AppendPlane(data, plane);
    }
    AppendText(data, "!ID!");
  }
}

// Best effort: a failure here leaves the newly written file in place.
static void RestoreFile(const std::string& name, const std::string& bytes) {
  if (bytes.empty()) return;
  DosFile file;
  if (CreateReplacement(file, name) != 0) return;
  if (WriteFileBlock(file, bytes.data(), bytes.size()) != bytes.size() ||
      FinishReplacement(file) != 0 || CommitReplacement(file) != 0) {
    DiscardReplacement(file);
  }
}

[[noreturn]] static void FailWriting(DosFile& directory, DosFile& data, int code) {
  DiscardReplacement(data);
  DiscardReplacement(directory);
  RuntimeError(code, "WriteLevels");
}

void WriteLevels() {
  std::vector<uint8_t> directoryBytes;
  std::vector<uint8_t> dataBytes;
  try {
    BuildLevelFiles(directoryBytes, dataBytes);
  } catch (const std::bad_alloc&) {
    RuntimeError(ErrorOutOfMemory, "WriteLevels");
  }
  DosFile directory;
  DosFile data;
  int error = CreateReplacement(directory, LevelDirectoryName);
  if (error != 0) RuntimeError(error, "WriteLevels");
  error = CreateReplacement(data, LevelDataName);
  if (error != 0) FailWriting(directory, data, error);
  if (WriteFileBlock(directory, directoryBytes.data(), directoryBytes.size()) !=
          directoryBytes.size() ||
      WriteFileBlock(data, dataBytes.data(), dataBytes.size()) != dataBytes.size()) {
    FailWriting(directory, data, ErrorWriteFailed);
  }
  if (FinishReplacement(data) != 0 || FinishReplacement(directory) != 0) {
    FailWriting(directory, data, ErrorWriteFailed);
  }
  // The data file's previous bytes, to put back should the directory file's replacement
  // fail to take its place after the data file's did.
  std::string previousData;
  if (ReadWholeFile(LevelDataName, previousData) != 0) previousData.clear();
  error = CommitReplacement(data);
  if (error != 0) FailWriting(directory, data, error);
  error = CommitReplacement(directory);
  if (error != 0) {
    DiscardReplacement(directory);
    RestoreFile(LevelDataName, previousData);
    RuntimeError(error, "WriteLevels");
  }
}
