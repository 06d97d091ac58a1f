// The writer: rebuilds the level directory file and the level data file from the level
// table. Both are written to temporaries; a record of the intent to rename them, made
// durable first, lets the next start finish a save stopped between the two renames, so
// that the game directory always holds the old set or the new one, whole. Before the
// first save of a session the files as found are copied into the backup folder.
#include "gamedata/LevelWriter.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <new>
#include <sstream>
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
  directory.insert(directory.end(), LevelDirectoryTail.begin(), LevelDirectoryTail.end());
}

// The record of a save's intent (SaveIntentFile): the two temporaries and their targets
// with the size and digest of the new contents, and the link that keeps the old level
// data file.
constexpr const char* IntentFile = SaveIntentFile;
constexpr const char* IntentHeading = "tilerix save 1";

struct PlannedFile {
  std::string temp;
  std::string target;
  uint64_t size = 0;
  uint64_t digest = 0;
};

struct SaveIntent {
  PlannedFile data;
  PlannedFile directory;
  std::string restore;  // the old level data file, kept under a hidden name
};

static std::string IntentText(const SaveIntent& intent) {
  std::ostringstream text;
  text << IntentHeading << '\n';
  for (const PlannedFile* file : {&intent.data, &intent.directory}) {
    text << file->temp << '\n' << file->target << '\n' << file->size << ' ' << file->digest << '\n';
  }
  text << intent.restore << '\n' << "end\n";
  return text.str();
}

static bool ParseIntent(const std::string& text, SaveIntent& intent) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != IntentHeading) return false;
  for (PlannedFile* file : {&intent.data, &intent.directory}) {
    if (!std::getline(in, file->temp) || !std::getline(in, file->target) ||
        !std::getline(in, line)) {
      return false;
    }
    std::istringstream numbers(line);
    if (!(numbers >> file->size >> file->digest) || file->temp.empty() || file->target.empty()) {
      return false;
    }
  }
  return std::getline(in, intent.restore) && std::getline(in, line) && line == "end" &&
         !std::getline(in, line);
}

static bool HoldsContents(const std::string& path, const PlannedFile& file) {
  uint64_t size = 0, digest = 0;
  return FileDigest(path, size, digest) == 0 && size == file.size && digest == file.digest;
}

static std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

