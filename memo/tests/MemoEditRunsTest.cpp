// Seeded runs of random edits (typing, Enter, Backspace, Delete, selections typed over, pastes,
// Replace All, line deletes, folds and caret keys) with word wrap and folding on and off, each
// checked against a plain string after every step: the text, the marks on lines whose text the
// step left alone, and no key editing a line a fold hides. Undo all and Redo all then give back
// every state the run went through, marks included. A failure prints the seed and the steps.
#include "memo/tests/MemoFixture.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoMarkers.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <vector>

namespace {

// The marks a run follows: three numbered bookmarks and three markers, each on a logical line
// (-1: none).
struct TMarkLines {
    std::vector<int> Bookmarks, Markers;
    bool operator==(const TMarkLines&) const = default;
};

std::string Describe(const TMarkLines& Marks)
{
    std::ostringstream out;
    out << "bookmarks";
    for (int line : Marks.Bookmarks) out << ' ' << line;
    out << ", markers";
    for (int line : Marks.Markers) out << ' ' << line;
    return out.str();
}

// A state of the run: the logical text (lines joined by \n) and its marks.
struct TState {
    std::string Text;
    TMarkLines Marks;
    bool operator==(const TState&) const = default;
};

class MemoEditRunsTest : public MemoTest {
public:
    struct TConfig {
        bool Wrap, Folds;
    };

    // The memo's lines as one string, continuation rows joined to their line.
    std::string LogicalText() const
    {
        std::string out;
        for (int i = 0; i < Memo->Lines().Count(); ++i) {
            if (i > 0 && !memo::IsLineWrapped(Memo->Lines(), i)) out += '\n';
            out += Memo->Lines().Strings(i);
        }
        return out;
    }
    int LogicalLine(int Row) const
    {
        int line = 0;
        for (int i = 1; i <= Row && i < Memo->Lines().Count(); ++i)
            if (!memo::IsLineWrapped(Memo->Lines(), i)) ++line;
        return line;
    }
    int HeadRow(int Line) const
    {
        int line = 0;
        for (int i = 1; i < Memo->Lines().Count(); ++i)
            if (!memo::IsLineWrapped(Memo->Lines(), i) && ++line == Line) return i;
        return 0;
    }
    TMarkLines Marks() const
    {
        TMarkLines marks;
        for (int slot = 0; slot < 3; ++slot) {
            const int row = Memo->Bookmarks(slot);
            marks.Bookmarks.push_back(row < 0 ? -1 : LogicalLine(row));
        }
        marks.Markers.assign(3, -1);
        const TQuillMarkers& markers = Memo->MarkerList().Markers();
        for (int i = 0; i < markers.Count(); ++i) {
            const int name = markers.Items(i)->Text()[1] - '0';
            if (name >= 0 && name < 3) marks.Markers[static_cast<size_t>(name)] = LogicalLine(markers.Items(i)->LineNumber());
        }
        return marks;
    }
    TState State() const { return {LogicalText(), Marks()}; }
    // A model offset (each line break one character) as the memo counts it (two).
    int MemoOffset(const std::string& Text, int At) const
    {
        return At + static_cast<int>(std::count(Text.begin(), Text.begin() + At, '\n'));
    }
    int ModelOffset(const std::string& Text, int MemoAt) const
    {
        int at = 0;
        for (int counted = 0; at < static_cast<int>(Text.size()) && counted < MemoAt; ++at) counted += Text[static_cast<size_t>(at)] == '\n' ? 2 : 1;
        return at;
    }
    void PlaceCaret(const std::string& Text, int At)
    {
        int x = 0, y = 0;
        Memo->PosFromText(MemoOffset(Text, At), x, y);
        Memo->SetCurY(y);
        Memo->SetCurX(x);
        Memo->ClearSelection();
    }
    // The selection the keys made, as model offsets: a key may step over blanks a line ends in.
    std::pair<int, int> Selected(const std::string& Text) const
    {
        return {ModelOffset(Text, Memo->SelStart()), ModelOffset(Text, Memo->SelStart() + Memo->SelLength())};
    }
    bool CaretRowShown() const { return Memo->LineFromDisplayRow(Memo->DisplayRowFromLine(Memo->CurY())) == Memo->CurY(); }

