// Code folding: regions in the line objects, found from the styler's region rules, expanded and
// collapsed, and the display rows they leave.
#include "memo/document/MemoFolds.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoLines.h"
#include "memo/MemoStyler.h"
#include "memo/MemoText.h"
#include "memo/document/MemoDocument.h"
#include "memo/MemoTokenizer.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <map>
#include <vector>

namespace memo {

// Keeps folding regions as flags on the lines themselves: the opening line has HasChildren, the
// lines after it up to the end have HasParent, and the end line counts in LastChildOfParents how
// many regions close on it. No region stores its end, so the methods pair openings with closings
// by counting from line to line, which works only while regions nest. AutoCodeFold rebuilds the
// regions from the styler's rules through AddCodeFolding, and SetExpandNode changes their expanded
// state and tells the owner. The mapping between lines and display rows rests on RowStarts, a
// cached list derived from these flags.
bool TMemoFolds::IsNode(int LineIndex) const
{
    TLineProp* prop = FOwner.Lines().GetLineProp(LineIndex);
    return prop && prop->HasChildren();
}

// A line without a line object reads as expanded. RemoveCodeFolding leaves the Expanded flag as it
// was, so a false answer means a collapsed region only when IsNode is true as well.
bool TMemoFolds::GetExpandNode(int Index) const
{
    TLineProp* prop = FOwner.Lines().GetLineProp(Index);
    return !prop || prop->Expanded();
}

bool TMemoFolds::AddCodeFolding(int S, int E)
{
    int count = FOwner.Lines().Count();
    // A line can open one region at most, because HasChildren is a flag and not a count. A region
    // also needs two lines or more, so S equal to E is refused.
    if (S < 0 || S >= count || IsNode(S) || E < 0 || E >= count || S >= E) return false;
    {
        TQuillMemoStrings& lines = FOwner.Lines();
        TQuillMemoStrings::QuietChanges quiet(lines);
        FOwner.Document().FoldingNodeAdded();
        lines.LineProp(S).SetHasChildren(true);
        TLineProp& end = lines.LineProp(E);
        end.SetHasParent(true);
        end.SetLastChildOfParents(end.LastChildOfParents() + 1);
        for (int i = S + 1; i < E; ++i) lines.LineProp(i).SetHasParent(true);
    }
    // Called after the block above has closed, so quiet is already destroyed when the owner reacts
    // to the new region.
    FOwner.RegionsChanged();
    // Reports success, unlike the False the operation has always answered.
    return true;
}

int TMemoFolds::RegionEndLine(int Line) const
{
    if (Line < 0 || !IsNode(Line)) return -1;
    int open = 1, closed = 0;
    for (int i = Line + 1; i < FOwner.Lines().Count(); ++i) {
        TLineProp* prop = FOwner.Lines().GetLineProp(i);
        if (!prop) continue;
        // Closings are counted before the line's own opening, so a line may end one region and
        // start the next. RemoveCodeFolding and RegionsWithin read lines in the same order, and
        // all must agree on it.
        closed += prop->LastChildOfParents();
        if (closed >= open) {
            // The region ends with its last line's whole text: the rows a soft wrap cut from it
            // are hidden with it.
            while (i + 1 < FOwner.Lines().Count() && IsLineWrapped(FOwner.Lines(), i + 1)) ++i;
            return i;
        }
        if (prop->HasChildren()) ++open;
    }
    return -1;
}

int TMemoFolds::RowEndLine(int Line) const
{
    // A region never closed hides nothing; those opening inside a hidden stretch, nested or on
    // its last line, hide their lines too.
    int end = Line;
    for (int i = Line; i <= end; ++i)
        if (IsNode(i) && !GetExpandNode(i)) end = std::max(end, RegionEndLine(i));
    return end;
}

// Finds the end by the same count as RegionEndLine and clears the flags on the way down. Nothing
// but the marks of this one region goes: nested regions keep theirs, and a line keeps HasParent if
// another region still covers it.
void TMemoFolds::RemoveCodeFolding(int S)
{
    TLineProp* node = S >= 0 ? FOwner.Lines().GetLineProp(S) : nullptr;
    if (!node || !node->HasChildren()) return;
    int k = 1, sum = 0;
    for (int i = S + 1; i < FOwner.Lines().Count(); ++i) {
        TLineProp* prop = FOwner.Lines().GetLineProp(i);
        if (!prop) continue;
        sum += prop->LastChildOfParents();
        if (sum >= k) {
            FOwner.Document().FoldingNodeRemoved();
            prop->SetLastChildOfParents(prop->LastChildOfParents() - 1);
            if (!node->HasParent() && prop->LastChildOfParents() == 0) prop->SetHasParent(false);
            node->SetHasChildren(false);
            return;
        }
        if (!node->HasParent() && k - 1 == sum - prop->LastChildOfParents()) prop->SetHasParent(false);
        if (prop->HasChildren()) ++k;
    }
}

// Walks up from E to the opening that pairs with its innermost region. Going upwards the order
// within a line is reversed: the opening is tested first, then the line's closings raise the
// number of openings to pass.
void TMemoFolds::RemoveRegionEndingAt(int E)
{
    if (E >= FOwner.Lines().Count()) return;
    TLineProp* end = FOwner.Lines().GetLineProp(E);
    if (!end || !end->HasParent()) return;
    TLineProp* next = FOwner.Lines().GetLineProp(E + 1);
    // A following line without HasParent shows that no region runs on past E, so the lines passed
    // on the way up may lose their flag too.
    bool outermost = E + 1 >= FOwner.Lines().Count() || !next || !next->HasParent();
    int b = 1, seen = 0;
    for (int i = E - 1; i >= 0; --i) {
        TLineProp* prop = FOwner.Lines().GetLineProp(i);
        if (!prop) continue;
        if (prop->HasChildren() && ++seen == b) {
            FOwner.Document().FoldingNodeRemoved();
            end->SetLastChildOfParents(end->LastChildOfParents() - 1);
            end->SetHasParent(!outermost);
            prop->SetHasChildren(false);
            break;
        }
        b += prop->LastChildOfParents();
        // With b one above seen, every nested region met so far has also been passed at its
        // opening, so the line lies directly in the region being removed.
        if (outermost && b == seen + 1) prop->SetHasParent(false);
    }
    FOwner.Repaint();
}

// Resets Expanded as well, so regions made afterwards start expanded. AutoCodeFold depends on this
// and saves the old states before calling it.
void TMemoFolds::RemoveAllCodeFolding()
{
    FOwner.Document().ForgetFoldingNodes();
    for (const auto& prop : FOwner.Lines().Pool()) {
        if (!prop) continue;
        prop->SetExpanded(true);
        prop->SetLastChildOfParents(0);
        prop->SetHasParent(false);
        prop->SetHasChildren(false);
    }
    FOwner.Repaint();
}

// Does nothing when folding is off, the line opens no region or the state is already Value, so
// NodeToggled reports real changes only.
void TMemoFolds::SetExpandNode(int Index, bool Value)
{
    TLineProp* prop = FOwner.Lines().GetLineProp(Index);
    if (!prop || !FOwner.FoldingActive() || !prop->HasChildren() || prop->Expanded() == Value) return;
    prop->SetExpanded(Value);
    FOwner.NodeToggled(Index, Value);
}

void TMemoFolds::ExpandAllNodes()
{
    if (!FOwner.FoldingActive()) return;
    for (int i = 0; i < FOwner.Lines().Count(); ++i)
        if (IsNode(i)) SetExpandNode(i, true);
}

void TMemoFolds::CollapseAllNodes()
{
    if (!FOwner.FoldingActive()) return;
    for (int i = 0; i < FOwner.Lines().Count(); ++i)
        if (IsNode(i)) SetExpandNode(i, false);
}

const std::vector<int>& TMemoFolds::RowStarts() const
{
    const TQuillMemoStrings& lines = FOwner.Lines();
    const int count = lines.Count();
    // The document in use can change, so the address of the lines is part of the key along with
    // their revision, the folding flags and the count. The returned reference holds its contents
    // only until the next rebuild.
    if (FRows.Lines == &lines && FRows.Revision == lines.Revision() && FRows.FoldFlags == FoldFlagsGeneration() && FRows.Count == count)
        return FRows.Starts;
    FRows.Starts.clear();
    // Each pass adds one row, then jumps to the last line that row hides. With ten lines and
    // region 2 to 5 collapsed, Starts becomes 0, 1, 2, 6, 7, 8, 9.
    for (int i = 0; i < count; ++i) {
        FRows.Starts.push_back(i);
        // A collapsed region shows its first line alone.
        i = RowEndLine(i);
    }
    FRows = {&lines, lines.Revision(), FoldFlagsGeneration(), count, std::move(FRows.Starts)};
    return FRows.Starts;
}

int TMemoFolds::LineFromDisplayRow(int Row) const
{
    if (!FOwner.FoldingActive() || Row < 0) return Row;
    const std::vector<int>& starts = RowStarts();
    // A row past the last one comes back unchanged, as every row does while folding is off.
    return Row < static_cast<int>(starts.size()) ? starts[static_cast<size_t>(Row)] : Row;
}

int TMemoFolds::DisplayRowFromLine(int Line) const
{
    if (!FOwner.FoldingActive() || Line < 0 || Line >= FOwner.Lines().Count()) return Line;
    const std::vector<int>& starts = RowStarts();
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), Line) - starts.begin()) - 1;
}

