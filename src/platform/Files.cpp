// Files as DOS showed them: names matched without case, wildcard search in directory
// order, errno results, and every write as a safe replacement of the target. The only
// POSIX directory and file-descriptor code of the program lives here; the calls that
// change the file system pass one seam (FaultAt) where tests inject failures and stops.
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

// The fault seam.
enum class FileCall { Other, Create, List, Write };

static FileFaultKind faultKind = FileFaultKind::None;
static int faultSteps = 0;
static int faultError = 0;

void InjectFileFault(FileFaultKind kind, int step, int error) {
  faultKind = kind;
  faultSteps = step;
  faultError = error;
}

// 0 to go on with the call, else the error it fails with.
static int FaultAt(FileCall call) {
  switch (faultKind) {
    case FileFaultKind::None:
      return 0;
    case FileFaultKind::Step:
      if (--faultSteps > 0) return 0;
      faultKind = FileFaultKind::None;
      if (faultError == 0) {
        // Stopped dead, as by a kill or a power cut: nothing more reaches the disk.
        kill(getpid(), SIGKILL);
        for (;;) pause();
      }
      return faultError;
    case FileFaultKind::Create:
      return call == FileCall::Create ? faultError : 0;
    case FileFaultKind::List:
      return call == FileCall::List ? faultError : 0;
    case FileFaultKind::Write:
      return call == FileCall::Write ? faultError : 0;
  }
  return 0;
}

// Opens a folder for listing through the seam; nullptr with errno set.
static DIR* OpenFolder(const std::string& folder) {
  if (int error = FaultAt(FileCall::List)) {
    errno = error;
    return nullptr;
  }
  return opendir(folder.c_str());
}

static char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

static bool SameNameIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// Glob match without case: * any run of characters, ? exactly one.
static bool WildcardMatch(const char* pattern, const char* name) {
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name != '\0') {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?' || LowerAscii(*pattern) == LowerAscii(*name)) {
      ++pattern;
      ++name;
    } else if (starPattern != nullptr) {
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

// As on DOS, "stem.*" also matches a name that has no extension at all.
static bool PatternMatches(const std::string& pattern, const std::string& name) {
  return WildcardMatch(pattern.c_str(), name.c_str()) ||
         (name.find('.') == std::string::npos &&
          WildcardMatch(pattern.c_str(), (name + ".").c_str()));
}

std::vector<std::string> FindAllMatches(const std::string& pattern) {
  std::vector<std::string> names, matches;
  ListFolder(".", names);
  for (const std::string& name : names) {
    if (PatternMatches(pattern, name)) matches.push_back(name);
  }
  return matches;
}

bool FindFirstMatch(const std::string& pattern, std::string& found) {
  const std::vector<std::string> matches = FindAllMatches(pattern);
  if (matches.empty()) return false;
  found = matches.front();
  return true;
}

std::string ResolveFileName(const std::string& name) {
  size_t slash = name.rfind('/');
  std::string dirPart = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (base.empty()) return name;
  struct stat info;
  if (lstat(name.c_str(), &info) == 0) return name;  // the exact name is there
  DIR* dir = OpenFolder(dirPart.empty() ? "." : dirPart);
  if (dir == nullptr) return name;
  std::string result = name;
  while (dirent* entry = readdir(dir)) {
    if (SameNameIgnoringCase(base, entry->d_name)) {
      result = dirPart + entry->d_name;
      break;
    }
  }
  closedir(dir);
  return result;
}

bool SameFileName(const std::string& a, const std::string& b) {
  return SameNameIgnoringCase(a, b.c_str());
}

bool EntryExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

bool FileExists(const std::string& name) {
  struct stat info;
  return stat(ResolveFileName(name).c_str(), &info) == 0;
}

std::string FileExtension(const std::string& name) {
  size_t slash = name.rfind('/');
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return name.substr(dot);
}

// Opens path as a stream; a directory fails with EISDIR.
static int OpenStream(std::FILE*& handle, const std::string& path, const char* mode) {
  handle = std::fopen(path.c_str(), mode);
  if (handle == nullptr) return errno != 0 ? errno : EIO;
  struct stat info;
  if (fstat(fileno(handle), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(handle);
    handle = nullptr;
    return EISDIR;
  }
  return 0;
}

int OpenExistingFile(DosFile& file, const std::string& name, bool write) {
  file = DosFile{};
  std::string path = ResolveFileName(name);
  errno = 0;
  int result = OpenStream(file.handle, path, write ? "r+b" : "rb");
  if (result == 0) file.path = path;
  return result;
}

// A stream open for update must be repositioned between reading and writing.
static void SwitchAccess(DosFile& file, int access) {
  if (file.lastAccess != 0 && file.lastAccess != access) std::fseek(file.handle, 0, SEEK_CUR);
  file.lastAccess = access;
}

int OpenMemoryFile(DosFile& file, const void* data, size_t size) {
  file = DosFile{};
  // fmemopen never writes through a read-only stream, so the cast is safe.
  file.handle = fmemopen(const_cast<void*>(data), size, "rb");
  return file.handle == nullptr ? errno : 0;
}

bool SeekFile(DosFile& file, uint32_t position) {
  if (file.handle == nullptr) return false;
  file.lastAccess = 0;
  return std::fseek(file.handle, static_cast<long>(position), SEEK_SET) == 0;
}

size_t ReadFileBlock(DosFile& file, void* data, size_t count) {
  if (file.handle == nullptr) return 0;
  SwitchAccess(file, 1);
  return std::fread(data, 1, count, file.handle);
}

size_t WriteFileBlock(DosFile& file, const void* data, size_t count) {
  if (file.handle == nullptr) return 0;
  SwitchAccess(file, 2);
  return std::fwrite(data, 1, count, file.handle);
}

void CloseFile(DosFile& file) {
  if (file.handle != nullptr) std::fclose(file.handle);
  file.handle = nullptr;
}

int ReadWholeFile(const std::string& name, std::string& bytes) {
  bytes.clear();
  std::FILE* handle = nullptr;
  errno = 0;
  int result = OpenStream(handle, ResolveFileName(name), "rb");
  if (result != 0) return result;
  char buffer[65536];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, handle)) > 0) bytes.append(buffer, count);
  int error = std::ferror(handle) ? (errno != 0 ? errno : EIO) : 0;
  std::fclose(handle);
  return error;
}