static std::string FolderPrefix(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The entry a save writes for name: the one read at start-up when that was this name,
// confirmed to be there still; it is never looked up again in another letter case.
static int SaveTarget(const std::string& name, const std::string& readPath, std::string& target) {
  const bool wasRead = !readPath.empty() && SameFileName(BaseName(readPath), BaseName(name));
  const std::string path = wasRead ? readPath : name;
  const int error = ConfirmFile(path, target);
  if (error == ENOENT) {
    target = path;
    return wasRead ? SaveErrorFileGone : 0;  // a file never read is made new
  }
  return error;
}

// Set once a save has replaced the files found when the levels were read, or a backup
// holds them; both start again with every read.
static bool OriginalsReplaced = false;
static bool BackupKept = false;
static unsigned BackupStateRead = 0;

static bool IsBackupName(const std::string& name) {
  // yyyymmdd-hhmmss, optionally followed by -n
  if (name.size() < 15 || name[8] != '-') return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (i == 8 || (i == 15 && name[i] == '-')) continue;
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

static void RemoveBackup(const std::string& folder) {
  std::vector<std::string> names;
  ListFolder(folder, names);
  for (const std::string& name : names) RemoveEntry(folder + "/" + name);
  RemoveFolder(folder);
}

// Keeps the newest BackupsKept backups; the names sort by their date and time.
static void PruneBackups() {
  std::vector<std::string> names, backups;
  if (ListFolder(BackupFolder, names) != 0) return;
  for (const std::string& name : names) {
    if (IsBackupName(name)) backups.push_back(name);
  }
  std::sort(backups.begin(), backups.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() && a.compare(0, 15, b, 0, 15) == 0 ? a.size() < b.size() : a < b;
  });
  for (size_t i = 0; i + BackupsKept < backups.size(); ++i) {
    RemoveBackup(std::string(BackupFolder) + "/" + backups[i]);
  }
}

// Copies the two files as found into a new folder of the backup folder named by the
// date and time. False when no backup could be made.
static bool MakeBackup(const std::string& directoryTarget, const std::string& dataTarget) {
  if (!EntryExists(directoryTarget) && !EntryExists(dataTarget)) return true;  // nothing yet
  int error = MakeFolder(BackupFolder);
  if (error != 0 && error != EEXIST) return false;
  const bool madeFolder = error == 0;
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now)) == 0) {
    return false;
  }
  // Filled under a hidden name and renamed when complete, so that a backup folder of a
  // date and time always holds both files whole.
  const std::string hidden = std::string(BackupFolder) + "/." + stamp + TemporaryMark + "new";
  if (EntryExists(hidden)) RemoveBackup(hidden);
  error = MakeFolder(hidden);
  for (const std::string& file : {directoryTarget, dataTarget}) {
    if (error == 0 && EntryExists(file)) error = CopyWholeFile(file, hidden + "/" + BaseName(file));
  }
  std::string folder;
  for (int n = 1; error == 0; ++n) {
    folder = std::string(BackupFolder) + "/" + stamp;
    if (n > 1) {
      folder += '-';
      folder += std::to_string(n);
    }
    if (!EntryExists(folder)) {
      error = RenameEntry(hidden, folder);
      break;
    }
    if (n > 99) error = EEXIST;
  }
  if (error != 0) {
    RemoveBackup(hidden);
    if (madeFolder) RemoveFolder(BackupFolder);
    return false;
  }
  SyncFolderOf(folder);
  PruneBackups();
  return true;
}

// Where the folder takes no new file: both files rewritten in place, the new contents
// complete in memory and the space claimed before a byte changes.
static int RewriteBothInPlace(const std::string& directoryTarget, const std::string& dataTarget,
                              const std::vector<uint8_t>& directoryBytes,
                              const std::vector<uint8_t>& dataBytes) {
  FileReplacement data, directory;
  int error = BeginRewriteInPlace(data, dataTarget, dataBytes.size());
  if (error == 0) error = BeginRewriteInPlace(directory, directoryTarget, directoryBytes.size());
  if (error == 0) error = WriteReplacement(data, dataBytes.data(), dataBytes.size());
  if (error == 0) error = FinishReplacement(data);
  if (error == 0) error = WriteReplacement(directory, directoryBytes.data(), directoryBytes.size());
  if (error == 0) error = FinishReplacement(directory);
  DiscardReplacement(data);
  DiscardReplacement(directory);
  return error;
}

static void RemoveIfThere(const std::string& path) {
  if (!path.empty()) RemoveEntry(path);
}

// Writes both temporaries and keeps the old level data file reachable under a hidden
// name (a second link, else a copy on disk) so that it can be put back should the
// directory file's rename fail. On failure nothing is left behind.
static int PrepareBoth(FileReplacement& directory, FileReplacement& data, SaveIntent& intent,
                       const std::vector<uint8_t>& directoryBytes,
                       const std::vector<uint8_t>& dataBytes) {
  intent.directory = {directory.temp, directory.target, directoryBytes.size(),
                      ContentDigest(directoryBytes.data(), directoryBytes.size())};
  intent.data = {data.temp, data.target, dataBytes.size(),
                 ContentDigest(dataBytes.data(), dataBytes.size())};
  int error = WriteReplacement(directory, directoryBytes.data(), directoryBytes.size());
  if (error == 0) error = WriteReplacement(data, dataBytes.data(), dataBytes.size());
  if (error == 0) error = FinishReplacement(directory);
  if (error == 0) error = FinishReplacement(data);
  if (error == 0 && EntryExists(data.target)) {
    intent.restore =
        FolderPrefix(data.target) + "." + BaseName(data.target) + TemporaryMark + "old";
    if (EntryExists(intent.restore)) RemoveEntry(intent.restore);
    error = LinkEntry(data.target, intent.restore);
    if (error != 0 && error != ENOSPC && error != EDQUOT) {
      error = CopyWholeFile(data.target, intent.restore);
    }
    if (error != 0) intent.restore.clear();
  }
  if (error == 0) error = WriteDurableFile(IntentFile, IntentText(intent));
  return error;
}

