// The office-style hint content: copying and the emptiness test.
#include "grid/util/QuillHintInfo.h"

#include "platform/classes/StringList.h"
#include "render/GDIPicture.h"

// Holds and copies the content of one hint. The constructor creates the picture and the notes at
// once, and they live as long as the hint, which lets Picture() and Notes() dereference without a
// null test.
TQuillHintInfo::TQuillHintInfo() : FPicture(std::make_unique<TGDIPPicture>()), FNotes(std::make_unique<TStringList>())
{
}

// Defined here because unique_ptr needs the complete picture and string list types to delete them,
// and the header only forward-declares both.
TQuillHintInfo::~TQuillHintInfo() = default;

void TQuillHintInfo::Assign(const TPersistent* Source)
{
    auto* other = dynamic_cast<const TQuillHintInfo*>(Source);
    // A null source or one of another class makes the cast yield null.
    if (!other || other == this) return;
    FTitle = other->FTitle;
    FNotes->Assign(other->FNotes.get());
    FShowHelp = other->FShowHelp;
    // Assigns into the existing picture instead of replacing the pointer, so references obtained
    // from Picture() stay valid.
    FPicture->Assign(other->FPicture.get());
    FWideTitle = other->FWideTitle;
    FWideNotes = other->FWideNotes;
}

bool TQuillHintInfo::IsEmpty() const
{
    return FTitle.empty() && FNotes->Text().empty();
}

void TQuillHintInfo::SetPicture(const TGDIPPicture& Value)
{
    FPicture->Assign(&Value);
}

void TQuillHintInfo::SetNotes(const TStringList& Value)
{
    FNotes->Assign(&Value);
}