// The walk begins above Line, so a region that Line itself opens keeps its state. It works
// outwards from the innermost region and stops at an opening that has no parent.
void TMemoFolds::ExpandEnclosingNodes(int Line)
{
    TLineProp* prop = FOwner.Lines().GetLineProp(Line);
    if (!prop || !prop->HasParent()) return;
    int c = 1, n = 0;
    for (int i = Line - 1; i >= 0; --i) {
        TLineProp* p = FOwner.Lines().GetLineProp(i);
        if (!p) continue;
        if (p->HasChildren() && ++n >= c) {
            SetExpandNode(i, true);
            if (!p->HasParent()) return;
        }
        c += p->LastChildOfParents();
    }
}

void TMemoFolds::RevealLine(int Line)
{
    if (!FOwner.FoldingActive() || Line < 0 || Line >= FOwner.Lines().Count()) return;
    // The row that shows Line starts on the outermost collapsed node hiding it; each expansion
    // uncovers the next one inside.
    for (;;) {
        const int shown = LineFromDisplayRow(DisplayRowFromLine(Line));
        if (shown == Line || !IsNode(shown) || GetExpandNode(shown)) return;
        SetExpandNode(shown, true);
    }
}

namespace {

// The first word of a trimmed line: up to and including a space, ";", ":"
// or a one-character comment closer, then trimmed.
std::string FirstWord(const std::string& T, const std::string& CommentRight)
{
    size_t i = 0;
    while (i < T.size() && T[i] != ' ' && T[i] != ';' && T[i] != ':' && !(CommentRight.size() == 1 && T[i] == CommentRight[0])) ++i;
    return Trim(T.substr(0, std::min(i + 1, T.size())));
}

// An empty B matches nothing, so a word that a region definition leaves blank cannot match.
bool SameWord(const std::string& A, const std::string& B) { return !B.empty() && SameText(A, B); }

} // namespace

