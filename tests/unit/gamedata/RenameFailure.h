// Failing renames on purpose: the test executable is linked with rename wrapped, and a
// test can make the rename after the next few fail, as a file system might.
#pragma once

// The next `skip` renames succeed, the RenameFailuresInARow after them fail with
// `error`; -1 never.
extern int RenamesBeforeFailure;
extern int RenameFailureError;
extern int RenameFailuresInARow;