// The changing calls, each through the seam.

static int SysOpen(const std::string& path, int flags, mode_t mode = 0) {
  if (int error = FaultAt((flags & O_CREAT) != 0 ? FileCall::Create : FileCall::Other)) {
    errno = error;
    return -1;
  }
  return open(path.c_str(), flags | O_CLOEXEC, mode);
}

static int SysWriteAll(int fd, const void* data, size_t count) {
  const char* bytes = static_cast<const char*>(data);
  while (count > 0) {
    if (int error = FaultAt(FileCall::Write)) return error;
    const ssize_t done = write(fd, bytes, count);
    if (done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (done == 0) return EIO;
    bytes += done;
    count -= static_cast<size_t>(done);
  }
  return 0;
}

static int SysFsync(int fd) {
  if (int error = FaultAt(FileCall::Other)) return error;
  return fsync(fd) == 0 ? 0 : errno;
}

static int SysClose(int fd) {
  if (int error = FaultAt(FileCall::Other)) {
    close(fd);
    return error;
  }
  return close(fd) == 0 ? 0 : errno;
}

static std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

static std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsTemporaryName(const std::string& name) {
  return name.size() > 1 && name[0] == '.' && name.find(TemporaryMark) != std::string::npos;
}

int RenameEntry(const std::string& from, const std::string& to) {
  if (int error = FaultAt(FileCall::Other)) return error;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int LinkEntry(const std::string& existing, const std::string& link) {
  if (int error = FaultAt(FileCall::Create)) return error;
  return ::link(existing.c_str(), link.c_str()) == 0 ? 0 : errno;
}

int RemoveEntry(const std::string& path) {
  if (int error = FaultAt(FileCall::Other)) return error;
  return unlink(path.c_str()) == 0 ? 0 : errno;
}

int MakeFolder(const std::string& path) {
  if (int error = FaultAt(FileCall::Create)) return error;
  return mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

int RemoveFolder(const std::string& path) {
  if (int error = FaultAt(FileCall::Other)) return error;
  return rmdir(path.c_str()) == 0 ? 0 : errno;
}

int SyncFolderOf(const std::string& path) {
  const int fd = SysOpen(FolderOf(path), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return errno;
  const int error = SysFsync(fd);
  const int closeError = SysClose(fd);
  return error != 0 ? error : closeError;
}

int ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = OpenFolder(folder);
  if (dir == nullptr) return errno != 0 ? errno : EIO;
  errno = 0;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
    errno = 0;
  }
  const int error = errno;
  closedir(dir);
  return error;
}

int ConfirmFile(const std::string& path, std::string& target) {
  struct stat linkInfo;
  if (lstat(path.c_str(), &linkInfo) != 0) return errno;
  target = path;
  // A symbolic link is followed: the file it names is replaced and the link stays.
  if (S_ISLNK(linkInfo.st_mode)) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return errno;
    target = real;
    std::free(real);
  }
  struct stat info;
  if (stat(target.c_str(), &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  return 0;
}

int BeginReplacement(FileReplacement& file, const std::string& target) {
  file = FileReplacement{};
  struct stat info;
  const bool exists = stat(target.c_str(), &info) == 0;
  if (exists) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (access(target.c_str(), W_OK) != 0) return errno;
  }
  const std::string folder = FolderOf(target);
  const std::string prefix =
      (folder == "." && target.find('/') == std::string::npos ? "" : folder + "/") + "." +
      BaseName(target) + TemporaryMark;
  // The temporary gets the target's permissions, or those of a newly created file.
  mode_t mode;
  if (exists) {
    mode = info.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  int fd = -1;
  std::string temp;
  for (unsigned attempt = 0; fd < 0; ++attempt) {
    temp = prefix + std::to_string(getpid()) + "-" + std::to_string(attempt);
    fd = SysOpen(temp, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0 && (errno != EEXIST || attempt > 1000)) return errno;
  }
  // A replaced file keeps its owner and group where the process may give them.
  if (exists && fchown(fd, info.st_uid, info.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly = fchown(fd, static_cast<uid_t>(-1), info.st_gid);
  }
  fchmod(fd, mode);
  file.target = target;
  file.temp = temp;
  file.fd = fd;
  return 0;
}

bool CannotCreateEntries(int error) {
  return error == EACCES || error == EPERM;
}

int BeginRewriteInPlace(FileReplacement& file, const std::string& target, uint64_t newSize) {
  file = FileReplacement{};
  const int fd = SysOpen(target, O_WRONLY);
  if (fd < 0) return errno;
  // The blocks are claimed without changing the file's length, so that a failure
  // later on leaves the old contents as they were; a file system that cannot claim
  // ahead is written without.
  struct stat info;
  if (fstat(fd, &info) == 0 && static_cast<uint64_t>(info.st_size) < newSize &&
      fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(newSize)) != 0 &&
      (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
    const int error = errno;
    close(fd);
    return error;
  }
  file.target = target;
  file.fd = fd;
  file.inPlace = true;
  return 0;
}

int WriteReplacement(FileReplacement& file, const void* data, size_t count) {
  if (file.fd < 0) return EBADF;
  const int error = SysWriteAll(file.fd, data, count);
  if (error == 0) file.written += count;
  return error;
}

int FinishReplacement(FileReplacement& file) {
  if (file.fd < 0) return EBADF;
  int error = 0;
  if (file.inPlace && ftruncate(file.fd, static_cast<off_t>(file.written)) != 0) error = errno;
  if (error == 0) error = SysFsync(file.fd);
  const int closeError = SysClose(file.fd);
  file.fd = -1;
  return error != 0 ? error : closeError;
}

int CommitReplacement(FileReplacement& file) {
  if (file.inPlace) return 0;
  if (file.temp.empty()) return EINVAL;
  if (int error = RenameEntry(file.temp, file.target)) return error;
  file.temp.clear();
  // The file has its new contents from here on; the flush only makes the name durable.
  SyncFolderOf(file.target);
  return 0;
}

void DiscardReplacement(FileReplacement& file) {
  if (file.fd >= 0) close(file.fd);
  file.fd = -1;
  if (!file.temp.empty()) unlink(file.temp.c_str());
  file.temp.clear();
}

int ReplaceFileContents(const std::string& name, const void* data, size_t count) {
  const std::string path = ResolveFileName(name);
  std::string target = path;
  int error = ConfirmFile(path, target);
  const bool exists = error == 0;
  if (error != 0 && error != ENOENT) return error;
  if (!exists) target = path;
  FileReplacement file;
  error = BeginReplacement(file, target);
  if (error != 0 && exists && CannotCreateEntries(error) && access(target.c_str(), W_OK) == 0) {
    error = BeginRewriteInPlace(file, target, count);
  }
  if (error != 0) return error;
  error = WriteReplacement(file, data, count);
  if (error == 0) error = FinishReplacement(file);
  if (error == 0) error = CommitReplacement(file);
  if (error != 0) DiscardReplacement(file);
  return error;
}

int WriteDurableFile(const std::string& path, const std::string& bytes) {
  const int fd = SysOpen(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return errno;
  int error = SysWriteAll(fd, bytes.data(), bytes.size());
  if (error == 0) error = SysFsync(fd);
  const int closeError = SysClose(fd);
  if (error == 0) error = closeError;
  if (error == 0) error = SyncFolderOf(path);
  if (error != 0) unlink(path.c_str());
  return error;
}

int CopyWholeFile(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  const int out = SysOpen(to, O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (out < 0) {
    const int error = errno;
    close(in);
    return error;
  }
  struct stat info;
  if (fstat(in, &info) == 0) fchmod(out, info.st_mode & 0777);
  int error = 0;
  static char buffer[65536];
  for (;;) {
    const ssize_t count = read(in, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) error = errno;
    if (count <= 0) break;
    error = SysWriteAll(out, buffer, static_cast<size_t>(count));
    if (error != 0) break;
  }
  close(in);
  if (error == 0) error = SysFsync(out);
  const int closeError = SysClose(out);
  if (error == 0) error = closeError;
  if (error != 0) unlink(to.c_str());
  return error;
}

uint64_t ContentDigest(const void* data, size_t count, uint64_t digest) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < count; ++i) {
    digest ^= bytes[i];
    digest *= 1099511628211ull;
  }
  return digest;
}

int FileDigest(const std::string& path, uint64_t& size, uint64_t& digest) {
  size = 0;
  digest = ContentDigest(nullptr, 0);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  static char buffer[65536];
  int error = 0;
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) error = errno;
    if (count <= 0) break;
    digest = ContentDigest(buffer, static_cast<size_t>(count), digest);
    size += static_cast<uint64_t>(count);
  }
  close(fd);
  return error;
}
