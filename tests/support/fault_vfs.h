#pragma once
// A SQLite file-system layer for tests that wraps the real one and misbehaves on
// cue: the Nth write or sync fails with a chosen error (once, or from then on), the
// process is killed at the Nth write (as a power-less crash would stop it), or every
// file opens read-only. Installed as the default layer of the test process, so the
// stores under test use it without knowing.
#include <atomic>

namespace tr::test {

struct FaultPlan {
    int fail_write_at = 0;       // 1 = the next write; 0 = never
    int fail_sync_at = 0;        // 1 = the next sync; 0 = never
    int kill_at_write = 0;       // the process ends (SIGKILL) at this write, before it is done
    // A power cut at this write: every write not yet synced to its file is undone (as
    // a disk cache lost with the power would lose it), then the process ends.
    int power_cut_at_write = 0;
    int error = 0;               // SQLite code of a failed write or sync (SQLITE_FULL, SQLITE_IOERR_WRITE, ...)
    int sys_errno = 0;           // the system's error a failure leaves behind, as a real disk's does (ENOSPC, ...)
    bool sticky = false;         // after the first failure every write and sync fails
    bool open_read_only = false; // files open for reading only, as on a read-only mount
    // The Nth rename or hard link of the process (the key's link into place, a damaged
    // file set aside, a spare copy named) fails with EIO; 0 = never.
    int fail_rename_at = 0;
};

void install_fault_vfs();        // once per process; later calls do nothing
void set_faults(const FaultPlan& plan);  // resets the counters
void clear_faults();
int writes_seen();               // writes since the last set_faults
int syncs_seen();
int renames_seen();

}  // namespace tr::test
