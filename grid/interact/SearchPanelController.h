// The find panel's controller: it makes the panel under the grid, keeps it
// in step with SearchFooter, and answers the panel's edit and buttons by
// searching, stepping from hit to hit and highlighting. The search itself
// is the grid's (Find and the highlighting members); the controller asks
// for them, the overridable DoSearchFooterAction and the events through its
// owner, so that a derived grid's version and the events fire as always.
#pragma once

#include <memory>
#include <string>

class TSearchPanel;

namespace grid {

class TSearchPanelOwner;
class TCellLayout;

class TSearchPanelController {
public:
    // Follows SearchFooter; the panel itself (owned by the grid) is made
    // when first shown or asked for: a grid whose footer never shows, as
    // each sheet of a large workbook, pays nothing for its children and glyphs.
    // ALayout says where the rows lie; AOwner answers the rest.
    TSearchPanelController(std::unique_ptr<TSearchPanelOwner> AOwner, const TCellLayout& ALayout);
    // Frees the panel; SearchFooter's changes reach nobody from then on.
    ~TSearchPanelController();
    TSearchPanelController(const TSearchPanelController&) = delete;
    TSearchPanelController& operator=(const TSearchPanelController&) = delete;

    // The panel, made and brought in step with SearchFooter on first use.
    TSearchPanel& Panel();
    // Colours, captions, hints, the buttons shown and their style, the
    // height: the panel follows SearchFooter.
    void FooterChanged();
    // While the panel shows, scrolls until the last row ends above it.
    void ScrollAboveFooter();

    // --- The panel's events, as the grid's search handlers forward them.
    // The text typed: searched from the start with AutoSearch.
    void EditChange(const std::string& Text);
    // Next or Previous: a step from the last hit.
    void Step(bool Backward);
    void HighlightClick(bool Down);
    void Close();
    // An access key of Next, Previous or the highlight toggle while the
    // panel shows: works the button; True when the key was one.
    bool AccessKey(char32_t Key);

private:
    // Makes the panel and connects its events.
    void MakePanel();
    // The panel's match-case box as the search reads it.
    void TakeMatchCase();
    // Tags (On) or untags the panel's text in the search column, or in
    // every column for -1.
    void Highlight(bool On);

    std::unique_ptr<TSearchPanelOwner> FOwner;
    TSearchPanelOwner& Owner;
    const TCellLayout& Layout;
    TSearchPanel* FPanel = nullptr;
};

} // namespace grid
