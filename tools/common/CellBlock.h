// Cells copied from a table (fields apart by tabs, rows by line breaks) pasted while a cell is
// open for editing: the viewers put them into the grid as a block, never into the one cell.
#pragma once

#include <functional>
#include <string_view>

class TObject;

namespace tools {

// Whether Text holds cells of a table: fields apart by tabs, or rows apart by line breaks (one
// break ending a single line is the line's end, as a cell editor takes it).
bool IsCellBlock(std::string_view Text);

// For a grid's clipboard paste event, which its open cell editor raises as Sender: when the
// clipboard holds a block, the editor's paste is refused (Allow false) and PasteIntoGrid puts the
// block into the grid from the edited cell on, after ending the edit as Enter ends it, so that
// nothing typed is lost. True when the block was taken from the editor.
bool PasteBlockFromEditor(const TObject* Grid, const TObject* Sender, bool& Allow,
                          const std::function<void()>& PasteIntoGrid);

} // namespace tools
