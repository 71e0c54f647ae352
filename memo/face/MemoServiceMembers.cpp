// The memo's members that hand finding, exporting, printing, completion and hints to services of
// their own.
#include "memo/QuillMemo.h"

#include "memo/services/MemoSettingsFile.h"
#include "memo/services/MemoAutoCorrector.h"
#include "memo/services/MemoCompleter.h"
#include "memo/services/MemoExporter.h"
#include "memo/services/MemoFinder.h"
#include "memo/services/MemoHints.h"
#include "memo/services/MemoPrinter.h"

#include <string>
#include <vector>

// Finding and replacing.
int TQuillCustomMemo::FindText(const std::string& SearchStr, TFindOptions Options)
{
    // FFinder is used without a test, so the finder must exist before the memo's first search and
    // outlive its last one. The same holds for the other service members that the forwarders below
    // go through.
    return FFinder->FindText(SearchStr, Options);
}
int TQuillCustomMemo::FindTextCount(const std::string& SearchStr, TFindOptions Options)
{
    return FFinder->FindTextCount(SearchStr, Options);
}
int TQuillCustomMemo::FindTextPos(const std::string& SearchStr, TFindOptions Options)
{
    return FFinder->FindTextPos(SearchStr, Options);
}
int TQuillCustomMemo::FindAndReplace(const std::string& SearchStr, const std::string& NewStr, TFindOptions Options)
{
    return FFinder->FindAndReplace(SearchStr, NewStr, Options);
}
// Count and Groups are plain references, so the finder can change the caller's own variables
// through them. A caller that still needs the old values has to copy them first.
std::vector<std::string> TQuillCustomMemo::ExchangeLineRange(int First, int& Count, std::vector<std::string> Texts, std::vector<int>& Groups)
{
    // Texts is this method's own copy, so it can be handed on with std::move instead of being
    // copied again. Nothing may read Texts after this call.
    return FFinder->ExchangeLineRange(First, Count, std::move(Texts), Groups);
}

// Exporting and copying.
std::string TQuillCustomMemo::MemoColorToHTML(TColor C) { return memo::TMemoExporter::MemoColorToHTML(C); }
// Called on the exporter's class and not through FExporter, so this conversion does not need the
// exporter object to exist.
std::string TQuillCustomMemo::FontStyleToCSS(TFontStyles S) { return memo::TMemoExporter::FontStyleToCSS(S); }
// NoHeader stands between FromLine and ToLine, unlike in BuildRTF, which has no such flag. Since
// int and bool convert silently, BuildHTML(true, 0, 9, false, 0, 5) still compiles, but gives
// NoHeader = true and ToLine = 0.
void TQuillCustomMemo::BuildHTML(bool Fixedfonts, int FromLine, bool NoHeader, int ToLine, int FromX, int ToX)
{
    FExporter->BuildHTML(Fixedfonts, FromLine, NoHeader, ToLine, FromX, ToX);
}
// Text is a view that owns no characters, so the caller must keep the buffer behind it alive until
// the call returns.
void TQuillCustomMemo::AddHTMLToken(std::u32string_view Text, const TStyle& Style)
{
    FExporter->AddHTMLToken(Text, Style);
}
std::string TQuillCustomMemo::HTMLText() const { return FExporter->HTMLText(); }
bool TQuillCustomMemo::SaveToHTML(const std::string& FileName, bool Fixedfonts)
{
    // The exporter's bool goes back unchanged. Nothing here retries or reports a false result, so
    // that is left to the caller.
    return FExporter->SaveToHTML(FileName, Fixedfonts);
}
// The stream stays the caller's: it is passed by reference and is neither opened nor closed here.
bool TQuillCustomMemo::SaveToHTMLStream(TStream& AStream, bool Fixedfonts)
{
    return FExporter->SaveToHTMLStream(AStream, Fixedfonts);
}
void TQuillCustomMemo::AddRTFToken(std::u32string_view Text, const TStyle& Style)
{
    FExporter->AddRTFToken(Text, Style);
}
void TQuillCustomMemo::BuildRTF(bool Fixedfonts, int FromLine, int ToLine, int FromX, int ToX)
{
    FExporter->BuildRTF(Fixedfonts, FromLine, ToLine, FromX, ToX);
}
bool TQuillCustomMemo::SaveToRTF(const std::string& FileName, bool Fixedfonts)
{
    return FExporter->SaveToRTF(FileName, Fixedfonts);
}
bool TQuillCustomMemo::SaveToRTFStream(TStream& AStream, bool Fixedfonts)
{
    return FExporter->SaveToRTFStream(AStream, Fixedfonts);
}
std::string TQuillCustomMemo::WrapMemoClipboardHTML(const std::string& T)
{
    return memo::TMemoExporter::WrapMemoClipboardHTML(T);
}
void TQuillCustomMemo::CopyHTMLToClipboard() { FExporter->CopyHTMLToClipboard(); }
void TQuillCustomMemo::CopyToClipBoard() { FExporter->CopyToClipBoard(); }

