// The limit formulacalc is measured against: MinimalFormulas FILE.csv reads a CSV file of numbers
// and formulas (comma-separated, no quotes), computes every formula of numbers, cell references,
// + - * / and parentheses in dependency order, and prints the table back with each formula
// replaced by its value. No grid, no functions, no error values beyond "#VALUE!": the least
// a program must do to compute such a file.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One step of a formula in postfix order.
struct TStep {
    // The values are pushed before the operator that takes them, so 1+2*3 is stored as 1, 2, 3,
    // Mul, Add. Number counts for a Constant alone, Row and Col for a Ref alone; an operator uses
    // none of them.
    enum TKind : unsigned char { Constant, Ref, Add, Sub, Mul, Div } Kind;
    double Number = 0;
    // Counted from 0, so a reference to B3 holds Row 2 and Col 1.
    int Row = 0;
    int Col = 0;
};

struct TCell {
    double Value = 0;
    // The cell's formula: its steps in the shared list, none when Count is 0.
    std::size_t First = 0;
    // First is an index and not a pointer, because the shared list moves as later formulas are
    // appended. A formula is parsed whole before the next begins, so its steps lie side by side.
    std::size_t Count = 0;
    // A parsed formula goes from Pending through Computing to Done or Failed, and one that does
    // not parse starts as Failed. Plain, Done and Failed are final.
    enum TState : unsigned char { Plain, Pending, Computing, Done, Failed } State = Plain;
    std::string_view Text;
};

// Recursive descent with one method per precedence level: Sum calls Product for its terms, Product
// calls Operand, and Operand returns to Sum inside parentheses. Steps are appended while reading,
// so a failed parse leaves some behind; its cell is marked Failed and they are not evaluated.
class TParser {
public:
    TParser(std::string_view Text, std::vector<TStep>& Steps) : FText(Text), FSteps(Steps) {}
    // The whole text must be used up: "1+2)" reads as a sum but stops before the parenthesis, and
    // fails.
    bool Parse() { return Sum() && FAt == FText.size(); }

private:
    bool Sum()
    {
        if (!Product()) return false;
        while (FAt < FText.size() && (FText[FAt] == '+' || FText[FAt] == '-')) {
            const bool add = FText[FAt++] == '+';
            if (!Product()) return false;
            // Pushed after the right operand and before the next operator is read, which groups
            // from the left: 5-2-1 becomes 5, 2, Sub, 1, Sub and gives 2.
            FSteps.push_back({add ? TStep::Add : TStep::Sub});
        }
        return true;
    }
    bool Product()
    {
        if (!Operand()) return false;
        while (FAt < FText.size() && (FText[FAt] == '*' || FText[FAt] == '/')) {
            const bool mul = FText[FAt++] == '*';
            if (!Operand()) return false;
            FSteps.push_back({mul ? TStep::Mul : TStep::Div});
        }
        return true;
    }
    bool Operand()
    {
        if (FAt >= FText.size()) return false;
        // Parentheses leave no step of their own; the order of the steps carries the grouping.
        if (FText[FAt] == '(') {
            ++FAt;
            if (!Sum() || FAt >= FText.size() || FText[FAt] != ')') return false;
            ++FAt;
            return true;
        }
        if (FText[FAt] >= 'A' && FText[FAt] <= 'Z') {
            // Letters are digits 1 to 26 in base 26: AB gives 1 * 26 + 2 = 28, stored as column
            // 27.
            int col = 0;
            while (FAt < FText.size() && FText[FAt] >= 'A' && FText[FAt] <= 'Z') col = col * 26 + (FText[FAt++] - 'A' + 1);
            int row = 0;
            const auto [end, error] = std::from_chars(FText.data() + FAt, FText.data() + FText.size(), row);
            // Rows are written from 1, so A0 is refused, as are letters with no number after them.
            if (error != std::errc() || row < 1) return false;
            FAt = static_cast<std::size_t>(end - FText.data());
            FSteps.push_back({TStep::Ref, 0, row - 1, col - 1});
            return true;
        }
        double number = 0;
        // from_chars takes a leading minus, so -5 and 2*-3 parse, while a minus before a reference
        // or a parenthesis does not.
        const auto [end, error] = std::from_chars(FText.data() + FAt, FText.data() + FText.size(), number);
        if (error != std::errc()) return false;
        FAt = static_cast<std::size_t>(end - FText.data());
        FSteps.push_back({TStep::Constant, number});
        return true;
    }

