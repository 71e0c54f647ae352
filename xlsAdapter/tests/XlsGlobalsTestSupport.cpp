// Helpers of the section, string table and workbook tests.
#include "xlsAdapter/tests/XlsGlobalsTestSupport.h"

#include "platform/classes/Streams.h"
#include "xlsAdapter/qorUExcelRecords.h"
#include "xlsAdapter/tests/XlsTestSupport.h"
#include "TestPaths.h"

namespace xlstest {

// Turns hand-built records into a Workbook stream inside a real compound file and takes written
// streams apart again. An existing fixture serves as the source container, and PrepareForWrite
// directs the new Workbook stream into a second, in-memory file. LoadWorkbook goes from bytes to a
// workbook; SaveWorkbook goes back through WrittenBytes. FinishWrite has to run before the result
// is opened for reading.
std::string Fixture(const std::string& name)
{
    return std::string(VISTRA_TEST_DATA "/") + name;
}

ByteArray WrittenBytes(const std::function<void(TOle2File&)>& Write)
{
    TMemoryStream source;
    source.LoadFromFile(Fixture("libreoffice.xls"));
    source.SetPosition(0);
    TMemoryStream file;
    std::int64_t written = 0;
    {
        TOle2File container(source);
        container.PrepareForWrite(file, u"Workbook");
        Write(container);
        // Taken before FinishWrite, while the position still counts just the bytes that Write
        // produced.
        written = container.Position();
        container.FinishWrite();
    }
    file.SetPosition(0);
    TOle2File container(file);
    container.SelectStream(u"Workbook");
    // The container pads short streams; only what was written counts.
    ByteArray bytes(static_cast<std::size_t>(written));
    container.ReadMem(bytes.data(), written);
    return bytes;
}

} // namespace xlstest

namespace xlstest {

// Stores the low byte first, so 0x0600 becomes the bytes 00 06.
ByteArray Words(std::initializer_list<std::uint16_t> words)
{
    ByteArray data;
    for (std::uint16_t w : words) {
        data.push_back(static_cast<std::uint8_t>(w));
        data.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return data;
}

ByteArray Bof(std::uint16_t type)
{
    return Rec(0x0809, Words({0x0600, type, 0x0DBB, 0x07CC, 0, 0, 6, 0x0406}));
}

ByteArray Eof()
{
    return Rec(0x000A, {});
}

// The length goes into one byte and characters are stored as single bytes, so a name may have at
// most 255 of them. "Sheet1" gives 6 + 2 + 6 = 14 bytes of data.
ByteArray BoundSheet(const std::string& name, std::uint16_t options)
{
    ByteArray data = Words({0, 0, options});
    data.push_back(static_cast<std::uint8_t>(name.size()));
    data.push_back(0);
    data.insert(data.end(), name.begin(), name.end());
    return Rec(0x0085, data);
}

ByteArray Window1()
{
    return Rec(0x003D, Words({0x168, 0x1E0, 0x3000, 0x2000, 0x38, 0, 0, 1, 0x258}));
}

ByteArray SheetSection(bool selected)
{
    return Concat({Bof(0x0010), Rec(0x023E, Words({std::uint16_t(selected ? 0x06B6 : 0x00B6), 0, 0, 64, 0, 0, 0, 0, 0})),
                   Eof()});
}

void LoadWorkbook(const ByteArray& Stream, TWorkbook& Workbook)
{
    TMemoryStream source;
    source.LoadFromFile(Fixture("libreoffice.xls"));
    source.SetPosition(0);
    TMemoryStream file;
    {
        TOle2File container(source);
        container.PrepareForWrite(file, u"Workbook");
        container.Write(Stream);
        container.FinishWrite();
    }
    file.SetPosition(0);
    TOle2File container(file);
    container.SelectStream(u"Workbook");
    Workbook.LoadFromStream(container);
}

ByteArray SaveWorkbook(TWorkbook& Workbook)
{
    return WrittenBytes([&](TOle2File& out) { Workbook.SaveToStream(out, false); });
}

// In and Out must be different files: Out is created while In is still open as the container's
// source.
void RoundTripFile(const std::string& In, const std::string& Out)
{
    TFileStream input(In, fmOpenRead);
    TOle2File container(input);
    container.SelectStream(u"Workbook");
    TWorkbook workbook;
    workbook.LoadFromStream(container);
    TFileStream output(Out, fmCreate);
    container.PrepareForWrite(output, u"Workbook");
    workbook.SaveToStream(container, false);
    container.FinishWrite();
}

std::vector<TRawRecord> RawRecords(const ByteArray& Stream)
{
    std::vector<TRawRecord> records;
    std::size_t pos = 0;
    // A record needs its four header bytes; a shorter rest is ignored.
    while (pos + 4 <= Stream.size()) {
        const std::uint16_t id = GetWord(Stream, static_cast<std::int64_t>(pos));
        const std::uint16_t size = GetWord(Stream, static_cast<std::int64_t>(pos + 2));
        // A zero id, as in zero fill after the last record, ends the walk. A size that reaches
        // past the end does too, so a cut record is dropped without an error.
        if (id == 0 || pos + 4 + size > Stream.size())
            break;
        const auto begin = Stream.begin() + static_cast<std::ptrdiff_t>(pos + 4);
        // Joining makes streams comparable wherever their long records were split. A CONTINUE at
        // the very start has nothing to join and stays a record of its own.
        if (id == 0x003C && !records.empty())
            records.back().Data.insert(records.back().Data.end(), begin, begin + size);
        else
            records.push_back({id, ByteArray(begin, begin + size)});
        pos += 4 + size;
    }
    return records;
}

} // namespace xlstest
