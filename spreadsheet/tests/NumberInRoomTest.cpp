/*
 * Checks how a shown number is brought down to a given room: a table of texts, rooms and expected
 * results goes through one loop, with a counting function passed in as the measure of width. The
 * cases cover rounding, carries, signs, currency, percentages, exponents and dates, and the hashes
 * shown where rounding cannot make the text fit.
 */
#include "spreadsheet/NumberInRoom.h"

#include <gtest/gtest.h>

namespace {

// Every character as wide as the next: a room is counted in characters.
int CharacterCount(const std::string& Text)
{
    int count = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "€1,234,567.9"
    // is 14 bytes but 12 characters and just fills its room of 12.
    for (unsigned char c : Text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

struct TRoomCase {
    const char* Name;
    const char* Shown;
    int Room;
    const char* Expected;
};

TEST(NumberInRoom, RoundsToTheDecimalsThatFitOrShowsHashes)
{
    const TRoomCase cases[] = {
        {"fits as it is", "1234567.89", 10, "1234567.89"},
        {"rounds up the last kept decimal", "0.0150795087655774", 10, "0.01507951"},
        {"drops the zeros rounding leaves", "9.750000000000014", 10, "9.75"},
        {"a long total rounds to cents", "730432.050000001", 10, "730432.05"},
        {"rounds the whole part up", "1234567.89", 7, "1234568"},
        {"a carry adds a digit", "999.96", 4, "1000"},
        {"whole part too wide", "1234567.89", 6, "###"},
        {"integer too wide", "12345678", 5, "###"},
        {"hashes cut to a tiny room", "12345678", 2, "##"},
        {"negative keeps its sign", "-2.3456", 4, "-2.3"},
        {"rounded to zero loses its sign", "-0.004", 2, "0"},
        {"percent sign kept", "12.3456%", 5, "12.3%"},
        {"currency and groups kept", "€1,234,567.891", 12, "€1,234,567.9"},
        {"carry regroups", "$999,999.96", 10, "$1,000,000"},
        {"parenthesised negative", "(1,234.56)", 9, "(1,234.6)"},
        {"exponent kept", "1.23456789012346E+18", 8, "1.23E+18"},
        {"a date that fits", "2026-12-14", 10, "2026-12-14"},
        {"a date and time too wide", "2026-12-14 10:30", 12, "###"},
        {"a time too wide", "12:30:45", 5, "###"},
    };
    for (const TRoomCase& c : cases)
        EXPECT_EQ(spreadsheet::NumberInRoom(c.Shown, c.Room, CharacterCount), c.Expected) << c.Name;
}

} // namespace
