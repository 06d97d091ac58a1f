// Files as the editor sees them: names matched without regard to letter case, wildcard
// search in directory order, system error numbers, and the safe replacement of every
// file written (a temporary file beside the target, renamed over it when complete).
// Every call that changes the file system goes through one seam that a test can fault.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct DosFile {
  std::FILE* handle = nullptr;
  std::string path;    // the entry on disk (its own letter case)
  int lastAccess = 0;  // 1 read, 2 write: the stream is repositioned between the two
};

// First entry of the current directory matching pattern ("maptemp.*"; * and ?),
// compared without case, in the directory's own order. Entries of any kind.
bool FindFirstMatch(const std::string& pattern, std::string& found);
// Every entry of the current directory matching pattern, in the directory's order.
std::vector<std::string> FindAllMatches(const std::string& pattern);
// The existing entry of that name in any letter case, else name unchanged.
std::string ResolveFileName(const std::string& name);
bool FileExists(const std::string& name);
// Whether an entry of exactly this name exists (no other letter case, links not followed).
bool EntryExists(const std::string& path);
// Whether two names are the same without regard to letter case.
bool SameFileName(const std::string& a, const std::string& b);
// ".ext" of a file name (with the dot), "" when it has none.
std::string FileExtension(const std::string& name);

// Opens an existing file for reading (and writing when write). 0 or errno.
int OpenExistingFile(DosFile& file, const std::string& name, bool write);
// Opens size bytes at data as a file for reading; the bytes must outlive the file.
// Reads and seeks behave as on a file of that size. 0 or errno.
int OpenMemoryFile(DosFile& file, const void* data, size_t size);
bool SeekFile(DosFile& file, uint32_t position);
size_t ReadFileBlock(DosFile& file, void* data, size_t count);
size_t WriteFileBlock(DosFile& file, const void* data, size_t count);
void CloseFile(DosFile& file);
// Whole file into bytes; 0 or errno (EISDIR for a directory).
int ReadWholeFile(const std::string& name, std::string& bytes);

// A file being given new contents: written to a temporary beside the target and renamed
// over it, or, where the directory takes no new entry, rewritten in place.
struct FileReplacement {
  std::string target;  // the file replaced (the file a symbolic link names)
  std::string temp;    // the temporary while it exists; empty when rewriting in place
  int fd = -1;
  bool inPlace = false;
  uint64_t written = 0;
};

// Prefix of the names of every temporary the editor makes: "." + name + this + suffix.
constexpr const char* TemporaryMark = ".tilerix-";
// Whether name is a temporary of ours (a hidden name holding the mark).
bool IsTemporaryName(const std::string& name);

// The regular file that path names, a symbolic link followed; 0, ENOENT or EISDIR.
int ConfirmFile(const std::string& path, std::string& target);
// Starts a temporary for target (which need not exist), with the target's mode and,
// where the process may set it, its owner. 0 or errno; EACCES or EPERM when the
// directory takes no new entry (see CannotCreateEntries).
int BeginReplacement(FileReplacement& file, const std::string& target);
// Opens the existing target to be rewritten in place with newSize bytes; the space is
// claimed first where the file system can, so that a full disk fails before a byte changes.
int BeginRewriteInPlace(FileReplacement& file, const std::string& target, uint64_t newSize);
bool CannotCreateEntries(int error);
// Writes all of data; 0 or errno.
int WriteReplacement(FileReplacement& file, const void* data, size_t count);
// Flushes the contents to disk and closes (in place: cuts the file to what was written).
int FinishReplacement(FileReplacement& file);
// Renames a finished temporary over its target and makes the rename durable.
int CommitReplacement(FileReplacement& file);
// Closes and removes an unfinished or uncommitted temporary.
void DiscardReplacement(FileReplacement& file);
// The whole replacement of one file: through a temporary, or in place where the
// directory takes no new entry. 0 or errno; on failure the old file is whole unless it
// had to be rewritten in place.
int ReplaceFileContents(const std::string& name, const void* data, size_t count);

int RenameEntry(const std::string& from, const std::string& to);
int LinkEntry(const std::string& existing, const std::string& link);
int RemoveEntry(const std::string& path);
int MakeFolder(const std::string& path);
int RemoveFolder(const std::string& path);
// Makes the entries of the folder holding path (renames, removals) durable.
int SyncFolderOf(const std::string& path);
// Creates path with bytes, flushed to disk with its folder; fails if path exists.
int WriteDurableFile(const std::string& path, const std::string& bytes);
// Copies a file, a block at a time, flushed to disk; fails if to exists.
int CopyWholeFile(const std::string& from, const std::string& to);
// The names in a folder ("." and ".." left out), in the folder's order. 0 or errno.
int ListFolder(const std::string& folder, std::vector<std::string>& names);

// A 64-bit digest (FNV-1a) of bytes, continued from digest.
uint64_t ContentDigest(const void* data, size_t count, uint64_t digest = 14695981039346656037ull);
// Size and digest of a file's contents, read a block at a time. 0 or errno.
int FileDigest(const std::string& path, uint64_t& size, uint64_t& digest);

// Faults for tests, made at the seam every changing call goes through.
enum class FileFaultKind {
  None,    // no fault
  Step,    // the step-th call from now: fails with error, or with error 0 the process
           // stops dead there as if killed
  Create,  // every call that makes an entry fails with error
  List,    // every listing of a folder fails with error
  Write,   // every write of file contents fails with error
};
void InjectFileFault(FileFaultKind kind, int step, int error);