// The replacement through temporaries and the recorded intent. Once the intent is on
// disk every later stop is finished by the next start, so the renames' folder flushes
// after it are for durability only.
static int ReplaceBoth(const std::string& directoryTarget, const std::string& dataTarget,
                       const std::vector<uint8_t>& directoryBytes,
                       const std::vector<uint8_t>& dataBytes, bool& inPlace) {
  inPlace = false;
  FileReplacement directory, data;
  int error = BeginReplacement(directory, directoryTarget);
  if (error == 0) error = BeginReplacement(data, dataTarget);
  if (error != 0) {
    DiscardReplacement(directory);
    DiscardReplacement(data);
    if (CannotCreateEntries(error) && EntryExists(directoryTarget) && EntryExists(dataTarget)) {
      inPlace = true;
      return RewriteBothInPlace(directoryTarget, dataTarget, directoryBytes, dataBytes);
    }
    return error;
  }
  SaveIntent intent;
  try {
    error = PrepareBoth(directory, data, intent, directoryBytes, dataBytes);
  } catch (const std::bad_alloc&) {
    error = ErrorOutOfMemory;
  }
  if (error == 0) error = RenameEntry(data.temp, data.target);
  if (error != 0) {
    DiscardReplacement(directory);
    DiscardReplacement(data);
    RemoveIfThere(intent.restore);
    if (EntryExists(IntentFile)) RemoveEntry(IntentFile);
    return error;
  }
  data.temp.clear();
  SyncFolderOf(data.target);
  error = RenameEntry(directory.temp, directory.target);
  if (error != 0) {
    // Put the old level data file back; should that fail too, the intent and the
    // temporary stay, and the next start finishes the save.
    if (!intent.restore.empty() && RenameEntry(intent.restore, data.target) == 0) {
      SyncFolderOf(data.target);
      DiscardReplacement(directory);
      RemoveEntry(IntentFile);
      SyncFolderOf(IntentFile);
    }
    return error;
  }
  SyncFolderOf(directory.target);
  RemoveEntry(IntentFile);
  RemoveIfThere(intent.restore);
  SyncFolderOf(IntentFile);
  return 0;
}

SaveResult WriteLevels() {
  SaveResult result;
  try {
    std::vector<uint8_t> directoryBytes;
    std::vector<uint8_t> dataBytes;
    BuildLevelFiles(directoryBytes, dataBytes);
    std::string directoryTarget, dataTarget;
    result.error = SaveTarget(LevelDirectoryName, LevelDirectoryPath, directoryTarget);
    if (result.error == 0) result.error = SaveTarget(LevelDataName, LevelDataPath, dataTarget);
    if (result.error != 0) return result;
    if (BackupStateRead != LevelReadCount) {
      BackupStateRead = LevelReadCount;
      OriginalsReplaced = BackupKept = false;
    }
    if (!OriginalsReplaced && !BackupKept) {
      BackupKept = MakeBackup(directoryTarget, dataTarget);
      result.noBackup = !BackupKept;
    }
    bool inPlace = false;
    result.error = ReplaceBoth(directoryTarget, dataTarget, directoryBytes, dataBytes, inPlace);
    if (result.error == 0 || inPlace) OriginalsReplaced = true;
  } catch (const std::bad_alloc&) {
    result.error = ErrorOutOfMemory;
  }
  return result;
}

