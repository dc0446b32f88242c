// SPDX-License-Identifier: MIT
#include "highscore/HighscoreTable.h"
#include "TemporaryDirectory.h"
#include "highscore/HighscoreFile.h"

#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<int, std::string>>;

// Copies the entries in the order the table gives them, without sorting, so comparing the result
// with a Rows list checks the ranking and the order of ties as well as the contents.
Rows rowsOf(const HighscoreTable& table) {
    Rows rows;
    for (const HighscoreEntry& entry : table.getEntries()) {
        rows.emplace_back(entry.getScore(), entry.getName());
    }
    return rows;
}

void readText(HighscoreTable& table, const std::string& text) {
    std::istringstream in(text);
    table.read(in);
}

// Listed from the highest score down, because rowsOf is compared with it position by position.
// DEFAULT_FILE spells out the same ten rows as text, so the two have to change together.
const Rows DEFAULT_ROWS = {
    {25000, "Your mom"}, {20000, "Tolvane"},    {16250, "Quarnix4"}, {12500, "Pilvo"},
    {10000, "Zef"},      {7500, "Average Joe"}, {5000, "mr L337"},   {2500, "Novice"},
    {1250, "Newbie"},    {250, "Noob"},
};

// Another test cuts this text at "250=Noob". If that last line changes, the search string there
// must follow, or find returns npos and substr keeps the whole text.
const char* const DEFAULT_FILE = "25000=Your mom\n20000=Tolvane\n16250=Quarnix4\n12500=Pilvo\n"
                                 "10000=Zef\n7500=Average Joe\n5000=mr L337\n2500=Novice\n"
                                 "1250=Newbie\n250=Noob\n";

} // namespace

TEST(HighscoreTable, DefaultsReadTopDownAndWriteAsTheDocumentedFile) {
    HighscoreTable table;
    table.addDefaults();
    EXPECT_EQ(rowsOf(table), DEFAULT_ROWS);
    EXPECT_EQ(table.toText(), DEFAULT_FILE);
    EXPECT_EQ(HighscoreTable::formatScore(table.getEntries().front().getScore()), "25.000");
}

TEST(HighscoreTable, NewcomerLandsBelowEqualScoresAndAboveLowerOnes) {
    HighscoreTable table;
    table.addDefaults();
    HighscoreEntry* tie = table.add(HighscoreEntry(20000, "NEW"));
    // A copy taken before the later adds: the ten defaults plus NEW. The entry pushed to eleventh
    // place stays in the table.
    const Rows rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[1], std::make_pair(20000, std::string("Tolvane")));
    EXPECT_EQ(rows[2], std::make_pair(20000, std::string("NEW")));
    EXPECT_EQ(rows[3], std::make_pair(16250, std::string("Quarnix4")));
    // The pointer handed out stays on the entry through later re-sorts.
    table.add(HighscoreEntry(30000, "TOP"));
    table.add(HighscoreEntry(20000, "LATER"));
    // With TOP and LATER added the order is 30000, 25000, then 20000 three times: Tolvane, NEW,
    // LATER. NEW has moved from index 2 to 3, and the rename through the pointer has to show up
    // there.
    EXPECT_EQ(tie->getName(), "NEW");
    tie->setName("RENAMED");
    EXPECT_EQ(rowsOf(table)[3], std::make_pair(20000, std::string("RENAMED")));
    EXPECT_EQ(rowsOf(table)[4], std::make_pair(20000, std::string("LATER")));
}

TEST(HighscoreTable, UnsortedFileLoadsInDescendingOrderKeepingFileOrderForTies) {
    HighscoreTable table;
    readText(table, "10=a\n30=b\n20=c\n30=d\n10=e\n");
    EXPECT_EQ(rowsOf(table), (Rows{{30, "b"}, {30, "d"}, {20, "c"}, {10, "a"}, {10, "e"}}));
}

