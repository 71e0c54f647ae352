// FONT records and the font list with its missing index 4.
#include "xlsAdapter/qorUXlsXF.h"

#include "platform/rtl/Strings.h"
#include "xlsAdapter/qorUXlsStrings.h"

#include <algorithm>
#include <array>

using namespace xlsAdapter;

namespace {

// The name's count byte sits here, after the fixed fields; its characters follow.
constexpr int NameOffset = 14;
// Written for bold fonts, and also the threshold from which Style reads a weight as bold.
constexpr std::uint16_t BoldWeight = 700;
constexpr std::uint16_t NormalWeight = 400;
// Readers of the older formats take bold from this bit rather than from the weight.
constexpr std::uint16_t BoldBit = 0x01;
constexpr std::uint16_t ItalicBit = 0x02;
constexpr std::uint16_t StrikeOutBit = 0x08;

// Underline codes in the order of TVyxUnderline.
constexpr std::array<std::uint8_t, 5> UnderlineCodes{0x00, 0x01, 0x02, 0x21, 0x22};

} // namespace

int xlsAdapter::FontPositionToIndex(int Position)
{
    // Position 3 stays 3 and position 4 becomes 5, so index 4 is not handed out.
    return Position > 3 ? Position + 1 : Position;
}

int xlsAdapter::FontIndexToPosition(int FontIndex)
{
    // Index 5 goes back to position 4. An index of 4 found in a file lands on position 3, the same
    // as index 3.
    return FontIndex > 3 ? FontIndex - 1 : FontIndex;
}

TFontRecord::TFontRecord(std::uint16_t aId, ByteArray aData) : TBaseRecord(aId, std::move(aData))
{
    // Has to precede Name, which reads the count byte at NameOffset without a check of its own.
    RequireSize(NameOffset + 1);
    Name(); // a name running past the record is refused on load, not on first use
}

std::unique_ptr<TFontRecord> TFontRecord::CreateFromVyxFont(const TVyxFont& aFont)
{
    std::u16string name = rtl::Utf8ToUtf16(aFont.Name);
    // The count field is one byte.
    if (name.size() > 255)
        name.resize(255);
    const TExcelString nameString(1, name, true);
    // Byte 13 is not set below and keeps its initial 0, which matters because AddFont compares
    // whole records.
    ByteArray data(static_cast<std::size_t>(NameOffset + nameString.TotalSize()));
    SetWord(data, 0, aFont.Size20);
    std::uint16_t options = 0;
    if (aFont.Style.Contains(flsBold))
        options |= BoldBit;
    if (aFont.Style.Contains(flsItalic))
        options |= ItalicBit;
    if (aFont.Style.Contains(flsStrikeOut))
        options |= StrikeOutBit;
    SetWord(data, 2, options);
    // API colour 1 is stored as 8; VyxFont gets it back as 8 - 8 + 1.
    SetWord(data, 4, static_cast<std::uint16_t>(aFont.ColorIndex + 7));
    SetWord(data, 6, aFont.Style.Contains(flsBold) ? BoldWeight : NormalWeight);
    // The field holds one code, so subscript wins when both styles are set.
    SetWord(data, 8, aFont.Style.Contains(flsSubscript) ? 2 : aFont.Style.Contains(flsSuperscript) ? 1 : 0);
    // An underline value past the table is written with the last code, 0x22.
    data[10] = UnderlineCodes[std::min<std::size_t>(aFont.Underline, UnderlineCodes.size() - 1)];
    data[11] = aFont.Family;
    data[12] = aFont.CharSet;
    nameString.CopyToPtr(data, NameOffset);
    return std::make_unique<TFontRecord>(xlr::FONT, std::move(data));
}

SetOfTVyxFontStyle TFontRecord::Style() const
{
    SetOfTVyxFontStyle style;
    // Heavier weights than bold (800, 900) are bold too.
    if (GetWord(Data, 6) >= BoldWeight)
        style.Include(flsBold);
    // The bold bit is not consulted: a record with that bit but weight 400 reads as not bold.
    const std::uint16_t options = GetWord(Data, 2);
    if (options & ItalicBit)
        style.Include(flsItalic);
    if (options & StrikeOutBit)
        style.Include(flsStrikeOut);
    const std::uint16_t escapement = GetWord(Data, 8);
    if (escapement == 1)
        style.Include(flsSuperscript);
    else if (escapement == 2)
        style.Include(flsSubscript);
    return style;
}

TVyxUnderline TFontRecord::Underline() const
{
    const auto it = std::find(UnderlineCodes.begin(), UnderlineCodes.end(), Data[10]);
    // The position in the table is the enum value, so 0x21 gives 3; an unlisted code reads as no
    // underline.
    return it == UnderlineCodes.end() ? fu_None : static_cast<TVyxUnderline>(it - UnderlineCodes.begin());
}

std::string TFontRecord::Name() const
{
    // Lets a 15-byte record, with nothing after its count byte, pass the constructor.
    if (Data[NameOffset] == 0)
        return {};
    std::int64_t byteCount = 0;
    std::u16string name;
    ReadBiffString(false, Data, NameOffset, byteCount, name);
    return rtl::Utf16ToUtf8(name);
}

// Converting back with CreateFromVyxFont can change bytes: weight 800 reads as bold and is written
// as 700.
TVyxFont TFontRecord::VyxFont() const
{
    TVyxFont font;
    font.Name = Name();
    font.Size20 = Height();
    font.ColorIndex = ColorIndex() + 1;
    font.Style = Style();
    font.Underline = Underline();
    font.Family = Family();
    font.CharSet = Charset();
    return font;
}

void TFontRecordList::SetItems(int Index, std::unique_ptr<TFontRecord> Record)
{
    // Delete before insert, so that the new record takes over Index and later fonts keep their
    // positions.
    Delete(Index);
    Insert(Index, std::move(Record));
}

// Returns a file index, not a list position: a fifth font at position 4 gives 5. New fonts go to
// the end, so indexes already stored in XF records stay valid. A loaded font that differs in one
// byte, such as an extra option bit, is not reused.
int TFontRecordList::AddFont(const TVyxFont& aFont)
{
    auto record = TFontRecord::CreateFromVyxFont(aFont);
    for (int i = 0; i < Count(); ++i)
        if (Items(i) && Items(i)->Data == record->Data)
            return FontPositionToIndex(i);
    return FontPositionToIndex(Add(std::move(record)));
}
