// The languages window: the map's 54 languages; clicking one switches the map to it.
#pragma once

#include "map/UGeolithCommon.h"
#include "platform/ui/Forms.h"

#include <array>
#include <string_view>

class TStringGrid;

// The names shown, in the order of TLanguageName.
extern const std::array<std::string_view, 54> LanguageNames;

// The languages in the order the list shows them: "Default" first, then the
// others by their shown names, so that a language is found where a person looks.
const std::array<TLanguageName, 54>& LanguagesAsListed();

class TFrmLanguages : public TForm {
    VISTRA_CLASS(TFrmLanguages, TForm)

    explicit TFrmLanguages(TComponent* AOwner);
    ~TFrmLanguages() override;

    void FormCreate(TObject* Sender);
    // Marks the map's language.
    void FormShow(TObject* Sender);
    // The row that shows Language.
    int RowOf(TLanguageName Language) const;
    void FormClose(TObject* Sender, TCloseAction& Action);
    void SGLanguagesClick(TObject* Sender);

    TStringGrid* SGLanguages = nullptr;
};

extern TFrmLanguages* FrmLanguages;
