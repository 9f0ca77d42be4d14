/*
 * Compares values and maps kinds to their names and back.
 */
#include "engine/prefs/pref_store.h"

#include <cstring>

namespace tr {

bool same_value(const PrefValue& a, const PrefValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case PrefKind::Int:
        case PrefKind::Long: return a.i == b.i;
        // Comparing bytes makes a NaN equal to an identical NaN and keeps 0.0 apart from -0.0,
        // neither of which == would do.
        case PrefKind::Float: return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;
        case PrefKind::String: return a.s == b.s;
    }
    return false;
}

const char* kind_name(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int: return "int";
        case PrefKind::Long: return "long";
        case PrefKind::Float: return "float";
        case PrefKind::String: return "string";
    }
    return "?";
}

std::optional<PrefKind> parse_kind(std::string_view name) {
    // Searching through kind_name keeps both directions in step; the match is exact, so "Int" is
    // not found.
    for (PrefKind k : {PrefKind::Int, PrefKind::Long, PrefKind::Float, PrefKind::String})
        if (name == kind_name(k)) return k;
    return std::nullopt;
}

}  // namespace tr
