// Fuzzes loading text into the memo: any bytes become lines the memo can work with
// (tabs expanded; it paints, exports and edits them, and its copies give the tabs back where
// they stand, reading as the text shown), or the load fails with the library's exception, never more.
#include "memo/QuillMemo.h"
#include "memo/QuillmWS.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "fuzz/ReusedPage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        backend::InstallHeadlessBackend();
        return true;
    }();
    (void)ready;
    // Made once: every memo that takes the styler lowers and sorts its keywords, so each input
    // meets it as the first input's memo left it.
    static TQuillHTMLMemoStyler styler(nullptr);
    static TBitmap page(300, 200);
    TQuillMemo memo(nullptr);
    memo.SetSyntaxStyles(&styler);
    memo.Lines().Add("a line the load replaces");
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<std::int64_t>(size));
    stream.SetPosition(0);
    try {
        memo.Lines().LoadFromStream(stream);
    } catch (const Exception&) {
        return 0;
    }
    for (int i = 0; i < memo.Lines().Count(); ++i)
        if (memo.Lines().Strings(i).find('\t') != std::string::npos) std::abort();
    memo.PrintToCanvas(ReusedPage(page), 300, 200, 1);
    TMemoryStream html, rtf;
    memo.SaveToHTMLStream(html, true);
    memo.SaveToRTFStream(rtf, true);
    // A copy holds the text shown, each tab it gives back standing for four spaces; also after a
    // change inside a line.
    const auto copyReadsAsShown = [&memo] {
        memo.SelectAll();
        if (StringReplace(memo.CopiedText(), "\t", "    ", rfReplaceAll) != memo.Selection()) std::abort();
    };
    copyReadsAsShown();
    memo.SetSelStart(static_cast<int>(size % 7));
    memo.SetSelLength(static_cast<int>(size % 5));
    memo.SetSelection("y");
    copyReadsAsShown();
    memo.SelectAll();
    memo.SetSelection("x");
    memo.Undo();
    return 0;
}
