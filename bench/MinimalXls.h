// The limit the grid's workbook import is measured against: the least a
// reader does, the numbers of a workbook's NUMBER, RK and MULRK records as
// texts (under a date format as yyyy-mm-dd) and the shared strings its
// LABELSST records name, each handed on with its row and column. The
// benchmarks run it into a grid in their own process, and as a program of
// its own (MinimalXls) that writes the cells as CSV, beside gridconv as a
// whole process.
#pragma once

#include "platform/classes/Streams.h"
#include "xlsAdapter/qorUOle2Impl.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace minimal {

// Days from 30 December 1899, the workbook's day 0, as yyyy-mm-dd.
inline std::string DateText(int Serial)
{
    using namespace std::chrono;
    const year_month_day day{sys_days{year{1899} / December / 30} + days{Serial}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

inline double RkValue(std::uint32_t Rk)
{
    double value = 0;
    if (Rk & 2) {
        value = static_cast<double>(static_cast<std::int32_t>(Rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(Rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return Rk & 1 ? value / 100 : value;
}

// The strings of a shared string table whose data runs through Parts (the SST
// record's and its CONTINUE records'): a string's characters may go on in the
// next part, which then starts with their width again.
inline std::vector<std::string> ReadSharedStrings(const std::vector<std::span<const std::uint8_t>>& Parts)
{
    std::vector<std::string> out;
    size_t part = 0, at = 8;
    const auto left = [&] { return part < Parts.size() ? Parts[part].size() - at : 0; };
    const auto next = [&] { return ++part < Parts.size() ? (at = 0, true) : false; };
    const auto bytes = [&](size_t n, std::uint8_t* into) {
        for (size_t done = 0; done < n;) {
            if (left() == 0 && !next()) return false;
            const size_t take = std::min(n - done, left());
            if (into) std::memcpy(into + done, Parts[part].data() + at, take);
            at += take;
            done += take;
        }
        return true;
    };
    std::uint32_t count = 0;
    if (Parts.empty() || Parts[0].size() < 8) return out;
    std::memcpy(&count, Parts[0].data() + 4, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t head[3];
        if (!bytes(3, head)) break;
        size_t chars = head[0] | head[1] << 8;
        std::uint8_t flags = head[2];
        std::uint8_t extra[6] = {};
        const size_t extraLength = (flags & 8 ? 2 : 0) + (flags & 4 ? 4 : 0);
        if (!bytes(extraLength, extra)) break;
        std::uint16_t runs = 0;
        std::uint32_t ext = 0;
        if (flags & 8) std::memcpy(&runs, extra, 2);
        if (flags & 4) std::memcpy(&ext, extra + (flags & 8 ? 2 : 0), 4);
        std::string text;
        text.reserve(chars);
        while (chars > 0) {
            if (left() == 0) {
                if (!next()) return out;
                flags = Parts[part][at++];
            }
            const size_t width = flags & 1 ? 2 : 1;
            const size_t take = std::min(chars, left() / width);
            const std::uint8_t* p = Parts[part].data() + at;
            for (size_t k = 0; k < take; ++k) text += static_cast<char>(p[k * width]);
            at += take * width;
            chars -= take;
        }
        if (!bytes(runs * 4u + ext, nullptr)) break;
        out.push_back(std::move(text));
    }
    return out;
}

inline bool IsDateFormat(std::string_view Format)
{
    return Format.find_first_of("yYdD") != std::string_view::npos;
}

// The bytes of the file's workbook stream.
inline std::vector<std::uint8_t> WorkbookStream(const std::string& FileName)
{
    TMemoryStream file;
    file.LoadFromFile(FileName);
    TOle2File container(file);
    container.SelectStream(u"Workbook");
    std::vector<std::uint8_t> book(static_cast<size_t>(container.Length()));
    container.ReadMem(book.data(), container.Length());
    return book;
}

// Hands each cell of the workbook stream Book to Put(row, column, text), in the order of its records.
template <typename PutCell>
void ReadCells(const std::vector<std::uint8_t>& Book, PutCell&& Put)
{
    const auto word = [&](size_t at) { return static_cast<std::uint16_t>(Book[at] | Book[at + 1] << 8); };
    const auto dword = [&](size_t at) {
        std::uint32_t v;
        std::memcpy(&v, Book.data() + at, 4);
        return v;
    };
    std::vector<std::uint16_t> dateFormats;
    std::vector<bool> dateXF;
    std::vector<std::span<const std::uint8_t>> sharedParts;
    std::vector<std::string> shared;
    char text[32];
    const auto put = [&](int Row, int Col, std::uint16_t XF, double Value) {
        if (XF < dateXF.size() && dateXF[XF]) {
            Put(Row, Col, DateText(static_cast<int>(Value)));
            return;
        }
        const auto end = std::to_chars(text, text + sizeof text, Value).ptr;
        Put(Row, Col, std::string(text, end));
    };
    std::uint16_t previous = 0;
    for (size_t at = 0; at + 4 <= Book.size();) {
        const std::uint16_t id = word(at), length = word(at + 2);
        const size_t data = at + 4;
        at = data + length;
        if (at > Book.size()) break;
        const std::span<const std::uint8_t> body(Book.data() + data, length);
        if (id == 0x00FC || (id == 0x003C && (previous == 0x00FC || previous == 0x003C) && !sharedParts.empty())) {
            sharedParts.push_back(body);
            previous = id;
            continue;
        }
        if (!sharedParts.empty() && shared.empty()) shared = ReadSharedStrings(sharedParts);
        previous = id;
        if (id == 0x041E && length >= 5) {
            const size_t chars = word(data + 2);
            const bool wide = Book[data + 4] & 1;
            std::string format;
            for (size_t k = 0; k < chars && 5 + (k + 1) * (wide ? 2 : 1) <= length; ++k)
                format += static_cast<char>(Book[data + 5 + k * (wide ? 2 : 1)]);
            if (IsDateFormat(format)) dateFormats.push_back(word(data));
        } else if (id == 0x00E0 && length >= 4) {
            const std::uint16_t format = word(data + 2);
            dateXF.push_back((format >= 14 && format <= 22) ||
                             std::find(dateFormats.begin(), dateFormats.end(), format) != dateFormats.end());
        } else if (id == 0x0203 && length >= 14) {
            double value;
            std::memcpy(&value, Book.data() + data + 6, sizeof value);
            put(word(data), word(data + 2), word(data + 4), value);
        } else if (id == 0x027E && length >= 10) {
            put(word(data), word(data + 2), word(data + 4), RkValue(dword(data + 6)));
        } else if (id == 0x00BD && length >= 6) {
            const int row = word(data), first = word(data + 2);
            for (size_t i = 0; 4 + (i + 1) * 6 + 2 <= length; ++i)
                put(row, first + static_cast<int>(i), word(data + 4 + i * 6), RkValue(dword(data + 4 + i * 6 + 2)));
        } else if (id == 0x00FD && length >= 10) {
            const std::uint32_t index = dword(data + 6);
            if (index < shared.size()) Put(word(data), word(data + 2), shared[index]);
        }
    }
}

} // namespace minimal
