// The grid's HTML files and the HTML clipboard: the table with what comes before and after it.
#include "grid/files/GridFiles.h"

#include "grid/files/ExportSize.h"
#include "grid/files/FileBytes.h"
#include "grid/files/HtmlImages.h"
#include "grid/model/BehaviourSettings.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Shell.h"

namespace grid::files {

void TGridFiles::CheckHtmlTableSize(const std::string& Where)
{
    CheckWrittenCells(HtmlTableCells(FModel, *FOwner, *FHTMLSettings), FOwner->Lines.ColCount(), FOwner->Lines.RowCount(), Where);
}

std::string TGridFiles::SaveToHTMLString()
{
    CheckHtmlTableSize("the HTML table");
    // Only a file has a folder to put images beside.
    THtmlImageWriter none({});
    return WriteHtmlTable(FModel, *FOwner, *FHTMLSettings, FSettings, none);
}

void TGridFiles::SaveHTMLFile(const std::string& FileName, bool Show, bool Unicode, std::string Earlier)
{
    CheckHtmlTableSize(FileName);
    THTMLSettings& settings = *FHTMLSettings;
    THtmlImageWriter images(ExtractFilePath(ExpandFileName(FileName)));
    // The table goes to the file as it is made; ASCII files take other characters as references.
    SaveTextFile(FileName, Unicode ? TEncoding::Unicode : TEncoding::UTF8, Unicode, [&](const TPutText& Put) {
        const TPutText put = Unicode ? Put : [&Put](std::string_view Piece) { Put(AsciiWithReferences(Piece)); };
        auto putFile = [&put](const std::string& Name) {
            std::string text = DecodeTextBytes(ReadFileBytes(Name));
            if (!text.empty() && text.back() != '\n') text += "\r\n";
            put(text);
        };
        put(Earlier);
        if (!settings.HeaderFile().empty()) putFile(settings.HeaderFile());
        PutHtmlTable(FModel, *FOwner, settings, FSettings, images, put, Unicode ? "utf-16" : "utf-8");
        if (!settings.FooterFile().empty()) putFile(settings.FooterFile());
    });
    // The written file opens in the desktop's program for it; one that cannot open it shows nothing.
    if (Show || settings.AutoPreview()) (void)ShellExecute(0, "open", FileName, "", "", SW_SHOWNORMAL);
}

void TGridFiles::SaveToHTML(const std::string& FileName, bool Show, bool Unicode)
{
    SaveHTMLFile(FileName, Show, Unicode, {});
}

void TGridFiles::AppendToHTML(const std::string& FileName, bool Show, bool Unicode)
{
    std::string earlier;
    try {
        earlier = DecodeTextBytes(ReadFileBytes(FileName));
    } catch (const EFOpenError&) {
        // A file that cannot be read is appended to as an empty one.
    }
    if (!earlier.empty() && earlier.back() != '\n') earlier += "\r\n";
    SaveHTMLFile(FileName, Show, Unicode, std::move(earlier));
}

TGridRect TGridFiles::ExportedTableRect() const
{
    return {FirstSavedCol(*FOwner), FirstSavedRow(*FOwner), FOwner->Lines.ColCount() - 1, FOwner->Lines.RowCount() - 1};
}

void TGridFiles::CopyToClipBoardAsHTML()
{
    const std::string table = SaveToHTMLString();
    std::string document = "<html>\r\n<head><meta charset=\"utf-8\"></head>\r\n<body>\r\n";
    document += table + "</body>\r\n</html>\r\n";
    // Programs that paste plain text get the cells, not the markup.
    const std::string text = FClipboard.CopiedCells(ExportedTableRect()).Text;
    ::Clipboard()->Open();
    const auto close = rtl::ScopeExit([] { ::Clipboard()->Close(); });
    ::Clipboard()->SetAsText(text);
    ::Clipboard()->SetAsBytes(RegisterClipboardFormat("HTML Format"), document);
}

} // namespace grid::files
