#pragma once
// The cloud string: the whole progress as one text of 635 ':'-separated fields, built
// from the preference store (not the live game), and read back into it. Field 0 is the
// writer's version code; a reader takes only the fields that both its own version and
// the writer's know (new fields were always added at the end), so a record of any age
// can be read.
//
// A record is checked whole before anything is written back: its field count for its
// version, every number it would write, and the length of every field. A record that
// fails changes nothing in the store.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

class PrefStore;

namespace cloud {

enum class Form : uint8_t { Int, Float, Text };

struct Field {
    std::string key;
    Form form;
    std::string def;  // the default as text ("0", "1", "" ...)
};

inline constexpr size_t kFieldCount = 635;            // with the version code
inline constexpr size_t kMaxFieldBytes = 512;         // no stored value comes near it
inline constexpr size_t kMaxRecordBytes = 256u << 10; // a whole record; real ones are ~4 KiB
inline constexpr size_t kMaxFieldsFromNewer = 4096;   // a newer writer may add fields at the end

// Every field, index = field number (entry 0 is the version code).
const std::vector<Field>& fields();

// "3.05.01" -> 30501; a version text that does not parse gives 0 when writing and
// 999999 when reading.
int version_code_for_writing(std::string_view version_text);
int version_code_for_reading(std::string_view version_text);
// The float text: up to 7 significant digits, '.' as the point, "1.234568E+08" for large.
std::string float_text(float v);

// SaveDataForCloud: the record of the store's values (defaults for missing keys).
std::string build_record(PrefStore& store, int version_code);

struct LoadResult {
    bool ok = false;
    int vcode_prev = 0;            // the writer's version code (0 when it did not parse)
    int v = 0;                     // the smaller of the writer's and the reader's code
    bool update_flag = false;      // the reader's update mark after the load
    size_t written = 0;            // keys written back
    std::string error;             // why a record was refused
};

// LoadDataFromCloud: checks the record whole, then writes back the fields both
// versions know, sets "Security_Data" and flushes the store. `update_flag` is the
// lobby's update mark on entry (the coupon switches are then not taken).
LoadResult load_record(PrefStore& store, std::string_view text, int my_code, bool update_flag);

// The field numbers a record of `count` fields at version v would write back, in order.
std::vector<size_t> fields_to_load(int v, size_t count);
// The fewest fields a record needs for what version v loads.
size_t required_count(int v);

}  // namespace cloud
}  // namespace tr
