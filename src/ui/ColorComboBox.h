#pragma once

#include "model/DateTime.h"

#include <QComboBox>

namespace tallomir {

// A drop-down of the calendar palette's named colours, each drawn as a swatch before its name, ending with
// "Custom…", which opens the colour dialog. A colour outside the palette (stored by an older version, given by
// Google or chosen in the dialog) is shown as its #RRGGBB text in an extra first entry, so that any colour can be
// the current one and is kept as it is.
class TColorComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TColorComboBox(QWidget* AParent = nullptr);

    // The colour of the current entry, opaque; 0 when there is none.
    TAlphaColor Color() const;
    // Makes the entry of AColor (alpha ignored) current. Emits ColorChanged only when the entry changes.
    void SetColor(TAlphaColor AColor);
    // No entry current, without ColorChanged.
    void ClearColor();
    // The index of the "Custom…" entry.
    int CustomEntryIndex() const;

Q_SIGNALS:
    // The user or SetColor changed the colour.
    void ColorChanged();

private:
    void EntryChosen(int AIndex);
    // Makes the entry of AColor current without signals, making or replacing the unnamed entry when the palette
    // lacks it (or dropping that entry when AKeepUnnamed is false and the palette has the colour). True when
    // the colour shown changed.
    bool ShowColor(TAlphaColor AColor, bool AKeepUnnamed);

    // True while the first entry holds an unnamed colour.
    bool FHasUnnamedEntry = false;
    // The entry current before "Custom…" was chosen, to go back to when the dialog is cancelled.
    int FShownIndex = -1;
};

}  // namespace tallomir
