// The stage table's reader: line ends, the quote rule of the splitting commas, cells
// of the three kinds, short and long lines, and healths beyond 32 bits.
#include <gtest/gtest.h>

#include <string>

#include "tower/cs_csv_reader.h"
#include "tower/toi_stage_data.h"

namespace tr {
namespace {

using Kind = CsvValue::Kind;

// An empty text, a bare header and a header with a line end must all give zero rows. The header
// supplies only the column names and never counts as a row itself.
TEST(CsvReader, HeaderOnlyOrNothingIsAnEmptyTable) {
    EXPECT_TRUE(Cs_CSVReader::Parse("").empty());
    EXPECT_TRUE(Cs_CSVReader::Parse("LV,TIME").empty());
    EXPECT_TRUE(Cs_CSVReader::Parse("LV,TIME\n").empty()) << "a blank second line is skipped";
}

TEST(CsvReader, LineEndsOfEveryKindMixedInOneText) {
    // A mixed pair counts as one line end in either order, so "\r\n" and "\n\r" each split once.
    // Two of the same character are two line ends, which is why "\r\r" and "\n\n" leave an empty
    // line before "f" and before "g".
    const auto lines = Cs_CSVReader::split_lines("a\r\nb\nc\rd\n\re\r\rf\n\ng");
    const std::vector<std::string_view> want = {"a", "b", "c", "d", "e", "", "f", "", "g"};
    EXPECT_EQ(lines, want);
    // After the 3, "\n\r" is one line end and the next "\r" closes an empty line. split_lines
    // keeps that empty line and Parse drops it, so the 4 is the fourth row and not the fifth.
    const CsvTable t = Cs_CSVReader::Parse("LV\r\n1\n2\r3\n\r\r4");
    ASSERT_EQ(t.size(), 4u) << "blank lines are skipped";
    EXPECT_EQ(t[3].find("LV")->i, 4);
}

TEST(CsvReader, CommasInsideQuotesStayAndQuotesAreStrippedOnlyAtTheEnds) {
    struct Case {
        std::string line;
        std::vector<std::string> pieces;
    } cases[] = {
        {R"(1,"a,b",3)", {"1", R"("a,b")", "3"}},
        {R"("x,""y"",z",2)", {R"("x,""y"",z")", "2"}},  // doubled quotes inside stay in the cell
        {R"(a,"b,c)", {"a,\"b", "c"}},                 // an odd quote: the comma before it does not split
        {",,", {"", "", ""}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        // A comma splits only when an even number of quotes follows it. In the odd-quote case the
        // first comma has one quote after it and stays, while the second has none and splits,
        // giving a,"b and c. The pieces are copied to strings so that they compare with the wanted
        // list.
        const auto got = Cs_CSVReader::split_fields(c.line);
        std::vector<std::string> s(got.begin(), got.end());
        EXPECT_EQ(s, c.pieces) << c.line;
    }
    const CsvValue quoted = Cs_CSVReader::parse_cell(R"("x,""y"",z")");
    EXPECT_EQ(quoted.kind, Kind::Text);
    EXPECT_EQ(quoted.text, R"(x,""y"",z)");
    // The outer quotes go first, then each backslash, including the doubled one at the end. The
    // comma behind the first backslash stays as plain text.
    EXPECT_EQ(Cs_CSVReader::parse_cell(R"("a\,b\\")").text, "a,b") << "backslashes go anywhere";
}

// Blanks around a number are ignored, but a blank inside it makes the cell text. Integers stop at
// 32 bits: 2147483647 is still Int and 2147483648 turns into Float. A comma between digits is
// dropped as a thousands mark, so "1,250.5" reads as 1250.5, while a leading one as in ",5" leaves
// text.
TEST(CsvReader, CellsReadAsIntegerFloatOrText) {
    struct Case {
        const char* cell;
        Kind kind;
        double value;
    } cases[] = {
        {"7", Kind::Int, 7},          {" -12 ", Kind::Int, -12},   {"+3", Kind::Int, 3},
        {"2.5", Kind::Float, 2.5},    {"1e3", Kind::Float, 1000},  {"\"1,250.5\"", Kind::Float, 1250.5},
        {"2147483647", Kind::Int, 2147483647.0},
        {"2147483648", Kind::Float, 2147483648.0},
        {"abc", Kind::Text, 0},       {"", Kind::Text, 0},         {"1e", Kind::Text, 0},
        {"-", Kind::Text, 0},         {"1 2", Kind::Text, 0},      {",5", Kind::Text, 0},
    };
    for (const Case& c : cases) {
        const CsvValue v = Cs_CSVReader::parse_cell(c.cell);
        EXPECT_EQ(v.kind, c.kind) << c.cell;
        if (c.kind == Kind::Int) {
            EXPECT_EQ(v.i, int64_t(c.value)) << c.cell;
        } else if (c.kind == Kind::Float) {
            EXPECT_FLOAT_EQ(v.f, float(c.value)) << c.cell;
        }
    }
}

TEST(CsvReader, RowsTakeTheHeaderNamesAndIgnoreExtraOrMissingPieces) {
    const CsvTable t = Cs_CSVReader::Parse(
        "LV,REWARD_TYPE_0,REWARD_COUNT_0\n"
        "1,\"Skill_BBong\",3\n"
        "2,Skill_Auto,4,extra,more\n"
        "3\n"
        ",skipped,1\n");
    // Four lines follow the header and three become rows, because a line whose first cell is empty
    // is skipped even when later cells are filled.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].find("LV")->i, 1);
    EXPECT_EQ(t[0].find("REWARD_TYPE_0")->text, "Skill_BBong");
    EXPECT_EQ(t[0].find("REWARD_COUNT_0")->i, 3);
    EXPECT_EQ(t[1].size(), 3u);
    // A short line leaves its missing columns out of the row instead of storing blanks, so find
    // returns null for them and callers must check before they dereference.
    EXPECT_EQ(t[2].size(), 1u);
    EXPECT_EQ(t[2].find("REWARD_TYPE_0"), nullptr);
    EXPECT_EQ(t[0].find("NOPE"), nullptr);
    // A later column of the same name wins.
    const CsvTable dup = Cs_CSVReader::Parse("A,A\n1,2\n");
    EXPECT_EQ(dup[0].find("A")->i, 2);
}

TEST(CsvReader, AHundredKilobyteLineWithQuotesSplitsInOnePass) {
    std::string header = "LV", line = "1";
    for (int i = 0; i < 10000; ++i) {
        header += ",C" + std::to_string(i);
        line += i % 2 ? ",\"a,b\"" : ",xyz";
    }
    // The 5,000 pieces of 4 characters, the 5,000 of 6 and the leading "1" make 50,001. Counting
    // the quotes ahead anew for each comma would reread most of this line thousands of times.
    ASSERT_GT(line.size(), 50'000u);
    std::string big(100'000, 'q');
    const CsvTable t = Cs_CSVReader::Parse(header + ",BIG\n" + line + ",\"" + big + "\"\n");
    ASSERT_EQ(t.size(), 1u);
    // LV, the 10,000 C columns and BIG make 10,002. C1 has an odd index, so it holds the quoted
    // piece with the comma inside.
    EXPECT_EQ(t[0].size(), 10002u);
    EXPECT_EQ(t[0].find("C1")->text, "a,b");
    EXPECT_EQ(t[0].find("BIG")->text.size(), 100'000u);
}

// Trees beyond 32 bits read through the cell's own digits, not through a float.
TEST(StageRow, HealthsBeyond32BitsKeepTheirDigits) {
    const CsvTable t = Cs_CSVReader::Parse(
        "LV,TIME,MONSTER_COUNT,HP_0,TREE_0,HP_1,TREE_1,HP_2,TREE_2,KEY,REWARD_COUNT,REWARD_TYPE_0,REWARD_COUNT_0,"
        "SUB_REWARD_COUNT,BG,DIFFICULTY\n"
        "12,60,3,3200000000,ToI_Tree1,9223372036854775807,ToI_Tree2,lots,ToI_Tree3,2,1,ToI_Sam,5,0,ToIBG,3\n");
    ASSERT_EQ(t.size(), 1u);
    const auto s = build_stage_info(t[0]);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->lstMonsterInfo.size(), 3u);
    EXPECT_EQ(s->lstMonsterInfo[0].loHealth, 3'200'000'000LL);
    // A float keeps about 7 digits, so the largest 64-bit value would come back rounded if it went
    // through CsvValue's float.
    EXPECT_EQ(s->lstMonsterInfo[1].loHealth, INT64_MAX);
    EXPECT_EQ(s->lstMonsterInfo[2].loHealth, 0) << "a health that does not read is 0";
    EXPECT_EQ(s->lstMonsterInfo[1].stSpriteName, "ToI_Tree2");
    EXPECT_EQ(s->inLv, 12);
    EXPECT_EQ(s->arr_stRewardImg, std::vector<std::string>{"ToI_Sam"});
    EXPECT_EQ(s->arr_inRewardItemCount, std::vector<int>{5});
    EXPECT_EQ(s->stBGSpriteName, "ToIBG");
}

TEST(StageRow, MissingColumnsAndNonIntegersDoNotBuild) {
    const std::string header =
        "LV,TIME,MONSTER_COUNT,HP_0,TREE_0,KEY,REWARD_COUNT,REWARD_TYPE_0,REWARD_COUNT_0,SUB_REWARD_COUNT,BG,DIFFICULTY\n";
    const char* rows[] = {
        "1,60,1,100,t,1,1,ToI_Sam,2,0,bg,1",    // builds
        "1,60.5,1,100,t,1,1,ToI_Sam,2,0,bg,1",  // a real time
        "1,60,2,100,t,1,1,ToI_Sam,2,0,bg,1",    // two trees, one named
        "1,60,1,100,t,1,1,ToI_Sam,x,0,bg,1",    // a text amount
        "1,60,1,100,t,1,-1,ToI_Sam,2,0,bg,1",   // a negative count
        "1,60,1,100,t,1,1,ToI_Sam,2,0,bg",      // no difficulty
    };
    // Each row after the first differs from it in one respect, and all of them still parse as a
    // table row, so the refusal comes from build_stage_info. A text amount refuses the whole
    // stage, unlike a text health, which is taken as 0.
    for (size_t i = 0; i < std::size(rows); ++i) {
        const CsvTable t = Cs_CSVReader::Parse(header + rows[i]);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(build_stage_info(t[0]).has_value(), i == 0) << rows[i];
    }
}

}  // namespace
}  // namespace tr