// Builds the text shown for a folded line. For "  {$REGION 'Init'}" with "{$REGION" as the
// definition's word and "}" as the comment closer, from is 8, the closer is at 15, and Summary
// becomes "  ['Init']". The output arguments are written only when the result is true.
bool TMemoFolds::GetFoldedSummary(int L, int& DefinitionIndex, std::string& Summary) const
{
    const TQuillCustomMemoStyler* styler = FOwner.ActiveStyler();
    if (!FOwner.FoldingActive() || !styler || !IsNode(L)) return false;
    std::string line = FOwner.Lines().Strings(L);
    size_t indent = std::min(line.find_first_not_of(' '), line.size());
    std::string t = Trim(line);
    const std::string& right = styler->MultiCommentRight();
    std::string word = FirstWord(t, right);
    const TRegionDefinitions& defs = styler->RegionDefinitions();
    for (int i = 0; i < defs.Count(); ++i) {
        const TRegionDefinition& d = *defs.Items(i);
        if (!SameWord(word, d.Identifier()) && !SameWord(word, d.RegionStart()) && !SameWord(word, d.RegionEnd())) continue;
        // The first definition matching the word decides; later ones are not tried when it shows
        // no comments.
        if (!d.ShowComments()) return false;
        DefinitionIndex = i;
        size_t from = std::min(word.size(), t.size());
        size_t to = right.size() == 1 ? t.find(right[0], from) : std::string::npos;
        Summary = line.substr(0, indent) + "[" + Trim(t.substr(from, to == std::string::npos ? std::string::npos : to - from)) + "]";
        return true;
    }
    return false;
}

