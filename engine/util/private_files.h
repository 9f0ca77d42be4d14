#pragma once
// The one way the game opens, reads and writes the files of its folders (the data
// folder and everything in it, the user's settings):
//   - open_private_file is the only opener: no symbolic link followed (O_NOFOLLOW),
//     never waiting on a pipe or a device (O_NONBLOCK), a regular file only (checked
//     on the open descriptor, so nothing can be swapped in between), new files 0600;
//   - read_small_file reads a whole file through it, bounded in size, and tells why a
//     file in the way (a pipe, a link, a folder, a device, a huge file) is refused,
//     for its caller to log and apply that file's rule (set aside, or ignored);
//   - write_file_atomically is the only writer of whole files: an exclusively created
//     temporary file of a unique name (0600, never through a link), synced, renamed
//     over the target, and the folder synced, so a crash leaves the old file or the
//     new one and a link planted anywhere is never written through;
//   - make_private_dir makes a folder owner-only (0700), also when it already exists.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tr {

// A path made absolute (relative to the working folder) and lexically normal, so it
// can never be read as anything but a file name.
std::string absolute_path(const std::string& path);

// Opens a file of ours. flags are the open(2) access flags (O_RDONLY,
// O_WRONLY|O_CREAT|O_APPEND, ...). -1 with a message naming the file and the cause;
// err (when given) gets the errno: ELOOP for a link (the file, or the folder it is in),
// EINVAL for a pipe, device or folder in the file's place. follow_link is for the player's own settings file only,
// which a dotfile manager may well keep as a link.
int open_private_file(const std::string& path, int flags, std::string& error, int* err = nullptr,
                      bool follow_link = false);

struct ReadLimits {
    size_t max_bytes = 1 << 20;
    bool follow_link = false;  // see open_private_file
};
// The whole file, or nothing when it is missing, refused or unreadable. too_large is
// set for a file over max_bytes; why gets the cause ("missing" for a missing file).
std::optional<std::string> read_small_file(const std::string& path, size_t max_bytes, bool* too_large = nullptr,
                                           std::string* why = nullptr);
std::optional<std::string> read_small_file(const std::string& path, const ReadLimits& limits,
                                           bool* too_large = nullptr, std::string* why = nullptr);

// Replaces the file at path with bytes, whole or not at all. false (error set) when
// any step fails; the old file is then untouched and no temporary file is left.
bool write_file_atomically(const std::string& path, std::string_view bytes, std::string& error);

// Copies a regular file (read through open_private_file: never a link, a pipe or a
// device) to a new file of ours at to (made exclusively, 0600), synced.
bool copy_regular_file(const std::string& from, const std::string& to, std::string& error);

// Removes temporary files that write_file_atomically (or an older version's fixed
// "NAME.tmp") left beside path when a write was killed, once they are older than
// min_age_seconds (a write under way is never that slow).
void remove_stale_temp_files(const std::string& path, long min_age_seconds = 600);
// The unique temporary name of one write of path: pid and random bytes.
std::string unique_temp_name(const std::string& path);

// Makes the folder (and its parents) when missing; the folder itself is made, or set
// back to, mode 0700. A symbolic link or a non-folder in its place is an error.
bool make_private_dir(const std::string& dir, std::string& error);

// The folder a data folder given as a symbolic link stands for: its real path, with
// note set to say so; the path itself otherwise.
std::string follow_folder_link(const std::string& dir, std::string* note);

// Makes a directory entry change (a rename, a new file) durable.
void sync_parent_dir(const std::string& path);

}  // namespace tr