// Printing.
int TQuillCustomMemo::PrintedNumberField(int CharWidth) const { return FPrinter->PrintedNumberField(CharWidth); }
// The method is const for the memo only. Canvas is a non-const reference, so its state may differ
// after the count.
int TQuillCustomMemo::NumberOfPages(TCanvas& Canvas, int PageWidth, int PageHeight) const
{
    return FPrinter->NumberOfPages(Canvas, PageWidth, PageHeight);
}
void TQuillCustomMemo::PrintToCanvas(TCanvas& Canvas, int PageWidth, int PageHeight, int PageNr)
{
    FPrinter->PrintToCanvas(Canvas, PageWidth, PageHeight, PageNr);
}
std::string TQuillCustomMemo::PrintedLineNumber(int LineIndex) const { return FPrinter->PrintedLineNumber(LineIndex); }
void TQuillCustomMemo::Print() { FPrinter->Print(); }
// The two page numbers go on as given, with no swap or clamping at this level.
void TQuillCustomMemo::PrintPages(int FromPage, int ToPage) { FPrinter->PrintPages(FromPage, ToPage); }
void TQuillCustomMemo::PrintSelection() { FPrinter->PrintSelection(); }

// The completion list.
bool TQuillCustomMemo::IsCompletionStartKey(char32_t Ch) const { return FCompleter->IsCompletionStartKey(Ch); }
bool TQuillCustomMemo::HasCompletionStartToken(const std::string& Text) const
{
    return FCompleter->HasCompletionStartToken(Text);
}
bool TQuillCustomMemo::IsCompletionWordChar(char32_t Ch) const { return FCompleter->IsCompletionWordChar(Ch); }
void TQuillCustomMemo::SetAutoCompletionListImages(TImageList* Value)
{
    FCompleter->SetAutoCompletionListImages(Value);
}
void TQuillCustomMemo::CompletionSettingsChanged() { FCompleter->CompletionSettingsChanged(); }
void TQuillCustomMemo::DoGetAutoCompletionList(const std::string& AToken, TStringList& AList)
{
    FCompleter->DoGetAutoCompletionList(AToken, AList);
}
// AIndex is passed by reference, and the completer can answer through it. It gets no starting
// value here, so the caller must set it first.
void TQuillCustomMemo::DoGetAutoCompletionListIndex(const std::string& AToken, TStringList& AList, int& AIndex)
{
    FCompleter->DoGetAutoCompletionListIndex(AToken, AList, AIndex);
}
// AEntry is not const, so the completer can replace the text and the caller sees the new one.
void TQuillCustomMemo::DoInsertAutoCompletionEntry(std::string& AEntry)
{
    FCompleter->DoInsertAutoCompletionEntry(AEntry);
}
// Because of noexcept, an exception escaping from Form() would end the program through
// std::terminate. The same applies to List() in the next accessor.
TQuillAutoform* TQuillCustomMemo::FormAutoCompletion() const noexcept { return FCompleter->Form(); }
TAutoCompletionListBox* TQuillCustomMemo::ListCompletion() const noexcept { return FCompleter->List(); }
void TQuillCustomMemo::CreateCompletionForm() { FCompleter->CreateCompletionForm(); }
void TQuillCustomMemo::HookAutoCompletionList() { FCompleter->HookAutoCompletionList(); }
void TQuillCustomMemo::UnhookAutoCompletionList() { FCompleter->UnhookAutoCompletionList(); }
// The flag is unnamed and dropped, so ShowAutoCompletion(true) and ShowAutoCompletion(false) do
// exactly the same.
void TQuillCustomMemo::ShowAutoCompletion(bool) { FCompleter->ShowAutoCompletion(); }
void TQuillCustomMemo::UpdateCompletionList(const std::string& AToken) { FCompleter->UpdateCompletionList(AToken); }
void TQuillCustomMemo::CloseAutoCompletion() { FCompleter->CloseAutoCompletion(); }
void TQuillCustomMemo::CancelAutoCompletion() { FCompleter->CancelAutoCompletion(); }
// The sender is dropped, but Key stays a reference all the way, so a change the completer makes to
// it reaches whoever raised the event.
void TQuillCustomMemo::AutoCompletionListKeyPress(TObject*, char32_t& Key)
{
    FCompleter->AutoCompletionListKeyPress(Key);
}
// The shift state is not passed on, so a key pressed alone and the same key with Ctrl held reach
// the completer with the same argument.
void TQuillCustomMemo::AutoCompletionListKeyDown(TObject*, unsigned short& Key, TShiftState)
{
    FCompleter->AutoCompletionListKeyDown(Key);
}
// Only the button is forwarded. The completer gets neither the mouse position nor the shift state
// from this call.
void TQuillCustomMemo::AutoCompletionListMouseUp(TObject*, TMouseButton Button, TShiftState, int, int)
{
    FCompleter->AutoCompletionListMouseUp(Button);
}
void TQuillCustomMemo::AcceptAutoCompletion(bool AddParentheses) { FCompleter->AcceptAutoCompletion(AddParentheses); }
void TQuillCustomMemo::CheckCompletionTrigger(char32_t Key) { FCompleter->CheckCompletionTrigger(Key); }
void TQuillCustomMemo::CompletionTimerTick() { FCompleter->CompletionTimerTick(); }

