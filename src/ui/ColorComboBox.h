#pragma once

#include "model/DateTime.h"

#include <QComboBox>

namespace tallomir {

// A drop-down of the named colours, each drawn as a swatch before its name. A colour without a name is shown
// as its #RRGGBB text in an extra first entry, so that any colour can be the current one.
class TColorComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TColorComboBox(QWidget* AParent = nullptr);

    // The colour of the current entry, opaque; 0 when there is none.
    TAlphaColor Color() const;
    // Makes the entry of AColor (alpha ignored) current. Emits ColorChanged only when the entry changes.
    void SetColor(TAlphaColor AColor);

Q_SIGNALS:
    void ColorChanged();

private:
    void AddEntry(int AIndex, const QString& AName, TAlphaColor AColor);

    // True while the first entry holds an unnamed colour.
    bool FHasCustomEntry = false;
};

}  // namespace tallomir
