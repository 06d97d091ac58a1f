// Files as DOS showed them: names matched without case, wildcard search in directory
// order, errno results, and every write as an atomic replacement of the target.
// The only POSIX directory and file-descriptor code of the program lives here.
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

bool FindFirstMatch(const std::string& pattern, std::string& found) {
  DIR* dir = opendir(".");
  if (dir == nullptr) return false;
  bool matched = false;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // As on DOS, "stem.*" also matches a name that has no extension at all.
    bool hit = WildcardMatch(pattern.c_str(), name.c_str()) ||
               (name.find('.') == std::string::npos &&
                WildcardMatch(pattern.c_str(), (name + ".").c_str()));
    if (hit) {
      found = name;
      matched = true;
      break;
    }
  }
  closedir(dir);
  return matched;
}

std::string ResolveFileName(const std::string& name) {
  size_t slash = name.rfind('/');
  std::string dirPart = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (base.empty()) return name;
  struct stat info;
  if (lstat(name.c_str(), &info) == 0) return name;  // the exact name is there
  DIR* dir = opendir(dirPart.empty() ? "." : dirPart.c_str());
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

int CreateReplacement(DosFile& file, const std::string& name) {
  file = DosFile{};
  std::string path = ResolveFileName(name);
  // A symbolic link is followed: the file it names is replaced and the link stays.
  struct stat linkInfo;
  if (lstat(path.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
    if (char* target = realpath(path.c_str(), nullptr)) {
      path = target;
      std::free(target);
    }
  }
  struct stat info;
  bool exists = stat(path.c_str(), &info) == 0;
  if (exists) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (access(path.c_str(), W_OK) != 0) return errno;
  }
  size_t slash = path.rfind('/');
  std::string dirPart = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temp = dirPart + "." + base + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return errno;
  // The replacement gets the target's permissions, or those of a newly created file.
  mode_t mode;
  if (exists) {
    mode = info.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);
  file.handle = fdopen(fd, "w+b");
  if (file.handle == nullptr) {
    int error = errno;
    close(fd);
    unlink(temp.c_str());
    return error;
  }
  file.path = path;
  file.tempPath = temp;
  return 0;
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

int FinishReplacement(DosFile& file) {
  if (file.handle == nullptr) return EBADF;
  int error = 0;
  if (std::fflush(file.handle) != 0) error = errno;
  if (error == 0 && fsync(fileno(file.handle)) != 0) error = errno;
  if (std::fclose(file.handle) != 0 && error == 0) error = errno;
  file.handle = nullptr;
  return error;
}

int CommitReplacement(DosFile& file) {
  if (file.tempPath.empty()) return EINVAL;
  if (std::rename(file.tempPath.c_str(), file.path.c_str()) != 0) return errno;
  file.tempPath.clear();
  // Make the rename itself durable.
  size_t slash = file.path.rfind('/');
  std::string dirPart = slash == std::string::npos ? "." : file.path.substr(0, slash + 1);
  int dirFd = open(dirPart.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return 0;
}

void DiscardReplacement(DosFile& file) {
  CloseFile(file);
  if (!file.tempPath.empty()) unlink(file.tempPath.c_str());
  file.tempPath.clear();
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
