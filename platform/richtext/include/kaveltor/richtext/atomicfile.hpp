// Saving a file so that a failure never damages the file already there: the
// bytes go to a new file in the same folder, are flushed to the disk, and
// only then does the new file take the old one's name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv::richtext {

// Writes bytes to path through a temporary file and a rename. True on
// success; on failure the old file (if any) is unchanged (except when
// written in place, below), the temporary file is removed and error (when
// given) says what failed.
//
// The temporary file is ".<name>.kvsave-" and six random letters or digits,
// beside the file; of a name too long for that, its start and a hash of the
// whole name stand for <name>. One that a stopped save left behind is removed by the
// next save of the same file; a save still in progress keeps its own (it
// holds a lock on it).
//
// A file that may be written in a folder that refuses new files is written
// in place instead, and that is not atomic. The bytes past the old end are
// written and flushed first: when that fails (no room on the disk, a quota,
// a file-size limit) the old length is restored and the old contents are
// all there (a crash at this point leaves them followed by new bytes). Then
// the old bytes are overwritten, the file is cut to its new length and
// flushed; a failure or a crash during this leaves a mix of new and old
// bytes. Readers may see the file half-written. Owner, mode and hard links
// stay those of the file.
bool saveFileAtomic(const std::string &path, std::string_view bytes, std::string *error = nullptr);

// The pieces saveFileAtomic is made of, for writers that produce a file bit
// by bit (the batch conversion's outputs).

// The file that writing to path replaces: the target of a symbolic link (so
// that the link keeps pointing at the new file), else path itself.
std::string writeTarget(const std::string &path);

// The permission bits a new file at target gets: those of the file it
// replaces, else 0666 less the process's umask.
unsigned newFileMode(const std::string &target);

// A temporary file beside target (the name above), open for writing and
// locked until it is closed. Creating one first removes the temporary files
// of target that stopped writers left behind. False, with errno set, when
// none can be created.
struct TempFile {
    int fd = -1;
    std::string path;
};
// sweep false: the caller has removed the target's leftovers already
// (StaleTemps), as a writer of many files in one folder does.
bool createTempBeside(const std::string &target, TempFile &temp, bool sweep = true);

// The temporary files that stopped saves left in a folder, looked for once:
// a writer of many files there removes each target's own before writing it,
// without reading the folder again for every file.
class StaleTemps {
public:
    explicit StaleTemps(const std::string &folder);
    // Removes the leftovers of the file of that name in the folder (those
    // nobody holds, as createTempBeside does).
    void removeFor(const std::string &name);
    const std::string &folder() const { return folder_; }

private:
    std::string folder_;
    std::vector<std::string> entries_; // our temporary files found there
};

// Writes bytes over the regular file target (which path names) where it
// lies, as saveFileAtomic does when the folder refuses new files, with the
// same guarantees.
bool writeInPlace(const std::string &target, const std::string &path, std::string_view bytes,
                  std::string *error = nullptr);

// Opens path for reading only if it is a regular file (through links),
// without ever waiting on it: a FIFO or a device is not waited for. The
// descriptor, or -1 with errno set (EISDIR for a folder).
int openRegularFile(const std::string &path);

// Writes all bytes at offset at; false (errno set) when that fails.
bool writeAllAt(int fd, std::string_view bytes, long long at);

// Reads a whole regular file (through links) as bytes, opened as
// openRegularFile does: anything else (a folder, a FIFO, a device) is
// refused without waiting on it. False when it cannot be read.
bool readFileBytes(const std::string &path, std::string &bytes, std::string *error = nullptr);

} // namespace kv::richtext
