// Developer tool: lists a workbook file's streams and records or its cells,
// rewrites it through the container and record layers, or writes a sample.
#include "XlsDumpCommands.h"
#include "XlsRecordNames.h"

#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/Files.h"
#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsRecordReader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* TypeName(STGTY type)
{
    switch (type) {
    case STGTY_ROOT: return "root";
    case STGTY_STORAGE: return "storage";
    case STGTY_STREAM: return "stream";
    default: return "other";
    }
}

std::string Printable(const std::u16string& name)
{
    std::string text;
    for (char16_t c : name)
        text += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    return text;
}

// What the container layer's "is invalid" leaves unsaid: a file that is no compound file at
// all, or one without the workbook stream, is told as such, with what was found instead.
void CheckWorkbookFile(const char* fileName)
{
    CheckIsFileToOpen(fileName);
    static constexpr unsigned char Signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    unsigned char start[sizeof Signature] = {};
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(fileName, "rb"), &std::fclose);
    if (!file) return; // the stream that opens it next says why
    const size_t read = std::fread(start, 1, sizeof start, file.get());
    if (read == sizeof Signature && std::memcmp(start, Signature, sizeof Signature) == 0) return;
    std::string found;
    for (size_t i = 0; i < read; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%s%02X", i ? " " : "", start[i]);
        found += hex;
    }
    throw std::runtime_error(std::string(fileName) + " is no workbook: a workbook starts with the compound-file " +
                             "signature D0 CF 11 E0 A1 B1 1A E1 at offset 0, this file with " +
                             (read == 0 ? std::string("no bytes at all") : found));
}

void SelectWorkbookStream(TOle2File& file, const char* fileName)
{
    if (file.FindDir(u"Workbook")) {
        file.SelectStream(u"Workbook");
        return;
    }
    std::string streams;
    for (const auto& entry : file.ListEntries())
        if (entry.Type == STGTY_STREAM) streams += (streams.empty() ? "" : ", ") + Printable(entry.Name);
    throw std::runtime_error(std::string(fileName) + " holds no Workbook stream (its streams: " +
                             (streams.empty() ? std::string("none") : streams) + ")");
}

// Reads every record of the workbook stream, CONTINUE records joined to their owner, handing
// each to Use as it is read: a listing shows the records before a damaged one.
void ForEachRecord(TOle2File& file, const std::function<void(std::unique_ptr<TBaseRecord>)>& Use)
{
    TRecordHeader header;
    if (!ReadRecordHeader(file, header))
        return;
    while (!header.EndOfStream)
        Use(LoadRecord(file, header));
}

std::vector<std::unique_ptr<TBaseRecord>> LoadAllRecords(TOle2File& file)
{
    std::vector<std::unique_ptr<TBaseRecord>> records;
    ForEachRecord(file, [&](std::unique_ptr<TBaseRecord> record) { records.push_back(std::move(record)); });
    return records;
}

void Dump(const char* fileName)
{
    CheckWorkbookFile(fileName);
    TFileStream input(fileName, fmOpenRead | fmShareDenyNone);
    TOle2File file(input);
    for (const auto& entry : file.ListEntries())
        std::printf("%-8s %-32s %lld\n", TypeName(entry.Type), Printable(entry.Name).c_str(),
                    static_cast<long long>(entry.Size));
    SelectWorkbookStream(file, fileName);
    ForEachRecord(file, [](std::unique_ptr<TBaseRecord> record) {
        const std::string_view name = xlsdump::RecordName(record->Id);
        std::printf("record 0x%04x%s%.*s length %d offset %lld\n", record->Id, name.empty() ? "" : " ",
                    static_cast<int>(name.size()), name.data(), record->DataSize(),
                    static_cast<long long>(record->StreamOffset));
        for (const TContinueRecord* link = record->Continue.get(); link; link = link->Continue.get())
            std::printf("  continue length %d offset %lld\n", link->DataSize(),
                        static_cast<long long>(link->StreamOffset));
        std::fflush(stdout);
    });
}

void Rewrite(const char* inName, const char* outName)
{
    CheckWorkbookFile(inName);
    TFileStream input(inName, fmOpenRead | fmShareDenyNone);
    TOle2File file(input);
    SelectWorkbookStream(file, inName);
    const auto records = LoadAllRecords(file);
    // Fewer than 4 bytes after the last record are padding, not a record.
    ByteArray padding(static_cast<std::size_t>(file.Length() - file.Position()));
    file.ReadMem(padding.data(), static_cast<std::int64_t>(padding.size()));
    classes::SaveFileThrough(outName, [&](TStream& output) {
        file.PrepareForWrite(output, u"Workbook");
        // Every record as read, including those the workbook layer would rebuild.
        for (const auto& record : records) {
            record->SaveDataToStream(file, record->Data);
            for (const TContinueRecord* link = record->Continue.get(); link; link = link->Continue.get())
                link->SaveDataToStream(file, link->Data);
        }
        file.Write(padding);
        file.FinishWrite();
    });
}

// The engine's messages name a record by its code ("record 0x0208 at offset 2446"): the record
// type's name follows each code, as in the listing.
std::string WithRecordNames(std::string message)
{
    static constexpr std::string_view Mark = "record 0x";
    for (size_t at = message.find(Mark); at != std::string::npos; at = message.find(Mark, at + 1)) {
        const size_t digits = at + Mark.size();
        if (message.size() < digits + 4 || !std::all_of(message.begin() + digits, message.begin() + digits + 4, ::isxdigit))
            continue;
        const std::string_view name =
            xlsdump::RecordName(static_cast<std::uint16_t>(std::stoul(message.substr(digits, 4), nullptr, 16)));
        if (!name.empty()) message.insert(digits + 4, " " + std::string(name));
    }
    return message;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 3 && std::strcmp(argv[1], "--cells") == 0) {
            CheckWorkbookFile(argv[2]);
            xlsdump::DumpCells(argv[2]);
        } else if (argc == 3 && std::strcmp(argv[1], "--write-sample") == 0) {
            xlsdump::WriteSample(argv[2]);
        } else if (argc == 2 && argv[1][0] != '-') {
            Dump(argv[1]);
        } else if (argc == 4 && std::strcmp(argv[1], "--rewrite") == 0) {
            Rewrite(argv[2], argv[3]);
        } else {
            std::fprintf(stderr, "usage: xlsdump FILE\n       xlsdump --rewrite IN OUT\n"
                                 "       xlsdump --cells FILE\n       xlsdump --write-sample OUT\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "xlsdump: %s\n", WithRecordNames(e.what()).c_str());
        return 1;
    }
    return 0;
}
