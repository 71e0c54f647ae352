// Rich-text cells written back: runs of styled text as the RTF a cell stores.
#include "grid/paint/RichText.h"

#include <algorithm>

#include "memo/RTFEngine.h"

namespace grid {

std::string WriteRichText(const std::vector<TRichRun>& Runs)
{
    TRTFEngine rtf;
    int offset = 0;
    // Each setting is written where it changes.
    for (const TRichRun& run : Runs) {
        if (!run.FontName.empty()) rtf.AddFontName(run.FontName);
        if (run.HalfPoints > 0 && run.HalfPoints != rtf.FonSize()) rtf.AddFontSize(run.HalfPoints);
        const TColor color = run.Color == clNone ? clBlack : run.Color;
        if (color != rtf.ForeColor()) rtf.AddForeColor(color);
        if (run.Highlight != rtf.HighLightColor()) rtf.AddHighLightColor(run.Highlight);
        if (run.Bold != rtf.Bold()) rtf.AddBold(run.Bold);
        if (run.Italic != rtf.Italic()) rtf.AddItalic(run.Italic);
        if (run.Underline != rtf.UnderLine()) rtf.AddUnderLine(run.Underline);
        if (run.StrikeOut != rtf.StrikeOut()) rtf.AddStrikeOut(run.StrikeOut);
        if (run.Offset != offset) {
            if (run.Offset > 0) rtf.AddSuperScript();
            else if (run.Offset < 0) rtf.AddSubScript();
            else rtf.AddNormalScript();
            offset = run.Offset;
        }
        // The document starts a paragraph at each CR.
        std::string text = run.Text;
        std::replace(text.begin(), text.end(), '\n', '\r');
        rtf.AddText(text);
    }
    return rtf.GetText();
}

} // namespace grid
