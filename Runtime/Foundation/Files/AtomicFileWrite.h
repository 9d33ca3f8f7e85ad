#pragma once
// Replacing a small file whole, so that a reader sees either the old or the new bytes.
#include <string>

// Writes `bytes` to `path` through a temporary file in the same folder, fsync and rename; false (with
// the old file untouched and errno set) on failure. A symbolic link at `path` is followed, so the
// file it names is replaced and the link stays; a link to anything but a plain file (a device, a FIFO,
// a folder) fails and leaves it as it is. An existing file keeps its permission bits; a new one
// gets 0666 less the umask. Temporaries of earlier writes whose process has ended are removed first.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// Removes what writes of `path` killed before their rename left beside it: "<name>.tmp-<pid>-<n>" of a
// process that has ended, and the older untagged temporaries once they are a minute old. Nothing else
// would ever remove them; `WriteFileAtomically` calls it before each write.
void RemoveAbandonedTemporaries(const std::string& path);