TEST(HighscoreTable, ParsesLines) {
    struct Case {
        std::string line;
        int score;
        std::string name;
    };
    // The score is the leading decimal number, after optional white space and a sign, and whatever
    // stands between it and the first equals sign is ignored: "0x10" stops at the x and gives 0.
    // The name is everything after that sign, including a carriage return. A line without an
    // equals sign is its own name, and numbers outside int are clamped to INT_MAX or INT_MIN.
    const std::vector<Case> cases = {
        {"300=A=B", 300, "A=B"},
        {"300=", 300, ""},
        {" 42xyz=ACE", 42, "ACE"},
        {"\t\v 8=tab", 8, "tab"},
        {"5 =x", 5, "x"},
        {"-5=neg", -5, "neg"},
        {"+7=plus", 7, "plus"},
        {"0x10=hex", 0, "hex"},
        {"007=bond", 7, "bond"},
        {"300", 300, "300"},
        {"12=name\r", 12, "name\r"},
        {"99=\xff\x01~{}", 99, "\xff\x01~{}"},
        {"2147483647=max", INT_MAX, "max"},
        {"-2147483648=min", INT_MIN, "min"},
        {"2147483648=over", INT_MAX, "over"},
        {"99999999999999999999999=big", INT_MAX, "big"},
        {"-2147483649=under", INT_MIN, "under"},
        {"-99999999999999999999999=small", INT_MIN, "small"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<HighscoreEntry> entry = HighscoreTable::parseLine(c.line);
        // Has to be an ASSERT: the lines below dereference the optional.
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->getScore(), c.score);
        EXPECT_EQ(entry->getName(), c.name);
    }
}

TEST(HighscoreTable, SkipsLinesWithoutANumberBeforeTheEqualsSign) {
    // A sign counts only when a digit follows it directly, so "+ 5=x" is refused while "+7=plus"
    // in the test above is read.
    for (const std::string line :
         {"", " ", "=NAME", "abc=5", "-=x", "+ 5=x", "- 5=x", "\r", "x5"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(HighscoreTable::parseLine(line).has_value());
    }
    HighscoreTable table;
    // Skipped lines don't end the read: 50=b comes after all of them and still has to arrive.
    readText(table, "\n100=a\njunk\n\n=nameless\n50=b\n");
    EXPECT_EQ(rowsOf(table), (Rows{{100, "a"}, {50, "b"}}));
}

TEST(HighscoreTable, WritesBackTheLinesItReadUnchanged) {
    // The lines are already in descending order and fewer than ten; otherwise sorting or the limit
    // on written entries would change the text.
    const std::string file = "300=A=B\n200=\n150=name\r\n100=\xc3\xa9t\xc3\xa9 #1\n-4=minus\n";
    HighscoreTable table;
    readText(table, file);
    EXPECT_EQ(table.toText(), file);
}

TEST(HighscoreTable, LastLineWithoutLineFeedIsAnEntry) {
    HighscoreTable table;
    readText(table, "300=first\n200=last");
    EXPECT_EQ(rowsOf(table), (Rows{{300, "first"}, {200, "last"}}));
    EXPECT_EQ(table.toText(), "300=first\n200=last\n");
}

TEST(HighscoreTable, TwelveLinesLoadButOnlyTenAreWritten) {
    std::string file;
    for (int i = 12; i >= 1; --i) {
        file += std::to_string(i * 100) + "=P" + std::to_string(i) + "\n";
    }
    HighscoreTable table;
    readText(table, file);
    EXPECT_EQ(table.getSize(), 12u);
    // The lowest of the twelve decides, though it is not shown or saved.
    EXPECT_TRUE(table.qualifies(101));
    EXPECT_FALSE(table.qualifies(100));
    const std::string written = table.toText();
    // The search needs the name as well as the score, since "200=" alone would already match
    // inside "1200=P12". Cutting before P2 leaves P12 down to P3, which are ten lines.
    EXPECT_EQ(written, file.substr(0, file.find("200=P2")));
}

TEST(HighscoreTable, QualifiesOnlyAboveTheLastEntry) {
    struct Case {
        int score;
        bool qualifies;
    };
    HighscoreTable defaults;
    defaults.addDefaults();
    // The lowest default is 250 and a tie with it isn't enough, so 251 is the first score that
    // qualifies.
    for (const Case& c : {Case{251, true}, Case{250, false}, Case{0, false}, Case{-1, false},
                          Case{INT_MAX, true}, Case{INT_MIN, false}}) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(defaults.qualifies(c.score), c.qualifies);
    }
    HighscoreTable empty;
    // With no entry to beat, a score still has to be above zero.
    for (const Case& c : {Case{1, true}, Case{INT_MAX, true}, Case{0, false}, Case{-7, false}}) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(empty.qualifies(c.score), c.qualifies);
    }
}