    void Run(unsigned Seed, TConfig Config, int Steps);
};

// The model's expectation of one replacement of [From, To) of Text by With: the text, and each
// mark on a line the replacement did not touch moved by the lines it added or removed; a mark
// on a touched line may go either way, and is read from the memo.
struct TEdit {
    int From, To;
    std::string With;
};

int LineOf(const std::string& Text, int At) { return static_cast<int>(std::count(Text.begin(), Text.begin() + At, '\n')); }

void Apply(std::string& Text, std::vector<int*> Marks, std::vector<bool>& Unsure, const TEdit& Edit)
{
    const int first = LineOf(Text, Edit.From), last = LineOf(Text, Edit.To);
    const int moved = static_cast<int>(std::count(Edit.With.begin(), Edit.With.end(), '\n')) - (last - first);
    for (size_t i = 0; i < Marks.size(); ++i) {
        int& line = *Marks[i];
        if (line < 0 || line < first) continue;
        if (line > last) line += moved;
        else Unsure[i] = true;
    }
    Text.replace(static_cast<size_t>(Edit.From), static_cast<size_t>(Edit.To - Edit.From), Edit.With);
}

void MemoEditRunsTest::Run(unsigned Seed, TConfig Config, int Steps)
{
    std::mt19937 random(Seed);
    auto pick = [&random](int Below) { return Below <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(Below)); };
    const char* words[] = {"aa", "bb", "cc", "dd ee", "ff", "ggg", "h", "{", "}"};
    auto phrase = [&](int Count) {
        std::string out;
        for (int i = 0; i < Count; ++i) out += std::string(i ? " " : "") + words[pick(9)];
        return out;
    };

    Memo->SetWordWrap(wwNone);
    Memo->CodeFolding().SetEnabled(Config.Folds);
    Memo->ClearAllMarkers();
    Memo->ClearBookmarks();
    std::vector<std::string> start;
    for (int i = 0, n = 4 + pick(5); i < n; ++i) start.push_back(phrase(1 + pick(6)));
    Memo->Lines().Clear();
    for (const std::string& line : start) Memo->Lines().Add(line);
    for (int slot = 0; slot < 3; ++slot) Memo->SetBookmarks(slot, pick(static_cast<int>(start.size())));
    for (int name = 0; name < 3; ++name) Memo->AddMarker(pick(static_cast<int>(start.size())), 0, "m" + std::to_string(name));
    Memo->SetRightMargin(12);
    if (Config.Wrap) Memo->SetWordWrap(wwRightMargin);
    Memo->SetCursor(0, 0);
    Memo->ClearSelection();
    Memo->ClearUndoRedo();

    std::vector<TState> states{State()};
    std::ostringstream log;
    auto fail = [&](const std::string& What) {
        ADD_FAILURE() << "seed " << Seed << (Config.Wrap ? ", wrap" : "") << (Config.Folds ? ", folds" : "") << ": " << What
                      << "\nsteps:" << log.str() << "\nrows: " << Text();
    };

