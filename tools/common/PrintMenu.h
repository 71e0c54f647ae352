// The viewers' File > Print... menu (Ctrl+P).
#pragma once

#include <functional>
#include <string>

class TForm;
class TMenuItem;
class TPrintDialog;

namespace tools {

// Prints the document through the dialog's choices; false when the dialog was cancelled.
using TPrintThroughDialog = std::function<bool(TPrintDialog& Dialog)>;

// Gives Form a File menu whose Print... item shows the print dialog and prints; a message says
// why the Document was not printed. The caption stays the document's: a print renames nothing.
void AddPrintMenu(TForm& Form, std::string Document, TPrintThroughDialog Print);
// The same Print... item (Ctrl+P) at the end of a File menu the tool builds itself.
void AddPrintItem(TForm& Form, TMenuItem& File, std::string Document, TPrintThroughDialog Print);

} // namespace tools