std::string SaveFailureText(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "disk full.";
    case EFBIG:
      return "file too large.";
    case EACCES:
    case EPERM:
      return "no permission to write.";
    case EROFS:
      return "read-only file system.";
    case EIO:
      return "input/output error.";
    case EISDIR:
      return "a game file is a folder.";
    case ENOENT:
      return "folder not found.";
    case EEXIST:
      return "earlier save unfinished.";  // its record is still there
    case ErrorOutOfMemory:
      return "out of memory.";
    case SaveErrorFileGone:
      return "a game file is gone.";
    default:
      return "system error " + std::to_string(error) + ".";
  }
}

// Removes the temporaries of our own naming from the game directory; how many.
static int RemoveLeftovers() {
  std::vector<std::string> names;
  if (ListFolder(".", names) != 0) return 0;
  int removed = 0;
  for (const std::string& name : names) {
    if (IsTemporaryName(name) && RemoveEntry(name) == 0) ++removed;
  }
  if (removed > 0) SyncFolderOf(IntentFile);
  // A backup stopped part way.
  if (ListFolder(BackupFolder, names) == 0) {
    for (const std::string& name : names) {
      if (IsTemporaryName(name)) {
        RemoveBackup(std::string(BackupFolder) + "/" + name);
        ++removed;
      }
    }
  }
  return removed;
}

// Returns the line to show; stuck when the save can neither be finished nor undone now
// (its temporaries are then kept for the next start).
static std::string CarryOutIntent(bool& stuck) {
  stuck = false;
  std::string text;
  SaveIntent intent;
  if (ReadWholeFile(IntentFile, text) != 0 || !ParseIntent(text, intent)) {
    RemoveEntry(IntentFile);
    return "";
  }
  // Each file is waiting for its rename, or already has its new contents.
  bool whole = true;
  bool pending[2] = {false, false};
  const PlannedFile* files[2] = {&intent.data, &intent.directory};
  for (int i = 0; i < 2; ++i) {
    pending[i] = HoldsContents(files[i]->temp, *files[i]);
    whole = whole && (pending[i] || HoldsContents(files[i]->target, *files[i]));
  }
  if (whole) {
    for (int i = 0; i < 2; ++i) {
      if (!pending[i]) continue;
      const int error = RenameEntry(files[i]->temp, files[i]->target);
      if (error == 0) SyncFolderOf(files[i]->target);
      if (error != 0) {
        stuck = true;
        return "Could not finish an interrupted save: " + SaveFailureText(error);
      }
    }
    RemoveIfThere(intent.restore);
    RemoveEntry(IntentFile);
    return "Finished an interrupted save: " + BaseName(intent.directory.target) + " and " +
           BaseName(intent.data.target) + " hold the saved levels.";
  }
  // A temporary is missing or incomplete: the save is undone, the old level data file
  // put back if it had been replaced already.
  if (!pending[0] && HoldsContents(intent.data.target, intent.data) && !intent.restore.empty() &&
      EntryExists(intent.restore)) {
    if (RenameEntry(intent.restore, intent.data.target) == 0) SyncFolderOf(intent.data.target);
  }
  for (const PlannedFile* file : files) {
    if (EntryExists(file->temp)) RemoveEntry(file->temp);
  }
  if (!intent.restore.empty() && EntryExists(intent.restore)) RemoveEntry(intent.restore);
  RemoveEntry(IntentFile);
  return "Undid an interrupted save: the game files are as they were before it.";
}

std::string FinishInterruptedSave() {
  std::string line;
  bool stuck = false;
  if (EntryExists(IntentFile)) line = CarryOutIntent(stuck);
  if (stuck) return line;
  const int removed = RemoveLeftovers();
  if (line.empty() && removed > 0) {
    line = "Removed the temporary files of an interrupted save.";
  }
  return line;
}