TEST(HighscoreTable, QualifyingScoreBecomesTenthAndPushesTheLastOut) {
    HighscoreTable table;
    table.addDefaults();
    table.add(HighscoreEntry(251, "NEW"));
    const std::string text = table.toText();
    // "250=" also occurs inside "16250=" and "1250=", so the name is part of the search. The nine
    // lines before it stay, and 251 takes the tenth place.
    const std::string expected =
        std::string(DEFAULT_FILE).substr(0, std::string(DEFAULT_FILE).find("250=Noob")) +
        "251=NEW\n";
    EXPECT_EQ(text, expected);
}

TEST(HighscoreTable, FormatsScoresInGroupsOfThree) {
    // The sign isn't a digit of a group, and no dot precedes the first group, as 100000 shows.
    // INT_MIN is here because its positive counterpart doesn't fit in an int.
    const std::vector<std::pair<int, std::string>> cases = {
        {7, "7"},
        {250, "250"},
        {999, "999"},
        {1000, "1.000"},
        {1250, "1.250"},
        {16250, "16.250"},
        {25000, "25.000"},
        {100000, "100.000"},
        {1000000, "1.000.000"},
        {INT_MAX, "2.147.483.647"},
        {0, "0"},
        {-5, "-5"},
        {-1250, "-1.250"},
        {INT_MIN, "-2.147.483.648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HighscoreTable::formatScore(c.first), c.second) << c.first;
    }
}

TEST(HighscoreTable, MissingFileLeavesTableUnchangedAndEmptyFileGivesNoEntry) {
    TemporaryDirectory dir;
    HighscoreTable table;
    EXPECT_EQ(HighscoreFile(dir.file("absent.ksv")).read(table), HighscoreFile::STATE_MISSING);
    EXPECT_TRUE(table.isEmpty());

    writeBytes(dir.file("empty.ksv"), "");
    EXPECT_EQ(HighscoreFile(dir.file("empty.ksv")).read(table), HighscoreFile::STATE_READ);
    EXPECT_TRUE(table.isEmpty());

    // Lines with only white space count as blank, so this reads as an empty table, unlike the junk
    // text below.
    writeBytes(dir.file("blank.ksv"), "\n \n\r\n");
    EXPECT_EQ(HighscoreFile(dir.file("blank.ksv")).read(table), HighscoreFile::STATE_READ);
    EXPECT_TRUE(table.isEmpty());

    // Text without one table line is some other file, not an empty table.
    writeBytes(dir.file("junk.ksv"), "\n\nnothing here\n");
    EXPECT_EQ(HighscoreFile(dir.file("junk.ksv")).read(table), HighscoreFile::STATE_NOT_A_TABLE);
    EXPECT_TRUE(table.isEmpty());
}

TEST(HighscoreTable, ReadsHostileBytesWithoutFailing) {
    // Every byte value, lines of random bytes, and lines of a megabyte.
    std::string everyByte;
    // The counter is an int because a char couldn't reach 256 and the loop wouldn't end.
    for (int i = 0; i < 256; ++i) {
        everyByte += static_cast<char>(i);
    }
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::string noise;
    for (int i = 0; i < 200000; ++i) {
        noise += static_cast<char>(random() & 0xff);
    }
    const std::string megabyte(1 << 20, '7');

    HighscoreTable table;
    readText(table, everyByte + "\n" + noise);
    const Rows rows = rowsOf(table);
    // Starting at 1 keeps the loop valid for no rows or one.
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_GE(rows[i - 1].first, rows[i].first);
    }
    for (const auto& row : rows) {
        ASSERT_EQ(row.second.find('\n'), std::string::npos);
    }

    // A line that the read's bound cuts is no entry, and the text counts as
    // ended there; a whole line's long name is cut to the name's bound.
    const size_t cut = HighscoreTable::MAX_NAME_BYTES;
    HighscoreTable longLines;
    readText(longLines, "7=" + std::string(1000, 'L') + "\n6=" + megabyte + "\n5=x\n");
    EXPECT_EQ(rowsOf(longLines), (Rows{{7, std::string(cut, 'L')}}));
    HighscoreTable longNumber;
    // The bound cuts this line before its equals sign, leaving only digits. parseLine accepts such
    // a line by itself, as it does "300", so the read has to drop it for being cut.
    readText(longNumber, megabyte + "=digits\n5=x\n");
    EXPECT_TRUE(longNumber.isEmpty());
}