    std::string_view FText;
    std::size_t FAt = 0;
    std::vector<TStep>& FSteps;
};

class TSheet {
public:
    explicit TSheet(std::string_view Text)
    {
        // A line end closing the text adds no row, but an empty line within it becomes a row of
        // one empty cell, which keeps the row numbers of later references right.
        while (!Text.empty()) {
            const std::size_t eol = Text.find('\n');
            std::string_view line = Text.substr(0, eol);
            Text.remove_prefix(eol == std::string_view::npos ? Text.size() : eol + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            std::vector<TCell>& row = FRows.emplace_back();
            for (std::size_t start = 0;;) {
                const std::size_t comma = line.find(',', start);
                row.push_back(MakeCell(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
                if (comma == std::string_view::npos) break;
                start = comma + 1;
            }
        }
    }

    // Computes every formula; references reach any depth, as the work list is the program's own.
    void Compute()
    {
        // One call may finish many cells further on; they are no longer Pending when the loop
        // reaches them, so each formula is evaluated at most once.
        for (std::size_t r = 0; r < FRows.size(); ++r)
            for (std::size_t c = 0; c < FRows[r].size(); ++c)
                if (FRows[r][c].State == TCell::Pending) Compute(static_cast<int>(r), static_cast<int>(c));
    }

    void Print(std::FILE* Out) const
    {
        std::string text;
        char number[32];
        for (const std::vector<TCell>& row : FRows) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (c) text += ',';
                const TCell& cell = row[c];
                // A plain cell is printed from its source text, not from Value, so words and the
                // spelling of numbers come out unchanged.
                if (cell.State == TCell::Failed) text += "#VALUE!";
                else if (cell.State == TCell::Done) text.append(number, std::to_chars(number, number + sizeof number, cell.Value).ptr);
                else text += cell.Text;
            }
            text += '\n';
            // Output is gathered and written once it passes 65536 bytes, instead of cell by cell;
            // the rest follows after the loop.
            if (text.size() > 1 << 16) {
                std::fwrite(text.data(), 1, text.size(), Out);
                text.clear();
            }
        }
        std::fwrite(text.data(), 1, text.size(), Out);
    }

private:
    TCell MakeCell(std::string_view Text)
    {
        TCell cell;
        cell.Text = Text;
        if (Text.starts_with('=')) {
            cell.First = FSteps.size();
            const bool parsed = TParser(Text.substr(1), FSteps).Parse();
            cell.Count = FSteps.size() - cell.First;
            cell.State = parsed ? TCell::Pending : TCell::Failed;
        } else if (std::from_chars(Text.data(), Text.data() + Text.size(), cell.Value).ec != std::errc()) {
            // Words and empty cells count as 0 in a formula that reads them.
            cell.Value = 0;
        }
        return cell;
    }

    // Answers null outside the table, also past the end of a row shorter than the others.
    TCell* Find(int Row, int Col)
    {
        if (Row < 0 || static_cast<std::size_t>(Row) >= FRows.size()) return nullptr;
        std::vector<TCell>& row = FRows[static_cast<std::size_t>(Row)];
        return Col >= 0 && static_cast<std::size_t>(Col) < row.size() ? &row[static_cast<std::size_t>(Col)] : nullptr;
    }

    // Computes a cell once every cell it reads is computed, depth first on a work list: a cell
    // comes off the list when it is met again, its reads done; a read of a cell still being
    // computed is a cycle.
    void Compute(int Row, int Col)
    {
        // With A1 "=B1+1" and B1 "=2", the list grows from A1 to A1, B1; B1 is met again and gives
        // 2, then A1 is met again and gives 3.
        std::vector<std::pair<int, int>> work{{Row, Col}};
        while (!work.empty()) {
            const auto [row, col] = work.back();
            TCell& cell = *Find(row, col);
            if (cell.State == TCell::Computing) {
                work.pop_back();
                Evaluate(cell);
                continue;
            }
            // A cell can be listed more than once, as B1 is for "=B1*B1"; the later meeting finds
            // it finished and drops it.
            if (cell.State != TCell::Pending) {
                work.pop_back();
                continue;
            }
            // Set before the check below, so that a cell reading itself is found as a cycle too.
            cell.State = TCell::Computing;
            if (ReadsComputing(cell)) {
                // Only the cell closing the cycle fails here; the others on it fail in Evaluate,
                // when they read a failed cell.
                cell.State = TCell::Failed;
                work.pop_back();
                continue;
            }
            for (std::size_t s = cell.First; s < cell.First + cell.Count; ++s)
                if (const TStep& step = FSteps[s]; step.Kind == TStep::Ref)
                    if (const TCell* read = Find(step.Row, step.Col); read && read->State == TCell::Pending)
                        work.emplace_back(step.Row, step.Col);
        }
    }

    // A Computing cell is still on the work list, waiting for the cell now being looked at, so
    // reading it closes a circle. Two cells sharing a read are no cycle.
    bool ReadsComputing(const TCell& Cell)
    {
        for (std::size_t s = Cell.First; s < Cell.First + Cell.Count; ++s)
            if (const TStep& step = FSteps[s]; step.Kind == TStep::Ref)
                if (const TCell* read = Find(step.Row, step.Col); read && read->State == TCell::Computing) return true;
        return false;
    }

    void Evaluate(TCell& Cell)
    {
        std::vector<double>& stack = FStack;
        // An evaluation ended early by a failed read leaves values behind, so the shared stack is
        // emptied first.
        stack.clear();
        for (std::size_t s = Cell.First; s < Cell.First + Cell.Count; ++s) {
            const TStep& step = FSteps[s];
            if (step.Kind == TStep::Constant) {
                stack.push_back(step.Number);
                continue;
            }
            if (step.Kind == TStep::Ref) {
                const TCell* read = Find(step.Row, step.Col);
                if (read && read->State == TCell::Failed) {
                    Cell.State = TCell::Failed;
                    return;
                }
                stack.push_back(read ? read->Value : 0);
                continue;
            }
            // The right operand was pushed last, which matters for Sub and Div: 5, 2, Sub takes 2
            // off and turns the 5 into 3 in place.
            const double right = stack.back();
            stack.pop_back();
            double& left = stack.back();
            switch (step.Kind) {
            case TStep::Add: left += right; break;
            case TStep::Sub: left -= right; break;
            case TStep::Mul: left *= right; break;
            default: left /= right; break;
            }
        }
        // A formula that parsed leaves exactly one value.
        Cell.Value = stack.back();
        Cell.State = TCell::Done;
    }

    std::vector<std::vector<TCell>> FRows;
    std::vector<TStep> FSteps;
    std::vector<double> FStack;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MinimalFormulas FILE.csv\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    // A file that cannot be opened fails here; an empty one does not, and prints nothing.
    if (!in) {
        std::fprintf(stderr, "MinimalFormulas: cannot read %s\n", argv[1]);
        return 1;
    }
    // The cells and the parser hold views into this string, so it must outlive the sheet.
    const std::string text = read.str();
    TSheet sheet(text);
    sheet.Compute();
    sheet.Print(stdout);
    return 0;
}
