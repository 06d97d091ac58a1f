// Files as the editor sees them: names matched without regard to letter case, wildcard
// search in directory order, system error numbers, and atomic replacement of every
// file written (a temporary file beside the target, renamed over it when complete).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct DosFile {
  std::FILE* handle = nullptr;
  std::string path;      // the entry on disk (its own letter case)
  std::string tempPath;  // replacement being written; empty for an opened file
  int lastAccess = 0;    // 1 read, 2 write: the stream is repositioned between the two
};

// First entry of the current directory matching pattern ("maptemp.*"; * and ?),
// compared without case, in the directory's own order. Entries of any kind.
bool FindFirstMatch(const std::string& pattern, std::string& found);
// The existing entry of that name in any letter case, else name unchanged.
std::string ResolveFileName(const std::string& name);
bool FileExists(const std::string& name);
// ".ext" of a file name (with the dot), "" when it has none.
std::string FileExtension(const std::string& name);

// Opens an existing file for reading (and writing when write). 0 or errno.
int OpenExistingFile(DosFile& file, const std::string& name, bool write);
// Opens size bytes at data as a file for reading; the bytes must outlive the file.
// Reads and seeks behave as on a file of that size. 0 or errno.
int OpenMemoryFile(DosFile& file, const void* data, size_t size);
// Starts a replacement for name (created or replaced later by CommitReplacement).
// Fails with the system's error when the target exists and may not be written.
int CreateReplacement(DosFile& file, const std::string& name);
bool SeekFile(DosFile& file, uint32_t position);
size_t ReadFileBlock(DosFile& file, void* data, size_t count);
size_t WriteFileBlock(DosFile& file, const void* data, size_t count);
void CloseFile(DosFile& file);
// Flushes and closes a replacement to disk; 0 or errno. It is not yet in place.
int FinishReplacement(DosFile& file);
// Renames a finished replacement over its target; 0 or errno.
int CommitReplacement(DosFile& file);
// Closes and deletes an unfinished or uncommitted replacement.
void DiscardReplacement(DosFile& file);
// Whole file into bytes; 0 or errno (EISDIR for a directory).
int ReadWholeFile(const std::string& name, std::string& bytes);
