// The settings objects the string grid owns beside its collaborators': built
// with their defaults and wired to the grid, copied from another grid with
// the rest of what it copies, and rescaled with the owning form.
#pragma once

#include <memory>

class TBalloonSettings;
class TBands;
class TDragDropSettings;
class TFilterDropDown;
class TFloatingFooter;
class TGridControlLook;
class TGridProgressAppearance;
class TObject;
class TPrintSettings;
class TQuillHintInfo;
class TQuillStringGrid;
class TSearchFooter;
class TSizeWhileTyping;
class TStringList;
class TSyncGrid;

namespace grid {

struct TPaintSettings;

// What the settings objects tell the grid beyond its public face.
class TOwnedSettingsOwner {
public:
    virtual ~TOwnedSettingsOwner() = default;
    // A setting that shows changed: the grid repaints.
    virtual void AppearanceChanged() = 0;
    // The floating footer's layout changed: the grid makes room for it again.
    virtual void FloatingFooterLayoutChanged() = 0;
    virtual void BandsChanged(TObject* Sender) = 0;
    virtual void ShowModifiedChanged(TObject* Sender) = 0;
};

class TOwnedSettings {
public:
    // Builds every settings object with its defaults, in one fixed order,
    // the painter's own ones (fonts, pictures, background, modified marks)
    // into Paint; each reports its changes to Owner or to Grid.
    TOwnedSettings(TQuillStringGrid& Grid, std::unique_ptr<TOwnedSettingsOwner> Owner, TPaintSettings& Paint);
    ~TOwnedSettings();
    TOwnedSettings(const TOwnedSettings&) = delete;
    TOwnedSettings& operator=(const TOwnedSettings&) = delete;

    TGridControlLook& ControlLook() noexcept { return *FControlLook; }
    TPrintSettings& PrintSettings() noexcept { return *FPrintSettings; }
    TBalloonSettings& Balloon() noexcept { return *FBalloon; }
    TBands& Bands() noexcept { return *FBands; }
    TFloatingFooter& FloatingFooter() noexcept { return *FFloatingFooter; }
    TSearchFooter& SearchFooter() noexcept { return *FSearchFooter; }
    TDragDropSettings& DragDropSettings() noexcept { return *FDragDropSettings; }
    TSyncGrid& SyncGrid() noexcept { return *FSyncGrid; }
    TGridProgressAppearance& ProgressAppearance() noexcept { return *FProgressAppearance; }
    TFilterDropDown& FilterDropDown() noexcept { return *FFilterDropDown; }
    TSizeWhileTyping& SizeWhileTyping() noexcept { return *FSizeWhileTyping; }
    TQuillHintInfo& OfficeHint() noexcept { return *FOfficeHint; }
    TStringList& LookupItems() noexcept { return *FLookupItems; }

    // Copies the settings objects a grid's Assign takes from Source, its
    // own and the grid's other collaborators', in one fixed order.
    void Assign(TQuillStringGrid& Source);
    // The fixed and active cells' fonts grow by M / D with the owning form
    // (not while the grid is designed).
    void Rescale(int M, int D);

private:
    TQuillStringGrid& FGrid;
    TPaintSettings& FPaint;
    std::unique_ptr<TOwnedSettingsOwner> FOwner;
    std::unique_ptr<TGridControlLook> FControlLook;
    std::unique_ptr<TPrintSettings> FPrintSettings;
    std::unique_ptr<TBalloonSettings> FBalloon;
    std::unique_ptr<TBands> FBands;
    std::unique_ptr<TFloatingFooter> FFloatingFooter;
    std::unique_ptr<TSearchFooter> FSearchFooter;
    std::unique_ptr<TDragDropSettings> FDragDropSettings;
    std::unique_ptr<TSyncGrid> FSyncGrid;
    std::unique_ptr<TGridProgressAppearance> FProgressAppearance;
    std::unique_ptr<TFilterDropDown> FFilterDropDown;
    std::unique_ptr<TSizeWhileTyping> FSizeWhileTyping;
    std::unique_ptr<TQuillHintInfo> FOfficeHint;
    std::unique_ptr<TStringList> FLookupItems;
};

} // namespace grid
