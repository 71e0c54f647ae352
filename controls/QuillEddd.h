// The typed edit's drag and drop: a reader of the text and files a drag
// offers, a drop target that hands them to overridable operations, a drop
// source, and the data object a drag of text carries.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/GetOnlyDataObject.h"

class TStringList;
class TQuillEdit;

namespace controls {

// Reads plain text (CF_TEXT), rich text and dropped files of a dragged data object.
class TEnumFormats : public ui::TFormatReader {
public:
    explicit TEnumFormats(IDataObject* DataObject);
    ~TEnumFormats() override;

    bool HasText();
    bool HasRTF();
    bool HasFile();
    // Empty when absent or unreadable.
    std::string Text();
    std::string RTF();
    // Reads the dropped file names into the list; false when there are none.
    bool ReadFiles();
    TStringList& Files() noexcept { return *FFiles; }

private:
    std::unique_ptr<TStringList> FFiles;
};

// The text (and rich text, while that is switched on) a drag from an edit offers.
class TSourceDataObject : public TGetOnlyDataObject {
public:
    TSourceDataObject(std::string text, std::string rtf);

    HRESULT GetData(const FORMATETC& formatetcIn, STGMEDIUM& medium) override;
    HRESULT QueryGetData(const FORMATETC& formatetc) override;
    HRESULT SetData(const FORMATETC& formatetc, STGMEDIUM& medium, bool fRelease) override;
    HRESULT EnumFormatEtc(DWORD dwDirection, std::shared_ptr<IEnumFORMATETC>& enumFormatEtc) override;

    std::string textdata;
    std::string rtfdata;
};

// CF_TEXT, CF_UNICODETEXT and rich text, in that order.
class TSourceEnumFormatEtc : public ui::TFormatList {
public:
    explicit TSourceEnumFormatEtc(std::size_t Index = 0);
};

// Rich text takes part in edit drags only when switched on; nothing switches it on.
bool EditRTFSupport();

} // namespace controls

class TAEDropTarget : public IDropTarget {
public:
    HRESULT DragEnter(IDataObject* dataObj, DWORD grfKeyState, TPoint pt, DWORD& dwEffect) override;
    HRESULT DragOver(DWORD grfKeyState, TPoint pt, DWORD& dwEffect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* dataObj, DWORD grfKeyState, TPoint pt, DWORD& dwEffect) override;

    // What a drop hands over; Point is in screen coordinates.
    virtual void DropText(TPoint Point, const std::string& Text);
    virtual void DropRTF(TPoint Point, const std::string& Text);
    virtual void DropFiles(TPoint Point, TStringList& Files);
    // Allows by default; clearing Allow refuses the drop at that point.
    virtual void DragMouseMove(TPoint Point, bool& Allow);

protected:
    bool FOk = false;
};

class TAEDropSource : public IDropSource {
public:
    HRESULT QueryContinueDrag(bool fEscapePressed, DWORD grfKeyState) override;
    HRESULT GiveFeedback(DWORD dwEffect) override;
    bool NoAccept() const noexcept { return fNoAccept; }

private:
    bool fNoAccept = false;
};

// The drop target of one edit: a drop caret follows the pointer and the
// dropped text goes in where it points.
class TEditDropTarget : public TAEDropTarget {
public:
    explicit TEditDropTarget(TQuillEdit& AEdit);
    void DragMouseMove(TPoint Point, bool& Allow) override;
    void DropText(TPoint Point, const std::string& Text) override;

private:
    TQuillEdit* FQuillEdit;
};

// Drags text and rich text; DRAGDROP_S_CANCEL when the last feedback showed
// that no target takes it, else the drag's result.
HRESULT BeginTextDrag(const std::string& Text, const std::string& RichText, DWORD AllowedEffects, DWORD& Effect);
