// The question of File > Open Database Table: which of the database's tables to open.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TForm;

namespace gridview {

// Shows Tables in a list, the first chosen, over Owner; Up and Down move, Enter or a double click
// opens, Esc cancels. The table chosen, or none.
std::optional<std::string> ChooseTable(TForm& Owner, const std::string& Database, const std::vector<std::string>& Tables);

} // namespace gridview
