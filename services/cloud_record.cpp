/*
 * Turns the preference store into one ':'-separated text and reads such a text back. One table,
 * built once, fixes the position, key, form and default of every field; build_record walks it in
 * order, and load_record finds each value by the same position. Two lists of version groups decide
 * which positions a version may take, and both the choice of fields and the smallest allowed count
 * come from them. Loading has two passes: all checks and conversions go into a list in memory,
 * then the list goes to the store and is flushed.
 */
#include "services/cloud_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/prefs/pref_store.h"

namespace tr::cloud {

namespace {

// A run of neighbouring fields read under one condition. The limit is exclusive: with above =
// 18200, version 18200 stops short of fields 52 and 53, and 18201 takes them. Both lists must stay
// sorted by field number and by limit, because the loops over them stop at the first group that is
// not reached.
struct Group {
    size_t first, last;  // field numbers, inclusive
    int above;           // loaded when v > above (-1: v >= 0)
    size_t min_count;    // and the record has at least this many fields (0: no condition)
};

// Fields 1-64: nested from the start, the first group v does not reach ends them.
constexpr Group kEarly[] = {
    {1, 51, -1, 0},      {52, 53, 18200, 0},  {54, 56, 21700, 0}, {57, 58, 23100, 0},
    {59, 60, 24600, 0},  {61, 62, 28000, 0},  {63, 64, 30100, 65},
};
// Fields 65-74 are taken by the count alone. Fields 75 on: nested again, past 37500.
constexpr Group kLate[] = {
    {75, 75, 37500, 0},   {76, 82, 38400, 0},   {83, 83, 38600, 0},   {84, 242, 39300, 0},
    {243, 243, 39400, 0}, {244, 251, 41000, 0}, {252, 261, 42300, 0}, {262, 264, 42400, 0},
    {265, 269, 42900, 0}, {270, 271, 43500, 0}, {272, 280, 44000, 0}, {281, 285, 44500, 0},
    {286, 629, 44600, 0}, {630, 632, 46100, 0}, {633, 634, 46600, 0},
};
constexpr int kUpdateMarkUpTo = 24400;  // records of these versions predate the coupon rules
constexpr size_t kCouponField = 54;
constexpr const char* kCouponReset = "0000000";

bool reached(const Group& g, int v) { return g.above < 0 ? v >= 0 : v > g.above; }

// An entry's place in this list is its field number, so the calls below must keep their order. A
// key put in or taken out before the end moves every later field, and existing records would then
// load into the wrong keys. A new key goes last, together with a larger kFieldCount and a group in
// kLate that covers it.
std::vector<Field> make_fields() {
    std::vector<Field> f;
    f.reserve(kFieldCount);
    // Each helper appends one entry of its form. The default is text in all three; build_record
    // parses it for Int and Float. Point and needPoint are Text because their 64-bit values can
    // exceed what an Int field holds.
    auto I = [&](std::string k, const char* d = "0") { f.push_back({std::move(k), Form::Int, d}); };
    auto F = [&](std::string k, const char* d = "0") { f.push_back({std::move(k), Form::Float, d}); };
    auto T = [&](std::string k, const char* d = "") { f.push_back({std::move(k), Form::Text, d}); };
    I("");  // 0: the writer's version code
    T("Point", "0");
    for (const char* k : {"iWeaponLevel", "iDiaPoint", "weapon_no", "iBBong", "iAuto", "iHelper", "critical_level",
                          "muscleLevel", "BBong_count", "Helper_count", "goal_Weapon_level", "goal_Muscle_level",
                          "goal_Helper_count", "goal_Dia", "goal_Critical_level", "goal_BBong_count", "com_achieve",
                          "asulevel", "htulevel", "Criticalpercent"})
        I(k);
    T("needPoint", "0");
    for (const char* k : {"critical_cost", "muscle_cost", "asu_cost", "htu_cost"}) I(k);
    F("iEnemyLevel", "1");
    for (const char* k : {"iHitCount", "delayTimeUp", "HelperUp", "HitdelayTime"}) F(k);
    T("face_book_flag");
    I("Show_Weapon");
    for (const char* k : {"GPGS_iWeaponLevel", "GPGS_criticalLevel", "GPGS_muscleLevel", "GPGS_iSam", "GPGS_BBong",
                          "GPGS_Helper"})
        I(k);
    for (const char* k : {"GPGS_iWeaponLevel_progress", "GPGS_Critical_progress", "GPGS_muscleLevel_progress",
                          "GPGS_iSam_progress", "GPGS_BBong_progress", "GPGS_Helper_progress"})
        F(k);
    for (const char* k : {"iHelper_ad_bill_level", "iHelper_ad_bill_Stack", "goal_Enemy_level", "goal_HTU_level",
                          "ShowAd_count"})
        I(k);
    I("goal_ShowAd_count", "50");                                    // 51
    I("iSaw_level");                                                 // 52
    I("iSaw_Stack");
    T("coupon_switch", "0000000");                                   // 54
    I("buy_once_IAP_full_package");
    I("total_purchase");
    I("buy_once_IAP_starter_package");                               // 57
    T("Nick_Name");
    I("Ticket_Count", "2");                                          // 59
    I("Buy_Ticket_Count");
    T("sysString");                                                  // 61
    I("summer_event_buy");
    for (const char* k : {"inhouse_download_copperleaf_flag", "inhouse_download_stackbloom_flag",
                          "inhouse_download_shadowpin_flag", "inhouse_download_brickjaw_flag",
                          "inhouse_download_skyvane_flag"})
        T(k, "false");                                               // 63-67
    for (const char* k : {"winter_event_buy", "moon_event_buy", "year_event_buy", "halloween_event_buy"}) I(k);
    for (const char* k : {"sysString_btn_down_rev_test_1", "sysString_btn_down_rev_test_2",
                          "sysString_btn_down_rev_test_3"})
        T(k);                                                        // 72-74
    I("buy_once_IAP_full_package2");                                 // 75
    T("Pack30Start");
    T("Pack30");
    I("Pack30Once");
    I("buy_Pack30");
    T("sysString_attendance");
    I("attendance");
    T("sysString_share");                                            // 82
    I("Pack30Buy");                                                  // 83
    // 159 keys whose number is the field number less 89: field 84 is Item-5 and field 242 is
    // Item153. The offset holds for this run only; Item154 sits at 244, after protect.
    for (int n = -5; n <= 153; ++n) I("Item" + std::to_string(n));   // 84-242
    I("protect");                                                    // 243
    for (int n = 154; n <= 161; ++n) I("Item" + std::to_string(n));  // 244-251
    I("Roulette_Ticket", "3");                                       // 252
    T("Roulette_Ticket_Delay");
    T("Roulette_Ad_Delay");
    I("custom_wearing");
    for (int n = 0; n <= 4; ++n) I("custom_purchase" + std::to_string(n));
    I("no_ads");                                                     // 261
    for (int n = 0; n <= 2; ++n) T("Scratch_Ad_Delay" + std::to_string(n));
    I("ClearStage_ToI");                                             // 265
    I("TicketCount_ToI", "100");
    T("Delay_Ticket");
    T("Delay_Ad");
    I("New_ToI");
    I("Complete_Pack7", "-1");                                       // 270
    T("sysString_Pack7");
    for (int n = 5; n <= 13; ++n) I("custom_purchase" + std::to_string(n));  // 272-280
    for (int n = 162; n <= 166; ++n) I("Item" + std::to_string(n));          // 281-285
    // This run and the next have 172 keys each, with the same numbers, so a pair is always 172
    // fields apart: InvItem0 is field 291 and InvItem0Reward is field 463.
    for (int n = -5; n <= 166; ++n) I("InvItem" + std::to_string(n));        // 286-457
    for (int n = -5; n <= 166; ++n) I("InvItem" + std::to_string(n) + "Reward");  // 458-629
    I("PlanetState");                                                // 630
    F("iEnemyLevel_Water", "1");
    F("iHitCount_Water");
    F("iEnemyLevel_Fire", "1");
    F("iHitCount_Fire");                                             // 634
    return f;
}

// Text keys whose values are whole 64-bit numbers (points, and the packed day marks,
// which may also be empty): a record holding anything else there is damaged.
bool is_points_key(std::string_view k) { return k == "Point" || k == "needPoint"; }
// The prefix takes in the attendance, share, Pack7 and button texts. The delay texts, such as
// Delay_Ad, do not match, so load_record checks only their length.
bool is_day_mark_key(std::string_view k) {
    return k == "sysString" || k.starts_with("sysString_") || k == "Pack30" || k == "Pack30Start";
}

// True only if the whole text is one number in range: "12x", " 12", "+12" and 2147483648 all fail.
// After a partial match such as "12x", out already holds 12, so a caller must not use it when this
// returns false.
bool parse_int32(std::string_view s, int32_t& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parse_int64(std::string_view s, int64_t& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// from_chars also accepts "inf" and "nan", so the isfinite test is what keeps those out of the
// store. A number too large for a float, such as 1e50, already fails with a range error.
bool parse_float(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Empty pieces are kept, since the position is what identifies a field: "5::7" gives three pieces,
// and an empty text gives one. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t c = text.find(':', start);
        if (c == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, c - start));
        start = c + 1;
        // Bounds the list for a text made mostly of separators: cutting ends at 4097 pieces, one
        // more than load_record accepts.
        if (out.size() > kMaxFieldsFromNewer) return out;  // the caller refuses it
    }
}

}  // namespace

// Built on the first call and kept until the program ends, so references to its entries stay
// valid.
const std::vector<Field>& fields() {
    static const std::vector<Field> f = make_fields();
    return f;
}

// Dots are dropped, not weighed, so codes compare properly only when the later parts have two
// digits: "3.05.01" gives 30501, but "3.5.1" gives 351 and ranks as far older. A record written
// with code 0 still loads fields 1 to 51 by version, and 65 to 74 by count.
int version_code_for_writing(std::string_view version_text) {
    std::string digits;
    for (char c : version_text)
        if (c != '.') digits += c;
    int32_t v = 0;
    return parse_int32(digits, v) ? v : 0;
}

// load_record works with the smaller of the two codes, so 999999 as the reader's code leaves the
// decision to any writer's code below it.
int version_code_for_reading(std::string_view version_text) {
    std::string digits;
    for (char c : version_text)
        if (c != '.') digits += c;
    int32_t v = 0;
    return parse_int32(digits, v) ? v : 999999;
}

std::string float_text(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    if (ec != std::errc()) return "0";
    std::string s(buf, p);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// Writes every field whatever the version code, filling in the default for a missing key, so that
// positions never shift. A store without goal_ShowAd_count, for instance, puts 50 at field 51.
std::string build_record(PrefStore& store, int version_code) {
    const auto& f = fields();
    std::string out = std::to_string(version_code);
    out.reserve(4096);
    for (size_t i = 1; i < f.size(); ++i) {
        out += ':';
        const Field& d = f[i];
        switch (d.form) {
            case Form::Int: {
                int32_t def = 0;
                parse_int32(d.def, def);
                out += std::to_string(store.get_int(d.key, def));
                break;
            }
            case Form::Float: {
                float def = 0;
                parse_float(d.def, def);
                out += float_text(store.get_float(d.key, def));
                break;
            }
            case Form::Text: out += store.get_string(d.key, d.def); break;
        }
    }
    return out;
}

// Version 20000 with 635 fields gives 1 to 53, as 20000 is past 18200 but not past 21700, then 65
// to 74 by count. Version 30500 with 70 fields gives 1 to 69. Apart from fields 63 to 74 the count
// is not looked at, so a caller that indexes a record with the result must check required_count
// first.
std::vector<size_t> fields_to_load(int v, size_t count) {
    std::vector<size_t> out;
    if (v >= 0) {
        for (const Group& g : kEarly) {
            if (!reached(g, v) || (g.min_count && count < g.min_count)) break;
            for (size_t i = g.first; i <= g.last; ++i) out.push_back(i);
        }
    }
    // Field i is there only from a count of i + 1, because the version code takes a place too.
    for (size_t i = 65; i <= 74; ++i)
        if (count >= i + 1) out.push_back(i);
    if (v > 37500) {
        for (const Group& g : kLate) {
            if (!reached(g, v)) break;
            for (size_t i = g.first; i <= g.last; ++i) out.push_back(i);
        }
    }
    return out;
}

// Starts at 1 because split always returns at least one piece. Version 20000 needs 54 fields (0 to
// 53) and 40000 needs 244. Version 30500 needs 63, because the group of 63 and 64 has a count
// condition and ends the walk.
size_t required_count(int v) {
    // What the version itself promises; the count-gated fields 63-74 promise nothing.
    size_t need = 1;
    if (v >= 0)
        for (const Group& g : kEarly) {
            if (!reached(g, v) || g.min_count) break;
            need = g.last + 1;
        }
    if (v > 37500)
        for (const Group& g : kLate) {
            if (!reached(g, v)) break;
            need = g.last + 1;
        }
    return need;
}

// Every check on the record must stay above the loop that writes to the store: a refusal from
// inside that loop would leave old and new values mixed.
LoadResult load_record(PrefStore& store, std::string_view text, int my_code, bool update_flag) {
    LoadResult r;
    r.update_flag = update_flag;
    auto refuse = [&](std::string why) {
        r.ok = false;
        r.error = std::move(why);
        return r;
    };
    if (text.empty()) return refuse("the record is empty");
    if (text.size() > kMaxRecordBytes) return refuse("the record is too long (" + std::to_string(text.size()) + " bytes)");
    const std::vector<std::string_view> parts = split(text);
    const size_t count = parts.size();
    if (count > kMaxFieldsFromNewer) return refuse("the record has too many fields");
    int32_t prev = 0;
    // The reset matters although prev starts at 0: a text such as "305x" fails but has already put
    // 305 into prev.
    if (!parse_int32(parts[0], prev)) prev = 0;
    r.vcode_prev = prev;
    r.v = std::min(prev, my_code);
    const int v = r.v;

    // The count for the version: never fewer fields than the version promises; a
    // writer no newer than this build never wrote more than this build knows, and one
    // of the full format wrote exactly that many.
    const size_t need = required_count(v);
    if (count < need)
        return refuse("the record has " + std::to_string(count) + " fields; version " + std::to_string(prev) +
                      " needs " + std::to_string(need));
    if (prev <= my_code) {
        if (count > kFieldCount)
            return refuse("the record has " + std::to_string(count) + " fields; at most " +
                          std::to_string(kFieldCount) + " are known");
        // Codes above 46600 reach the last group, so their own version calls for all 635 fields,
        // and any other count means a damaged record.
        if (required_count(prev) == kFieldCount && count != kFieldCount)
            return refuse("the record has " + std::to_string(count) + " fields; version " + std::to_string(prev) +
                          " writes " + std::to_string(kFieldCount));
    }
    // At version 23000, for example, field 54 is loaded, since 23000 is past 21700, but the mark
    // set here makes its stored value the reset text whatever the record holds.
    if (v <= kUpdateMarkUpTo) r.update_flag = true;

    // Every field that would be written must hold a value of its form.
    const auto& f = fields();
    const std::vector<size_t> take = fields_to_load(v, count);
    struct Write {
        size_t index;
        PrefValue value;
    };
    std::vector<Write> writes;
    writes.reserve(take.size());
    // Both lookups stay in range: the count has passed required_count, fields 63 to 74 are chosen
    // only if the count reaches them, and no group goes past field 634.
    for (size_t i : take) {
        const Field& d = f[i];
        std::string_view s = parts[i];
        if (s.size() > kMaxFieldBytes)
            return refuse("field " + std::to_string(i) + " (" + d.key + ") is too long (" + std::to_string(s.size()) +
                          " bytes)");
        PrefValue pv;
        switch (d.form) {
            case Form::Int: {
                int32_t n = 0;
                if (!parse_int32(s, n)) return refuse("field " + std::to_string(i) + " (" + d.key + ") is not a whole number");
                pv.kind = PrefKind::Int;
                pv.i = n;
                break;
            }
            case Form::Float: {
                float x = 0;
                if (!parse_float(s, x)) return refuse("field " + std::to_string(i) + " (" + d.key + ") is not a number");
                pv.kind = PrefKind::Float;
                pv.f = x;
                break;
            }
            case Form::Text: {
                // n only receives the test result. The text itself is stored, so its digits reach
                // the store unchanged.
                int64_t n = 0;
                if (is_points_key(d.key) && !parse_int64(s, n))
                    return refuse("field " + std::to_string(i) + " (" + d.key + ") is not a whole number");
                if (is_day_mark_key(d.key) && !s.empty() && !parse_int64(s, n))
                    return refuse("field " + std::to_string(i) + " (" + d.key + ") is not a day mark");
                pv.kind = PrefKind::String;
                pv.s = (i == kCouponField && r.update_flag) ? std::string(kCouponReset) : std::string(s);
                break;
            }
        }
        writes.push_back({i, std::move(pv)});
    }

    // The record is whole: write it back.
    for (const Write& w : writes) store.set_value(f[w.index].key, w.value);
    if (store.get_int("Security_Data", 0) == 0) store.set_int("Security_Data", 1);
    if (!store.flush()) return refuse("the store could not be written");
    r.written = writes.size();
    r.ok = true;
    return r;
}

}  // namespace tr::cloud