bool TMemoFolds::HasFoldedSummary(int LineIndex) const
{
    int index = -1;
    std::string summary;
    return GetFoldedSummary(LineIndex, index, summary);
}

bool TMemoFolds::CaretOnFoldedSummary() const
{
    const int line = FOwner.CaretLine();
    return line >= 0 && line < FOwner.Lines().Count() && IsNode(line) && !GetExpandNode(line) && HasFoldedSummary(line);
}

void TMemoFolds::AutoCodeFold()
{
    const TQuillCustomMemoStyler* styler = FOwner.ActiveStyler();
    if (!FOwner.FoldingActive() || !styler || styler->RegionDefinitions().Count() == 0) return;
    const TRegionDefinitions& defs = styler->RegionDefinitions();
    std::map<int, bool> expanded;
    // Saved by line index, which stays valid because the scan changes no text. It must come before
    // the removal, which sets every line to expanded.
    for (int i = 0; i < FOwner.Lines().Count(); ++i)
        if (IsNode(i)) expanded[i] = GetExpandNode(i);
    RemoveAllCodeFolding();

    std::string delimiters = rtl::Utf32ToUtf8(memo::TTokenRules(styler, false, false).Delimiters());
    if (delimiters.find('{') == std::string::npos) delimiters += '{';
    if (delimiters.find('}') == std::string::npos) delimiters += '}';
    const std::string left = UpperCase(styler->MultiCommentLeft());
    const std::string right = UpperCase(styler->MultiCommentRight());
    const std::string lineComment = UpperCase(styler->LineComment());
    bool inComment = false;
    struct Candidate {
        int Line = -1, Def = -1;
    } a, b;
    bool bOpened = false;
    int depth = 0;
    struct Closed {
        int Start, Def, End;
    };
    std::vector<Closed> closed;
    std::vector<std::pair<int, int>> openType; // start line, end line (-1 open)
    std::vector<int> fileType;
    auto isStop = [&](char c) { return c == ' ' || c == ';' || c == ':' || delimiters.find(c) != std::string::npos; };

    for (int L = 0; L < FOwner.Lines().Count(); ++L) {
        std::string text = UpperCase(Trim(FOwner.Lines().Strings(L)));
        // Remove comments; the flag carries over lines.
        if (inComment) {
            size_t at = right.empty() ? std::string::npos : text.find(right);
            if (at == std::string::npos) continue;
            inComment = false;
            text.erase(0, at + right.size());
        }
        for (;;) {
            size_t ca = left.empty() ? std::string::npos : text.find(left);
            size_t cb = lineComment.empty() ? std::string::npos : text.find(lineComment);
            // Whichever comment starts first wins. In "X // { Y" the line comment at 2 comes
            // before the brace at 5, so the brace opens nothing.
            if (cb != std::string::npos && (ca == std::string::npos || cb <= ca)) {
                text.erase(cb);
                break;
            }
            if (ca == std::string::npos) break;
            size_t close = text.find(right, ca + left.size());
            if (close == std::string::npos) {
                inComment = true;
                text.erase(ca);
                break;
            }
            text.erase(ca, close + right.size() - ca);
        }
        std::vector<std::string> words;
        for (size_t i = 0; i < text.size();) {
            size_t j = i + 1;
            // A stop character forms a word by itself, so "ELSE{" gives "ELSE" and "{", and a
            // brace can match a region's start or end without blanks around it.
            if (!isStop(text[i]))
                while (j < text.size() && !isStop(text[j])) ++j;
            std::string word = Trim(text.substr(i, j - i));
            if (!word.empty() && word != ";" && word != ":") words.push_back(word);
            i = j;
        }
        for (const std::string& w : words) {
            for (int r = 0; r < defs.Count(); ++r) {
                const TRegionDefinition& d = *defs.Items(r);
                bool closedKind = d.RegionType() == rtClosed || d.RegionType() == rtIgnore;
                if (SameWord(w, d.Identifier())) {
                    if (d.RegionType() == rtOpen) {
                        if (!openType.empty() && L > 0 && openType.back().second < 0) openType.back().second = L - 1;
                        openType.push_back({L, -1});
                        continue;
                    }
                    if (d.RegionType() == rtFile) {
                        fileType.push_back(L);
                        continue;
                    }
                    // When the identifier is also the start word the region opens at once.
                    // Otherwise the line waits in a or b until the start word comes, so the region
                    // begins at the heading and not at its opening word.
                    if (SameWord(d.Identifier(), d.RegionStart())) {
                        closed.push_back({L, r, -1});
                    } else if (a.Line < 0) {
                        a = {L, r};
                    } else {
                        if (b.Line >= 0) a = b;
                        b = {L, r};
                    }
                    break;
                }
                if (SameWord(w, d.RegionStart())) {
                    if (!closedKind) continue;
                    if (depth == 0 && b.Line >= 0 && !bOpened) {
                        closed.push_back({b.Line, b.Def, -1});
                        bOpened = true;
                    } else if (depth == 0 && a.Line >= 0 && !bOpened) {
                        closed.push_back({a.Line, a.Def, -1});
                        a = b = {};
                        bOpened = false;
                    } else {
                        // A start word with no heading waiting makes no region, but is counted so
                        // that its end word does not close the region around it.
                        ++depth;
                    }
                    break;
                }
                if (SameWord(w, d.RegionEnd())) {
                    if (!closedKind) continue;
                    if (depth > 0) {
                        --depth;
                        break;
                    }
                    bool found = false;
                    // Searched from the back so that the end word closes the latest region still
                    // open that ends with this word, whichever definition matched it.
                    for (auto it = closed.rbegin(); it != closed.rend(); ++it)
                        if (it->End < 0 && SameWord(w, defs.Items(it->Def)->RegionEnd())) {
                            it->End = L;
                            if (it->Start == b.Line && bOpened) {
                                b = {};
                                bOpened = false;
                            }
                            found = true;
                            break;
                        }
                    if (!found) {
                        a = b = {};
                        bOpened = false;
                    }
                    break;
                }
            }
        }
    }
    int last = FOwner.Lines().Count() - 1;
    // Regions of type rtIgnore are followed above only to keep starts and ends paired. A region
    // whose end was not found is dropped. Closed regions go in first, so they win a line on which
    // an open or file region also starts.
    for (const Closed& c : closed)
        if (c.End >= 0 && defs.Items(c.Def)->RegionType() != rtIgnore) AddCodeFolding(c.Start, c.End);
    for (const auto& [start, end] : openType) AddCodeFolding(start, end < 0 ? last : end);
    for (int start : fileType) AddCodeFolding(start, last);
    for (const auto& [line, wasExpanded] : expanded)
        if (TLineProp* prop = FOwner.Lines().GetLineProp(line); prop && prop->HasChildren()) prop->SetExpanded(wasExpanded);
}