    for (int step = 0; step < Steps; ++step) {
        std::string model = states.back().Text;
        TMarkLines marks = states.back().Marks;
        std::vector<int*> followed;
        for (int& line : marks.Bookmarks) followed.push_back(&line);
        for (int& line : marks.Markers) followed.push_back(&line);
        std::vector<bool> unsure(followed.size(), false);
        const int size = static_cast<int>(model.size());
        const int at = pick(size + 1);
        const int kind = pick(Config.Folds ? 13 : 11);
        switch (kind) {
        case 0: case 1: { // typing
            const std::string typed = phrase(1).substr(0, 1 + pick(2));
            log << "\n type \"" << typed << "\" at " << at;
            PlaceCaret(model, at);
            Type(typed);
            Apply(model, followed, unsure, {at, at, typed});
            break;
        }
        case 2: // Enter
            log << "\n Enter at " << at;
            PlaceCaret(model, at);
            Press(VK_RETURN);
            Apply(model, followed, unsure, {at, at, "\n"});
            break;
        case 3: // Backspace
            log << "\n Backspace at " << at;
            PlaceCaret(model, at);
            Press(VK_BACK);
            if (at > 0) Apply(model, followed, unsure, {at - 1, at, ""});
            break;
        case 4: // Delete
            log << "\n Delete at " << at;
            PlaceCaret(model, at);
            Press(VK_DELETE);
            if (at < size) Apply(model, followed, unsure, {at, at + 1, ""});
            break;
        case 5: { // a selection typed over
            const int length = std::min(pick(12), size - at);
            log << "\n select " << length << " at " << at << ", type x";
            PlaceCaret(model, at);
            for (int i = 0; i < length; ++i) Press(VK_RIGHT, {ssShift});
            const auto [from, to] = Selected(model);
            Type("x");
            Apply(model, followed, unsure, {from, to, "x"});
            break;
        }
        case 6: { // a selection deleted
            const int length = std::min(1 + pick(12), size - at);
            log << "\n select " << length << " at " << at << ", Delete";
            PlaceCaret(model, at);
            for (int i = 0; i < length; ++i) Press(VK_RIGHT, {ssShift});
            const auto [from, to] = Selected(model);
            Press(VK_DELETE);
            if (from < to || at < size) Apply(model, followed, unsure, {from, std::max(to, from + 1), ""});
            break;
        }
        case 7: { // paste, over a selection or not, of text with line breaks or without
            const int length = pick(2) ? 0 : std::min(pick(8), size - at);
            const std::string pasted = pick(2) ? phrase(1 + pick(3)) : phrase(1) + "\r\n" + phrase(1 + pick(2));
            log << "\n paste \"" << pasted << "\" over " << length << " at " << at;
            PlaceCaret(model, at);
            for (int i = 0; i < length; ++i) Press(VK_RIGHT, {ssShift});
            const auto [from, to] = Selected(model);
            Memo->SetSelection(pasted);
            std::string with = pasted;
            if (const size_t br = with.find("\r\n"); br != std::string::npos) with.replace(br, 2, "\n");
            Apply(model, followed, unsure, {from, to, with});
            break;
        }
        case 8: { // Replace All, now and then with line breaks
            const std::string what = words[pick(9)];
            const std::string with = pick(3) == 0 ? "Q\r\nR" : pick(2) ? "QQQQ" : "";
            log << "\n Replace All \"" << what << "\" by \"" << with << "\"";
            Memo->SetCursor(0, 0);
            Memo->ClearSelection();
            Memo->FindAndReplace(what, with, {frDown, frMatchCase});
            std::string plain = with;
            if (const size_t br = plain.find("\r\n"); br != std::string::npos) plain.replace(br, 2, "\n");
            // Within each line, left to right; the edits go in from the last so offsets hold.
            std::vector<TEdit> edits;
            for (size_t found = model.find(what); found != std::string::npos; found = model.find(what, found + what.size()))
                edits.push_back({static_cast<int>(found), static_cast<int>(found + what.size()), plain});
            for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) Apply(model, followed, unsure, *edit);
            break;
        }
        case 9: { // the caret's line deleted, a whole line
            PlaceCaret(model, at);
            const int row = Memo->CurY();
            const bool whole = !memo::IsLineWrapped(Memo->Lines(), row) && !memo::IsLineWrapped(Memo->Lines(), row + 1);
            if (!whole) {
                log << "\n (no line delete at " << at << ")";
                continue;
            }
            const int line = LineOf(model, at);
            const size_t before = at == 0 ? std::string::npos : model.rfind('\n', static_cast<size_t>(at - 1));
            const size_t begin = before == std::string::npos ? 0 : before + 1, end = model.find('\n', static_cast<size_t>(at));
            log << "\n delete line " << line;
            Memo->DeleteLine();
            if (end != std::string::npos) Apply(model, followed, unsure, {static_cast<int>(begin), static_cast<int>(end + 1), ""});
            else if (begin > 0) Apply(model, followed, unsure, {static_cast<int>(begin) - 1, static_cast<int>(model.size()), ""});
            else Apply(model, followed, unsure, {0, static_cast<int>(model.size()), ""});
            break;
        }
        case 10: { // the caret keys, then typing where they leave the caret
            const unsigned short keys[] = {VK_END, VK_HOME, VK_DOWN, VK_UP};
            const unsigned short key = keys[pick(4)];
            const bool ctrl = pick(2);
            log << "\n key " << key << (ctrl ? " with Ctrl" : "") << " from " << at << ", type z";
            PlaceCaret(model, at);
            Press(key, ctrl ? TShiftState{ssCtrl} : TShiftState{});
            if (Config.Folds && !CaretRowShown()) fail("the caret stands on a row a fold hides");
            const int caret = ModelOffset(model, Memo->SelStart());
            Type("z");
            Apply(model, followed, unsure, {caret, caret, "z"});
            break;
        }
        default: { // a fold over some rows, shut
            const int first = pick(Memo->Lines().Count()), last = first + 1 + pick(4);
            log << "\n fold rows " << first << " to " << last;
            if (last < Memo->Lines().Count() && Memo->AddCodeFolding(first, last)) Memo->SetExpandNode(first, false);
            break;
        }
        }
        const TState now = State();
        if (now.Text != model) {
            fail("the text is \"" + now.Text + "\", not \"" + model + "\"");
            return;
        }
        for (size_t i = 0; i < followed.size(); ++i) {
            const int actual = i < 3 ? now.Marks.Bookmarks[i] : now.Marks.Markers[i - 3];
            if (unsure[i]) *followed[i] = actual;
            else if (*followed[i] != actual && *followed[i] >= 0) {
                fail(std::string(i < 3 ? "bookmark " : "marker ") + std::to_string(i % 3) + " is on line " + std::to_string(actual) +
                     ", not on its text's line " + std::to_string(*followed[i]));
                return;
            }
        }
        // A step that changed nothing (Delete at the end) leaves nothing to undo.
        if (!(now == states.back())) states.push_back(now);
        log << " (state " << states.size() - 1 << ")";
    }

    // Each Undo gives back a state the run went through, in order back to the first (or the same
    // one, where a step typed over a selection what it held).
    size_t reached = states.size() - 1;
    for (int undo = 0; Memo->CanUndo(); ++undo) {
        Memo->Undo();
        const TState now = State();
        size_t back = reached + 1;
        while (back > 0 && !(states[back - 1] == now)) --back;
        if (back == 0) {
            fail("Undo " + std::to_string(undo + 1) + " gives \"" + now.Text + "\" (" + Describe(now.Marks) + "), no state of the run before state " +
                 std::to_string(reached) + " \"" + states[reached].Text + "\" (" + Describe(states[reached].Marks) + ")");
            return;
        }
        reached = back - 1;
    }
    if (reached != 0) {
        fail("Undo all stops at state " + std::to_string(reached));
        return;
    }
    for (int redo = 0; Memo->CanRedo(); ++redo) {
        Memo->Redo();
        const TState now = State();
        size_t ahead = reached;
        while (ahead < states.size() && !(states[ahead] == now)) ++ahead;
        if (ahead == states.size()) {
            fail("Redo " + std::to_string(redo + 1) + " gives \"" + now.Text + "\" (" + Describe(now.Marks) + "), no state of the run after state " +
                 std::to_string(reached) + " \"" + states[reached].Text + "\" (" + Describe(states[reached].Marks) + ")");
            return;
        }
        reached = ahead;
    }
    if (reached != states.size() - 1) fail("Redo all stops at state " + std::to_string(reached));
}