TEST(HighscoreTable, LineCutByTheReadBoundIsNotKept) {
    // Lines "N=nN" until past the bound: every entry read must be whole, the
    // one across the bound (a cut "6159=n6" in a file of such lines) left out.
    std::string text;
    int last = 0;
    while (text.size() <= HighscoreTable::MAX_READ_BYTES) {
        ++last;
        text += std::to_string(last) + "=n" + std::to_string(last) + "\n";
    }
    HighscoreTable table;
    readText(table, text);
    ASSERT_FALSE(table.isEmpty());
    // The name repeats the score, so a line cut inside its name shows up as a mismatch.
    for (const auto& row : rowsOf(table)) {
        ASSERT_EQ(row.second, "n" + std::to_string(row.first));
    }
    // Scores rise through the text, so the line across the bound would head the table if it were
    // kept.
    EXPECT_LT(table.getEntries().front().getScore(), last);

    // Around the bound: a filler line, then "99=..." whose tenth byte is the
    // last one inside it.
    const std::string filler = "1=" + std::string(HighscoreTable::MAX_READ_BYTES - 13, 'f') + "\n";
    // The filler takes 2 + (MAX_READ_BYTES - 13) + 1 bytes, which leaves ten, exactly
    // "99=ABCDEFG". One letter more, and the cut line looks just like that valid one; only what
    // follows the bound tells them apart.
    const struct {
        std::string tail;
        std::string best; // the name of the 99, or "" when it is left out
    } cases[] = {
        {"99=ABCDEFG\n22=next\n", "ABCDEFG"}, // its line feed is the byte past the bound
        {"99=ABCDEFG", "ABCDEFG"},            // the file ends at the bound
        {"99=ABCDEFGH\n22=next\n", ""},       // cut one byte short
        {"99=ABCDEFGH", ""},                  // cut, and no line feed anywhere after
    };
    for (const auto& c : cases) {
        HighscoreTable around;
        readText(around, filler + c.tail);
        const Rows rows = rowsOf(around);
        // The filler is kept in each case and 22=next in none, so the count is 2 with the 99 and 1
        // without it.
        ASSERT_EQ(rows.size(), c.best.empty() ? 1u : 2u) << c.tail;
        // The 256 is the name's bound written out, so it has to change along with MAX_NAME_BYTES.
        EXPECT_EQ(rows.front(), c.best.empty() ? std::make_pair(1, std::string(256, 'f'))
                                               : std::make_pair(99, c.best))
            << c.tail;
    }
}

TEST(HighscoreTable, LeadingByteOrderMarkIsSkipped) {
    // A table saved by an editor with a UTF-8 byte-order mark keeps its first
    // (best) entry; a mark anywhere else is part of a line as before.
    const std::string mark = "\xEF\xBB\xBF";
    // The mark is joined at run time because a hex escape takes in all hex digits after it:
    // written in one literal, the 9 of "900" would become part of "\xBF". Only one leading mark is
    // skipped; a second one, or one on a later line, stands before the number and makes that line
    // no entry.
    const struct {
        std::string text;
        Rows rows;
    } cases[] = {
        {mark + "900=ACE\n800=BEE\n", {{900, "ACE"}, {800, "BEE"}}},
        {mark + "900=ACE", {{900, "ACE"}}},
        {"900=ACE\n" + mark + "800=BEE\n", {{900, "ACE"}}},
        {mark + mark + "900=ACE\n800=BEE\n", {{800, "BEE"}}},
        {mark, {}},
    };
    for (const auto& c : cases) {
        HighscoreTable table;
        readText(table, c.text);
        EXPECT_EQ(rowsOf(table), c.rows) << c.text;
    }
}