std::vector<TTakenRegion> TMemoFolds::RegionsWithin(int From, int To) const
{
    std::vector<TTakenRegion> regions;
    // The node count spares a scan of the lines when the document has no regions.
    if (!FOwner.FoldingActive() || FOwner.Document().FoldingNodeCount() == 0) return regions;
    // The starts of the regions opened on these lines, the innermost last. A line closes the
    // regions ending on it before it opens its own, as RegionEndLine reads them; closings with
    // no start left here belong to regions opened above From.
    std::vector<int> open;
    for (int i = std::max(From, 0); i <= To && i < FOwner.Lines().Count(); ++i) {
        const TLineProp* prop = FOwner.Lines().GetLineProp(i);
        if (!prop) continue;
        for (int ends = prop->LastChildOfParents(); ends > 0 && !open.empty(); --ends) {
            regions.push_back({open.back(), i, GetExpandNode(open.back())});
            open.pop_back();
        }
        if (prop->HasChildren()) open.push_back(i);
    }
    return regions;
}

void TMemoFolds::PutBack(const std::vector<TTakenRegion>& Taken)
{
    // A region that AddCodeFolding refuses, for example because its start already opens one, is
    // skipped and the present region keeps its state.
    for (const TTakenRegion& region : Taken)
        if (AddCodeFolding(region.Start, region.End) && !region.Expanded) SetExpandNode(region.Start, false);
}

} // namespace memo
