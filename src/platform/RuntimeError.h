// Ending the program: fatal runtime error reports and the process exit.
#pragma once

constexpr int ErrorReadPastEnd = 100;
constexpr int ErrorWriteFailed = 101;
constexpr int ErrorOutOfMemory = 203;

// "Runtime error N at WHERE." on standard output and standard error, then exit N.
[[noreturn]] void RuntimeError(int code, const char* where);
// Ends the process with code after the backend has shut down.
[[noreturn]] void EndProgram(int code);
