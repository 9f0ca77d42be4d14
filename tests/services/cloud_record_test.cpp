// The cloud string: its text forms, what each version loads, and the records a reader
// must refuse whole (leaving the store byte for byte as it was).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/memory_store.h"
#include "services/cloud_record.h"

namespace tr {
namespace {

using namespace cloud;
// Worked from the dotted text as major * 10000 + middle * 100 + last: 4.70.00 gives 47000, just as
// 3.05.01 gives 30501 in NumberForms below.
constexpr int kMine = 47000;  // this build: "4.70.00"

// A store with a distinct value in every field's key.
void fill_every_field(MemoryStore& s) {
    // The loop skips field 0 because it holds the writer's version and not a stored key. The
    // values carry the index so that two swapped fields would show, and the .25 of a float is
    // exact in binary, so its text form can be compared without rounding.
    const auto& f = fields();
    for (size_t i = 1; i < f.size(); ++i) {
        const Field& d = f[i];
        switch (d.form) {
            case Form::Int: s.set_int(d.key, int32_t(1000 + i)); break;
            case Form::Float: s.set_float(d.key, float(i) + 0.25f); break;
            case Form::Text:
                // These keys are text in the table, but a load refuses text that is no number in
                // them: "lots" in Point fails in ABadRecordChangesNothing. Plain "t1" would
                // therefore spoil the full record, so they get a distinct 64-bit number, for
                // example -8584999999999999999 for Point (i = 1).
                if (d.key == "Point" || d.key == "needPoint" || d.key == "sysString" || d.key.starts_with("sysString_") ||
                    d.key.starts_with("Pack30"))
                    s.set_string(d.key, std::to_string(-8585000000000000000LL + int64_t(i)));
                else
                    s.set_string(d.key, "t" + std::to_string(i));
                break;
        }
    }
}

std::vector<std::string> split(const std::string& text) {
    // Starting with one empty part keeps empty fields countable: "a::b" gives three parts, "a:"
    // gives two and "" gives one, so join() restores the same text.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ':')
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

std::string join(const std::vector<std::string>& parts) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? ":" : "") + parts[i];
    return s;
}

// A full record of this build with field 0 replaced by `writer`, cut to `count` fields
// (more fields are appended as "9").
std::string record_of(int writer, size_t count) {
    MemoryStore s;
    fill_every_field(s);
    auto parts = split(build_record(s, kMine));
    parts[0] = std::to_string(writer);
    // Cutting drops the last fields and growing appends "9". The values that stay are those of
    // this build whatever `writer` says, so a test can vary the version and the length
    // independently.
    parts.resize(count, "9");
    return join(parts);
}

// A record carries values without keys, so a field is known by its position alone, and one key
// added in the middle would shift all that follow. The spots pin the ends of long runs: Item-5 at
// 84 and Item153 at 242 are 158 apart, as their numbers are, so nothing is missing or doubled
// between them.
TEST(CloudRecord, TheTableHasItsFieldsInTheirPlaces) {
    const auto& f = fields();
    ASSERT_EQ(f.size(), kFieldCount);
    struct Spot {
        size_t i;
        const char* key;
    };
    for (Spot s : {Spot{1, "Point"}, {22, "needPoint"}, {27, "iEnemyLevel"}, {51, "goal_ShowAd_count"},
                   {54, "coupon_switch"}, {63, "inhouse_download_copperleaf_flag"}, {74, "sysString_btn_down_rev_test_3"},
                   {84, "Item-5"}, {242, "Item153"}, {243, "protect"}, {251, "Item161"}, {261, "no_ads"},
                   {281, "Item162"}, {286, "InvItem-5"}, {458, "InvItem-5Reward"}, {629, "InvItem166Reward"},
                   {630, "PlanetState"}, {634, "iHitCount_Fire"}})
        EXPECT_EQ(f[s.i].key, s.key) << s.i;
}

// An unreadable version falls to opposite ends. As a writer it becomes 0, older than the other
// versions used here; as a reader it becomes 999999, newer than them all.
TEST(CloudRecord, NumberForms) {
    EXPECT_EQ(float_text(1.f), "1");
    EXPECT_EQ(float_text(2.15f), "2.15");
    EXPECT_EQ(float_text(0.1f), "0.1");
    EXPECT_EQ(float_text(123456789.f), "1.234568E+08");
    EXPECT_EQ(float_text(-0.5f), "-0.5");
    EXPECT_EQ(version_code_for_writing("3.05.01"), 30501);
    EXPECT_EQ(version_code_for_writing("v3.x"), 0);
    EXPECT_EQ(version_code_for_reading("v3.x"), 999999);
}

// Keys that are missing from the store are written with the default of their field, which is often
// not zero. Field 0 comes from the version passed in, not from the store.
TEST(CloudRecord, AFreshInstallWritesTheDefaults) {
    MemoryStore empty;
    auto parts = split(build_record(empty, kMine));
    ASSERT_EQ(parts.size(), kFieldCount);
    EXPECT_EQ(parts[0], "47000");
    EXPECT_EQ(parts[1], "0");      // Point
    EXPECT_EQ(parts[27], "1");     // iEnemyLevel
    EXPECT_EQ(parts[51], "50");    // goal_ShowAd_count
    EXPECT_EQ(parts[54], "0000000");
    EXPECT_EQ(parts[59], "2");     // Ticket_Count
    EXPECT_EQ(parts[63], "false");
    EXPECT_EQ(parts[252], "3");    // Roulette_Ticket
    EXPECT_EQ(parts[266], "100");  // TicketCount_ToI
    EXPECT_EQ(parts[270], "-1");   // Complete_Pack7
    EXPECT_EQ(parts[631], "1");
    EXPECT_EQ(parts[633], "1");
}

TEST(CloudRecord, AFullRecordRestoresEveryKey) {
    MemoryStore from, to;
    fill_every_field(from);
    LoadResult r = load_record(to, build_record(from, kMine), kMine, false);
    ASSERT_TRUE(r.ok) << r.error;
    // Field 0 has no key of its own, so 634 of the 635 fields are written.
    EXPECT_EQ(r.written, kFieldCount - 1);
    for (size_t i = 1; i < kFieldCount; ++i) {
        const std::string& k = fields()[i].key;
        auto a = from.find(k), b = to.find(k);
        ASSERT_TRUE(b) << k;
        EXPECT_TRUE(same_value(*a, *b)) << k;
    }
    // The load itself sets this mark. It does not come from the record, where a whole-number field
    // would hold at least 1001, and it is not part of the count in `written`.
    EXPECT_EQ(to.get_int("Security_Data"), 1);
    EXPECT_FALSE(r.update_flag);
}

// The older of the two versions limits what is loaded, whichever side it is on, and the record's
// length limits it again. With 70 fields the last possible number is 69; with 700 fields and a
// 42400 reader the load still stops at 261.
TEST(CloudRecord, EachVersionLoadsWhatBothVersionsKnow) {
    struct Case {
        const char* what;
        int writer, reader;
        size_t count;
        size_t last_loaded;      // highest field number written back
        bool has_52, has_75, update_flag;
    };
    // What is loaded is not a plain prefix. The version 0 record reaches field 69 but leaves out
    // iSaw_level, and the 24000 record stops at 58 although 59 and 60 are present. Those two
    // writers also raise update_flag, while 30501 does not.
    const Case cases[] = {
        {"an old record (30501) read by this build", 30501, kMine, 70, 69, true, false, false},
        {"an old record with all of 65-74", 30501, kMine, 75, 74, true, false, false},
        {"a newer record read by a 42400 build", 50000, 42400, 700, 261, true, true, false},
        {"a record of version 0", 0, kMine, 70, 69, false, false, true},
        {"a record from before the coupon rules", 24000, kMine, 61, 58, true, false, true},
        {"this build's own record", kMine, kMine, kFieldCount, 634, true, true, false},
    };
    for (const Case& c : cases) {
        MemoryStore s;
        LoadResult r = load_record(s, record_of(c.writer, c.count), c.reader, false);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
        // Asks for the field list with the version and count the load used. back() is the highest
        // field number, and it needs the list to be non-empty, hence the ASSERT before it.
        auto take = fields_to_load(r.v, c.count);
        ASSERT_FALSE(take.empty()) << c.what;
        EXPECT_EQ(take.back(), c.last_loaded) << c.what;
        EXPECT_EQ(s.has("iSaw_level"), c.has_52) << c.what;
        EXPECT_EQ(s.has("buy_once_IAP_full_package2"), c.has_75) << c.what;
        EXPECT_EQ(r.update_flag, c.update_flag) << c.what;
        EXPECT_FALSE(s.has("Scratch_Ad_Delay0") && c.reader == 42400) << c.what;
    }
}

// The last argument is the update mark. With it the load still succeeds, but coupon_switch ends as
// the default "0000000"; without it the record's own value arrives, "t54" for field 54.
TEST(CloudRecord, TheUpdateMarkKeepsTheCouponSwitchesOfTheRecordOut) {
    MemoryStore s;
    ASSERT_TRUE(load_record(s, record_of(kMine, kFieldCount), kMine, true).ok);
    EXPECT_EQ(s.get_string("coupon_switch"), "0000000");
    MemoryStore t;
    ASSERT_TRUE(load_record(t, record_of(kMine, kFieldCount), kMine, false).ok);
    EXPECT_EQ(t.get_string("coupon_switch"), "t54");
}

TEST(CloudRecord, ABadRecordChangesNothing) {
    auto with_field = [](size_t i, std::string v) {
        auto parts = split(record_of(kMine, kFieldCount));
        parts[i] = std::move(v);
        return join(parts);
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // The cases spoil the length, the number forms and the size limit in turn. 2147483648 is one
    // more than a 32-bit int can hold, and "1,5" checks that a decimal comma is not taken as the
    // end of the number.
    const Case cases[] = {
        {"634 fields", record_of(kMine, 634)},
        {"636 fields", record_of(kMine, 636)},
        {"an older record cut short of what its version promises", record_of(44600, 280)},
        {"a newer record cut short", record_of(50000, 600)},
        {"a bad whole number", with_field(3, "12x")},
        {"a whole number past 32 bits", with_field(2, "2147483648")},
        {"a bad float", with_field(27, "1,5")},
        {"a float that is not finite", with_field(28, "nan")},
        {"bad points", with_field(1, "lots")},
        {"a bad day mark", with_field(80, "yesterday")},
        {"a 1 MiB field", with_field(58, std::string(1u << 20, 'a'))},
        {"a long field", with_field(58, std::string(kMaxFieldBytes + 1, 'a'))},
        {"nothing at all", ""},
    };
    for (const Case& c : cases) {
        MemoryStore s;
        // Both keys are also fields of the record, with other values there. A load that wrote as
        // it read would have replaced them before meeting, say, the bad field 80, so equal entries
        // show that the whole record is checked first.
        s.set_string("Point", "5");
        s.set_int("iDiaPoint", 3);
        s.flush();
        const auto before = s.entries();
        LoadResult r = load_record(s, c.text, kMine, false);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        const auto after = s.entries();
        ASSERT_EQ(after.size(), before.size()) << c.what;
        for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(same_value(after[i].second, before[i].second)) << c.what;
    }
    // The same bad number past what the version loads is not looked at.
    MemoryStore s;
    auto parts = split(record_of(42400, 270));
    // A record from 42400 loads up to field 261, so field 265 is present but outside the range.
    // Checking it anyway would refuse records over values that are never stored.
    parts[265] = "junk";
    EXPECT_TRUE(load_record(s, join(parts), kMine, false).ok);
}

}  // namespace
}  // namespace tr
