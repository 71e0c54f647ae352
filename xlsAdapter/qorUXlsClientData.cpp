// OBJ and TXO client data: loading with what follows them, new objects,
// the text of text boxes.
#include "xlsAdapter/qorUXlsClientData.h"

#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsRecordReader.h"

#include <algorithm>

using namespace xlsAdapter;

namespace {

// Reads, creates, copies and writes the records behind a drawing shape: an OBJ with its chart or
// picture, or a TXO with its text. Loading takes ownership of a first record that has already been
// read, and then pulls in whatever belongs to the object. The reader attaches all CONTINUE records
// to the record before them, although some carry on the surrounding drawing, so both loaders split
// those off into RemainingData. That data is neither copied nor written by these classes. Saving
// and TotalSize go through the same records and have to stay in step.
constexpr std::uint16_t IMDATA = 0x007F;
// Values of ObjectType that LoadFromStream acts on: 5 demands a chart substream next, 8 accepts an
// IMDATA record if one follows.
constexpr std::uint16_t ChartObject = 5, PictureObject = 8;
// The least TXO body that Parse and SetValue accept before they touch the words at offsets 10 and
// 12.
constexpr int TxoSize = 18;
// Characters of one CONTINUE record after its option byte.
constexpr int TextBytesPerRecord = xlr::MaxRecordDataSize - 1;

constexpr std::uint8_t EmptyImg[38] = {0x15, 0x00, 0x12, 0x00, 0x08, 0x00, 0x00, 0x00, 0x11, 0x60, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x02, 0x00,
                                       0xFF, 0xFF, 0x08, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr std::uint8_t EmptyNote[52] = {
    0x15, 0x00, 0x12, 0x00, 0x19, 0x00, 0x00, 0x00, 0x11, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x0D, 0x00, 0x16, 0x00, 0x00, 0x12, 0x23, 0x8C, 0x6C, 0x50, 0x8B, 0x4D, 0xA8, 0xC5,
    0x7B, 0x64, 0xFF, 0xA8, 0xC5, 0xA3, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// IsAutoFilter recognises these objects by the size of 70 and five of the bytes, so a change here
// needs the same change there.
constexpr std::uint8_t EmptyAutoFilter[70] = {
    0x15, 0x00, 0x12, 0x00, 0x14, 0x00, 0x00, 0x00, 0x01, 0x21, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x00,
    0x01, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x10, 0x00, 0x01, 0x00, 0x13, 0x00, 0xEE, 0x1F, 0x00, 0x00, 0x00, 0x00,
    0x04, 0x00, 0x01, 0x03, 0x00, 0x00, 0x02, 0x00, 0x08, 0x00, 0x6C, 0x00, 0x00, 0x00, 0x00, 0x00};

std::uint16_t ObjectType(const TObjRecord& Obj)
{
    // The 0 returned for any other leading subrecord matches neither object type above.
    return Obj.ObjId == 0x15 ? Obj.CmoId : 0;
}

template <typename T>
std::unique_ptr<T> CopyRecord(const T* Record)
{
    // The downcast relies on DoCopyTo returning the same class as its source; a null record gives
    // a null copy.
    return Record ? std::unique_ptr<T>(static_cast<T*>(Record->DoCopyTo().release())) : nullptr;
}

} // namespace

std::unique_ptr<TBaseClientData> CreateClientData(TClientDataType Type)
{
    if (Type == TClientDataType::Txo)
        return std::make_unique<TTXO>();
    return std::make_unique<TMsObj>();
}

// ---------------------------------------------------------------------------

std::unique_ptr<TMsObj> TMsObj::CreateEmpty(std::uint16_t& MaxId, std::span<const std::uint8_t> Bytes)
{
    auto obj = std::make_unique<TMsObj>();
    obj->FObjRecord = std::make_unique<TObjRecord>(xlr::OBJ, ByteArray(Bytes.begin(), Bytes.end()));
    // The id can be set only once the record exists, since SetId writes into its bytes and does
    // nothing without them.
    obj->ArrangeId(MaxId);
    return obj;
}

std::unique_ptr<TMsObj> TMsObj::CreateEmptyImg(std::uint16_t& MaxId) { return CreateEmpty(MaxId, EmptyImg); }
std::unique_ptr<TMsObj> TMsObj::CreateEmptyNote(std::uint16_t& MaxId) { return CreateEmpty(MaxId, EmptyNote); }
std::unique_ptr<TMsObj> TMsObj::CreateEmptyAutoFilter(std::uint16_t& MaxId)
{
    return CreateEmpty(MaxId, EmptyAutoFilter);
}

bool TMsObj::IsAutoFilter() const
{
    // The exact size test also keeps the fixed indexes below within the data.
    if (!FObjRecord || FObjRecord->DataSize() != 70)
        return false;
    const ByteArray& d = FObjRecord->Data;
    return d[0] == 0x15 && d[22] == 0x0C && d[46] == 0x13 && d[56] == 1 && d[57] == 3;
}

std::uint16_t TMsObj::Id() const
{
    // The id is the word at offset 6, so 8 bytes are needed; a missing or shorter record reads as
    // 0, and SetId then changes nothing.
    return FObjRecord && FObjRecord->DataSize() >= 8 ? GetWord(FObjRecord->Data, 6) : 0;
}

void TMsObj::SetId(std::uint16_t Value)
{
    if (FObjRecord && FObjRecord->DataSize() >= 8)
        SetWord(FObjRecord->Data, 6, Value);
}

void TMsObj::ArrangeId(std::uint16_t& MaxId)
{
    // MaxId is raised before use: with 7 coming in, the object gets 8 and the caller's counter
    // stands at 8. The id is new only if MaxId was at least the highest one in use.
    ++MaxId;
    SetId(MaxId);
}

void TMsObj::Clear()
{
    FObjRecord.reset();
    FChart.reset();
    FImData.reset();
    RemainingData.reset();
    // ParseSubrecords only ever sets this flag, so it has to be reset before another load.
    HasPictFmla = false;
}

std::unique_ptr<TBaseClientData> TMsObj::CopyTo() const
{
    // Objects with a picture formula are refused outright. Other copies keep the id of their
    // source until SetId or ArrangeId gives them another.
    if (HasPictFmla)
        ExcelError(msg::CantCopyOleObjects);
    auto copy = std::make_unique<TMsObj>();
    copy->FObjRecord = CopyRecord(FObjRecord.get());
    copy->FImData = CopyRecord(FImData.get());
    if (FChart)
        copy->FChart.reset(static_cast<TVyxChart*>(FChart->DoCopyTo().release()));
    return copy;
}

void TMsObj::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First,
                            TSST& SST)
{
    Clear();
    // First keeps ownership until the type is known, so a wrong record is still freed when the
    // error is raised; the BOF below is handled the same way.
    auto* obj = dynamic_cast<TObjRecord*>(First.get());
    if (!obj)
        ExcelError(msg::UnsupportedDrawing);
    FObjRecord.reset(obj);
    First.release();
    if (ObjectType(*FObjRecord) == ChartObject) {
        // The chart's substream follows from its BOF to its EOF.
        if (RecordHeader.EndOfStream)
            FObjRecord->ReadError(msg::SectionNotClosed);
        std::unique_ptr<TBaseRecord> bof = LoadRecord(DataStream, RecordHeader);
        auto* first = dynamic_cast<TBOFRecord*>(bof.get());
        if (!first)
            bof->ReadError(msg::ErrExcelInvalid);
        bof.release();
        auto chart = TVyxChart::CreateEmbedded();
        chart->LoadFromStream(DataStream, RecordHeader, std::unique_ptr<TBOFRecord>(first), &SST);
        // The chart is stored only after it has loaded completely, so a failed load leaves FChart
        // empty.
        FChart = std::move(chart);
    } else if (ObjectType(*FObjRecord) == PictureObject && !RecordHeader.EndOfStream && RecordHeader.Id == IMDATA) {
        FImData = LoadRecord(DataStream, RecordHeader);
    }
    // This overwrites RemainingData with the continuations of the OBJ record, so it must run
    // before the chart's are considered; those are used only if the OBJ had none.
    ParseSubrecords();
    // The drawing data that came as continuations of the chart's EOF.
    if (FChart && !RemainingData)
        RemainingData = FChart->TakeRemainingData();
}

void TMsObj::ParseSubrecords()
{
    const ByteArray& d = FObjRecord->Data;
    int pos = 0;
    // Each subrecord is a type word, a length word and that many bytes. With a length of 18 at
    // position 0, the next one starts at 22.
    while (pos + 4 <= static_cast<int>(d.size())) {
        const std::uint16_t ft = GetWord(d, pos);
        const std::uint16_t cb = GetWord(d, pos + 2);
        // Tested before the bounds check, so a type 9 subrecord sets the flag even if its length
        // runs past the data.
        if (ft == 9)
            HasPictFmla = true;
        // Type 0 or a length beyond the data ends the walk without an error.
        if (ft == 0 || pos + 4 + cb > static_cast<int>(d.size()))
            break;
        pos += 4 + cb;
    }
    // What the reader took for continuations of the OBJ record is drawing
    // data again.
    RemainingData = std::move(FObjRecord->Continue);
}

void TMsObj::SaveToStream(TOle2File& DataStream)
{
    if (!FObjRecord)
        ExcelError(msg::ErrExcelInvalid);
    // The order is the one LoadFromStream expects: the OBJ record first, then its picture or
    // chart.
    FObjRecord->SaveToStream(DataStream);
    if (FImData)
        FImData->SaveToStream(DataStream);
    if (FChart)
        FChart->SaveToStream(DataStream);
}

std::int64_t TMsObj::TotalSize() const
{
    if (!FObjRecord)
        ExcelError(msg::ErrExcelInvalid);
    return FObjRecord->TotalSize() + (FImData ? FImData->TotalSize() : 0) + (FChart ? FChart->TotalSize() : 0);
}

void TMsObj::ArrangeCopyRowsAndCols(int RowOfs, int ColOfs)
{
    // Only an embedded chart holds references adjusted here; objects without one are left as they
    // are.
    if (FChart)
        FChart->ArrangeCopyRowsAndCols(RowOfs, ColOfs);
}

void TMsObj::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                      const TSheetInfo& SheetInfo)
{
    if (FChart)
        FChart->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void TMsObj::ArrangeCopySheet(const TSheetInfo& SheetInfo)
{
    if (FChart)
        FChart->ArrangeCopySheet(SheetInfo);
}

// ---------------------------------------------------------------------------

std::unique_ptr<TTXO> TTXO::CreateFromData()
{
    auto txo = std::make_unique<TTXO>();
    txo->FTXO = TTXORecord::CreateFromData();
    return txo;
}

void TTXO::Clear()
{
    FTXO.reset();
    RemainingData.reset();
}

std::unique_ptr<TBaseClientData> TTXO::CopyTo() const
{
    auto copy = std::make_unique<TTXO>();
    copy->FTXO = CopyRecord(FTXO.get());
    return copy;
}

std::u16string TTXO::Parse(TBaseRecord** LastUsed) const
{
    *LastUsed = nullptr;
    // LastUsed stays null when no continuation was read, which tells LoadFromStream that the whole
    // chain is drawing data.
    if (!FTXO || !FTXO->Continue)
        return {};
    FTXO->RequireSize(TxoSize);
    const int length = GetWord(FTXO->Data, 10);
    const int runsLength = GetWord(FTXO->Data, 12);
    if (length == 0)
        return {};
    std::u16string text;
    TBaseRecord* record = FTXO->Continue.get();
    // Each CONTINUE record of the text starts with its own option byte.
    while (static_cast<int>(text.size()) < length) {
        if (!record || record->DataSize() < 1)
            FTXO->ReadError(msg::ErrExcelInvalid);
        // Bit 0 chooses two bytes or one per character for this record only, so a text may change
        // width from one record to the next.
        const bool wide = record->Data[0] & 1;
        int pos = 1;
        while (static_cast<int>(text.size()) < length && pos + (wide ? 2 : 1) <= record->DataSize()) {
            text += wide ? static_cast<char16_t>(GetWord(record->Data, pos)) : static_cast<char16_t>(record->Data[pos]);
            pos += wide ? 2 : 1;
        }
        // Moves on only while characters are missing, so record ends on the last one holding text
        // and is never null when the runs are looked up.
        if (static_cast<int>(text.size()) < length)
            record = record->Continue.get();
    }
    // The runs start in the record after the text's last one.
    const TBaseRecord* runs = record->Continue.get();
    int pos = 0;
    if (runsLength > 0) {
        if (!runs)
            FTXO->ReadError(msg::ErrExcelInvalid);
        // The bytes available are added up before the skip, so runs that are cut short are refused
        // here. Only whole runs of 8 bytes count: a length of 20 asks for 16.
        std::int64_t left = 0;
        for (const TBaseRecord* r = runs; r; r = r->Continue.get())
            left += r->DataSize();
        if (left < runsLength / 8 * 8)
            FTXO->ReadError(msg::ErrExcelInvalid);
        ReadMemAcrossContinue(runs, pos, runsLength / 8 * 8, nullptr);
        // The cast drops the const of this method because LoadFromStream must detach what hangs on
        // the last record.
        record = const_cast<TBaseRecord*>(runs);
    }
    *LastUsed = record;
    return text;
}

std::u16string TTXO::Value() const
{
    TBaseRecord* last = nullptr;
    return Parse(&last);
}

void TTXO::SetValue(std::u16string_view Text)
{
    if (!FTXO)
        return;
    FTXO->RequireSize(TxoSize);
    // The length field is one word, so longer texts are cut to 65535 characters.
    if (Text.size() > 0xFFFF)
        Text = Text.substr(0, 0xFFFF);
    const auto length = static_cast<std::uint16_t>(Text.size());
    SetWord(FTXO->Data, 10, length);
    SetWord(FTXO->Data, 12, length ? 16 : 0);
    // The old text and runs go before new ones are attached; an empty text leaves no continuation
    // at all.
    FTXO->Continue.reset();
    if (length == 0)
        return;
    const bool wide = IsWideText(Text);
    // The division rounds down, so a two-byte character is never split between records; Parse
    // could not join the halves.
    const std::size_t perRecord = wide ? TextBytesPerRecord / 2 : TextBytesPerRecord;
    TBaseRecord* last = FTXO.get();
    for (std::size_t at = 0; at < Text.size(); at += perRecord) {
        const std::u16string_view part = Text.substr(at, perRecord);
        ByteArray data{static_cast<std::uint8_t>(wide ? 1 : 0)};
        if (wide) {
            for (char16_t c : part) {
                // Low byte first, the order in which GetWord reads it back.
                data.push_back(static_cast<std::uint8_t>(c));
                data.push_back(static_cast<std::uint8_t>(c >> 8));
            }
        } else {
            ByteArray bytes;
            StringToByteString(part, bytes);
            data.insert(data.end(), bytes.begin(), bytes.end());
        }
        auto link = std::make_unique<TContinueRecord>(xlr::CONTINUE, std::move(data));
        // Each record hangs on the one before it, so its address is noted before ownership moves
        // into the chain.
        TBaseRecord* next = link.get();
        last->AddContinue(std::move(link));
        last = next;
    }
    // Two runs of 8 bytes close the chain, the second holding the text length in its first word.
    // For five characters, the TXO words are 5 and 16, and the runs hold 5 at offset 8.
    ByteArray runs(16, 0);
    SetWord(runs, 8, length);
    last->AddContinue(std::make_unique<TContinueRecord>(xlr::CONTINUE, std::move(runs)));
}

void TTXO::LoadFromStream(TOle2File&, TRecordHeader&, std::unique_ptr<TBaseRecord> First, TSST&)
{
    Clear();
    auto* txo = dynamic_cast<TTXORecord*>(First.get());
    if (!txo)
        ExcelError(msg::UnsupportedDrawing);
    FTXO.reset(txo);
    First.release();
    TBaseRecord* last = nullptr;
    // The text is thrown away; the call checks the lengths at load time and finds where the text
    // box's own records end.
    Parse(&last);
    // Whatever follows the comment's own records is drawing data again.
    if (!last)
        RemainingData = std::move(FTXO->Continue);
    else
        RemainingData = std::move(last->Continue);
}

void TTXO::SaveToStream(TOle2File& DataStream)
{
    if (FTXO)
        FTXO->SaveToStream(DataStream);
}

std::int64_t TTXO::TotalSize() const
{
    // Without a record the size is 0, matching SaveToStream, which then writes nothing.
    return FTXO ? FTXO->TotalSize() : 0;
}
