// The save export's text: every kind of value comes back exactly (floats bit for bit,
// strings with any bytes), and a text that is cut, altered or re-sealed with a value no
// game can hold is refused with its reason.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/prefs/memory_store.h"
#include "engine/prefs/transfer_text.h"
#include "ledger/save_transfer.h"

namespace tr::ledger {
namespace {

TEST(SaveTransfer, EveryKindComesBackExactly) {
    MemoryStore store;
    // This is the largest 32-bit int, so the summary line further down must also group ten digits
    // with commas.
    store.set_int("iDiaPoint", 2147483647);
    // Nine trillion does not fit in 32 bits, so the value survives only if the text keeps the long
    // kind apart from int.
    store.set_long("Play_Time_ms", 9'000'000'000'000LL);
    store.set_float("iEnemyLevel", 20.0f);
    store.set_float("odd_float", 0.1f + 0.2f);
    // The length is given because a plain C string would stop at the first zero byte. Seventeen
    // counts the 16 written bytes and the literal's own closing zero, so the value holds one zero
    // inside and one at the end.
    store.set_string("Inventory_Box", std::string("3,7,\"x\"\n\xe2\x9c\x93 \0end", 17));
    const std::string text = export_text(store, "4.70.00", "2027-01-04T06:30:00Z");
    std::string why;
    // Blank characters around the text, such as a paste may add, must not count as damage.
    std::optional<SaveRecord> r = read_export_text("\n  " + text + "\r\n", why);
    ASSERT_TRUE(r) << "refused: " << why;
    EXPECT_EQ(r->version, "4.70.00");
    MemoryStore other;
    other.set_int("stale_key", 1);
    ASSERT_TRUE(apply_record(other, *r, why));
    EXPECT_FALSE(other.has("stale_key")) << "keys the record does not hold go";
    auto a = store.entries(), b = other.entries();
    ASSERT_EQ(a.size(), b.size());
    // Pairing by index works because both stores are expected to list their entries in the same
    // order.
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].first, b[i].first);
        EXPECT_TRUE(same_value(a[i].second, b[i].second)) << a[i].first;
    }
    // The summary takes its Sam count from iDiaPoint and its tree level from iEnemyLevel, the two
    // values stored above.
    const SaveSummary s = summarize(*r);
    EXPECT_EQ(s.sam, 2147483647);
    EXPECT_EQ(s.tree_level, 20.0f);
    EXPECT_EQ(summary_line(s).find("2,147,483,647 Sam") != std::string::npos, true) << summary_line(s);
    EXPECT_EQ(export_file_name("2027-01-04T06:30:00Z"), "timberline-rush-2027-01-04-063000.trsave");
}

TEST(SaveTransfer, BadTextsAreRefusedWithTheirReason) {
    MemoryStore store;
    store.set_int("iWeaponLevel", 61);
    const std::string good = export_text(store, "4.70.00", "2027-01-04T06:30:00Z");
    // Builds a correct prefix, body and digest around any JSON, so a refusal can come only from
    // the content. The digest covers the base64 text, not the JSON.
    auto seal = [](std::string json) {
        const std::string body = to_base64(json);
        return "TRSAVE1." + body + "." + digest_hex(body);
    };
    // Each reason is a fragment looked for in the message. 3000000000 is past the int limit of
    // 2147483647, and 1e300 is finite as a double but far beyond a float's range.
    struct Case {
        std::string text, reason;
    } cases[] = {
        {good.substr(0, good.size() / 2), "cut"},
        {good.substr(0, good.size() - 3), "damaged or cut"},
        {"TRSAVE9" + good.substr(7), "another format"},
        {"hello", "not a Timberline Rush save export"},
        {seal("[1,2]"), "not written by Timberline Rush"},
        {seal(R"({"game":"timberline-rush","format":1,"keys":{}})"), "holds no saved keys"},
        {seal(R"({"game":"timberline-rush","format":1,"keys":{"iWeaponLevel":{"int":99999}}})"), "iWeaponLevel"},
        {seal(R"({"game":"timberline-rush","format":1,"keys":{"a":{"int":3000000000}}})"), "32 bits"},
        {seal(R"({"game":"timberline-rush","format":1,"keys":{"a":{"blob":1}}})"), "unknown kind"},
        {seal(R"({"game":"timberline-rush","format":1,"keys":{"a":{"float":1e300}}})"), "finite float"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier reason from satisfying a later check.
        std::string why;
        EXPECT_FALSE(read_export_text(c.text, why)) << c.reason;
        EXPECT_NE(why.find(c.reason), std::string::npos) << "got: " << why;
    }
}

}  // namespace
}  // namespace tr::ledger
