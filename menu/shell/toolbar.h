// The toolbar's buttons: what each one shows, where, in which view, and what a
// click on it does. The overlay draws them; the click dispatch acts on them.
#pragma once
#include <cstdint>

enum class ButtonView : int32_t {
    NotImage,   // list view and grid
    List,
    Grid,
    ListOrGrid,
};

struct ToolbarButton {
    const char* label;
    int32_t id;
    int32_t gridOffset;
    int32_t listOffset;
    ButtonView shownIn;
    void (*action)();
    int32_t sleepAfter;  // milliseconds after the action, 0 for none, as in the key table
};

constexpr int32_t toolbarButtonCount = 16;
// In drawing order.
extern const ToolbarButton toolbarButtons[toolbarButtonCount];

bool ButtonShown(const ToolbarButton& button);
// The button's x offset from uiOffsetX in the view that is shown.
int32_t ButtonOffset(const ToolbarButton& button);
// Null for an id that is no button's.
const ToolbarButton* FindToolbarButton(int32_t id);

// The list view's offset goes into the saved offset and is set to 0.
void KeepListOffset();
// The saved offset comes back.
void RestoreListOffset();
// A click on empty canvas below the overlay strip, from any view but the single
// image: the list at its saved offset, the folder read again.
void ReturnToList();
// Enter on a grid cell and a right-click on one follow this rule: a cell with a
// picture (`pictureEntry`), shown or still loading, opens it in the single image; a
// cell without one (0: a folder's, another file's, a picture's that failed to decode,
// also while the page fills) is empty canvas, and the list comes back.
void OpenGridCell(int32_t pictureEntry);
// The player started for the selected entry, its window placed over the menu.
void LaunchSelectedFile();
// A clip's cell, clicked or entered, plays the clip as its list line does, selected
// for the list.
void PlayGridClip(int32_t clipEntry);