// The parameter and hover hints.
void TQuillCustomMemo::DoGetParameterHint(const std::string& AToken, std::string& AParameterHint, bool& Handled)
{
    // AParameterHint and Handled carry the answer back by reference. Neither is reset here, so the
    // caller should initialise both before calling.
    FHints->DoGetParameterHint(AToken, AParameterHint, Handled);
}
void TQuillCustomMemo::ShowParameterHint() { FHints->ShowParameterHint(); }
void TQuillCustomMemo::HideHint() { FHints->HideHint(); }
bool TQuillCustomMemo::ParameterHintVisible() const { return FHints->ParameterHintVisible(); }
void TQuillCustomMemo::FollowCaretWithHint() { FHints->FollowCaretWithHint(); }
// The memo stores nothing itself in this setter or the delay setter below. The value goes straight
// to the hint service, so any change in how it is applied belongs there.
void TQuillCustomMemo::SetAutoHintParameters(TAutoHintParameters Value) { FHints->SetAutoHintParameters(Value); }
void TQuillCustomMemo::SetAutoHintParameterDelay(int Value) { FHints->SetAutoHintParameterDelay(Value); }
// Message is passed by reference, so whatever the hint service writes into it is visible to the
// message's sender.
void TQuillCustomMemo::HandleHintShow(TMessage& Message) { FHints->HandleHintShow(Message); }
void TQuillCustomMemo::ForgetHoverHint(int X, int Y) { FHints->ForgetHoverHint(X, Y); }

// Auto-correct.
void TQuillCustomMemo::CorrectWordAtCaret() { FAutoCorrector->CorrectWordAtCaret(); }

// The settings file.
void TQuillCustomMemo::SaveMemoSettingsToFile(const std::string& FileName)
{
    // Unlike the HTML and RTF saves, this returns no success flag. An exception from the settings
    // service would pass through to the caller, as nothing here catches it.
    FSettingsFile->SaveMemoSettingsToFile(FileName);
}
void TQuillCustomMemo::LoadMemoSettingsFromFile(const std::string& FileName)
{
    FSettingsFile->LoadMemoSettingsFromFile(FileName);
}
