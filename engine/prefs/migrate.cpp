/*
 * Moves single keys from the plain store to the encrypting one. The typed wrappers ignore whether
 * a move happened and then read the encrypting store, so a moved value, one already there or def
 * comes back by the same path.
 */
#include "engine/prefs/migrate.h"

#include "engine/util/log.h"

namespace tr {

bool migrate_key(PrefStore& plain, PrefStore& secure, std::string_view key, PrefKind kind, MigrateOptions opt) {
    std::optional<PrefValue> old = plain.find(key);
    if (!old) return false;
    // Checked before either store changes, so a mismatch leaves both as they were.
    if (old->kind != kind) {
        std::string k(key);
        Log::once(LogLevel::Warning, "prefs.migrate.kind." + k,
                  "the old save holds \"" + k + "\" as " + kind_name(old->kind) + ", not " + kind_name(kind) +
                      "; it is left unmoved");
        return false;
    }
    // Overwrites any value the encrypting store already has under this key.
    secure.set_value(key, *old);
    // Deleted at once in memory so this run never moves it twice; on disk the plain
    // copy goes only after the encrypting store holds the value durably.
    plain.remove(key);
    // If the first flush fails, the plain store is not flushed here, so its disk copy survives and
    // a later run can move it again.
    if (opt.flush && secure.flush()) plain.flush();
    return true;
}

int32_t migrate_int(PrefStore& plain, PrefStore& secure, std::string_view key, int32_t def, MigrateOptions opt) {
    migrate_key(plain, secure, key, PrefKind::Int, opt);
    return secure.get_int(key, def);
}

int64_t migrate_long(PrefStore& plain, PrefStore& secure, std::string_view key, int64_t def, MigrateOptions opt) {
    migrate_key(plain, secure, key, PrefKind::Long, opt);
    return secure.get_long(key, def);
}

float migrate_float(PrefStore& plain, PrefStore& secure, std::string_view key, float def, MigrateOptions opt) {
    migrate_key(plain, secure, key, PrefKind::Float, opt);
    return secure.get_float(key, def);
}

std::string migrate_string(PrefStore& plain, PrefStore& secure, std::string_view key, std::string_view def,
                           MigrateOptions opt) {
    migrate_key(plain, secure, key, PrefKind::String, opt);
    return secure.get_string(key, def);
}

}  // namespace tr