TEST_F(MemoEditRunsTest, UndoAndRedoGiveBackEveryStateWithWrapAndFoldsOnAndOff)
{
    Memo->SetAutoIndent(false);
    Memo->SetAutoExpand(false);
    // VISTRA_MEMO_RUN_SEEDS runs more seeds than the suite's hundred, to hunt faults locally.
    const char* seeds = std::getenv("VISTRA_MEMO_RUN_SEEDS");
    const unsigned last = seeds ? static_cast<unsigned>(std::strtoul(seeds, nullptr, 10)) : 100;
    const TConfig configs[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const TConfig& config : configs)
        for (unsigned seed = 1; seed <= last && !HasFailure(); ++seed) Run(seed, config, 40);
}

} // namespace

namespace {

// Marks on the lines a Replace All gives line breaks, and on the lines below, stay on their text
// through the replacement, its Undo and its Redo, with word wrap off and on.
TEST_F(MemoEditRunsTest, ReplaceAllWithLineBreaksKeepsMarksOnTheirText)
{
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrap" : "no wrap");
        Memo->SetWordWrap(wwNone);
        SetText({"aa bb", "", "bb", "ffc cc dd ee ff", "ff bb"});
        Memo->ClearAllMarkers();
        Memo->ClearBookmarks();
        Memo->AddMarker(1, 0, "m0");
        Memo->AddMarker(3, 0, "m2");
        Memo->SetBookmarks(0, 3);
        Memo->SetBookmarks(1, 4);
        Memo->SetRightMargin(12);
        if (wrap) Memo->SetWordWrap(wwRightMargin);
        const TState before = State();
        ASSERT_EQ(Describe(before.Marks), "bookmarks 3 4 -1, markers 1 -1 3");
        ASSERT_EQ(Memo->FindAndReplace("bb", "Q\r\nR", {frDown, frMatchCase}), 3);
        const TState replaced = State();
        EXPECT_EQ(replaced.Text, "aa Q\nR\n\nQ\nR\nffc cc dd ee ff\nff Q\nR");
        EXPECT_EQ(Describe(replaced.Marks), "bookmarks 5 6 -1, markers 2 -1 5");
        Memo->Undo();
        EXPECT_EQ(State(), before) << Describe(State().Marks);
        Memo->Redo();
        EXPECT_EQ(State(), replaced) << Describe(State().Marks);
    }
}

} // namespace
