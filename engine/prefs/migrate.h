#pragma once
// The per-key move of old progress: a read that finds the key in the plain (old)
// store copies its value into the encrypting store under the same key, deletes the
// plain key and uses that value; otherwise it reads the encrypting store with def.
//
// Order matters so that nothing is lost or counted twice: the plain key is deleted
// in memory at once, and with flush on (the default) the encrypting store is flushed
// first and the plain store only when that succeeded, so the plain copy leaves the
// disk only once the moved value is there. A plain value of another
// kind than the one asked for is left where it is (logged once) and the encrypting
// store is read instead.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/pref_store.h"

namespace tr {

struct MigrateOptions {
    // Off for a batch of keys: the caller then flushes secure, and afterwards plain.
    bool flush = true;
};

int32_t migrate_int(PrefStore& plain, PrefStore& secure, std::string_view key, int32_t def,
                    MigrateOptions opt = {});
int64_t migrate_long(PrefStore& plain, PrefStore& secure, std::string_view key, int64_t def,
                     MigrateOptions opt = {});
float migrate_float(PrefStore& plain, PrefStore& secure, std::string_view key, float def,
                    MigrateOptions opt = {});
std::string migrate_string(PrefStore& plain, PrefStore& secure, std::string_view key, std::string_view def,
                           MigrateOptions opt = {});
// The move itself: true when plain held key with that kind and it was moved.
bool migrate_key(PrefStore& plain, PrefStore& secure, std::string_view key, PrefKind kind,
                 MigrateOptions opt = {});

}  // namespace tr
