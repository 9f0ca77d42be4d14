// libFuzzer target: the tower's table reader and the stage builder must accept any
// bytes without reading out of bounds, and every row either builds or is refused.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tower/cs_csv_reader.h"
#include "tower/toi_stage_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tr::CsvTable table = tr::Cs_CSVReader::Parse(text);
    for (const tr::CsvRow& row : table) {
        if (auto s = tr::build_stage_info(row)) {
            if (s->lstMonsterInfo.size() != size_t(s->inMonsterCount)) __builtin_trap();
            if (s->arr_stRewardImg.size() != size_t(s->inRewardCount)) __builtin_trap();
        }
    }
    return 0;
}
