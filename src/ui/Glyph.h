#pragma once

#include "ui/ImageList.h"

#include <QWidget>

namespace tallomir {

// Shows one picture of an image list, chosen by index, fitted into the widget and centred; sharp at any
// size and display scale. An index outside the list shows nothing.
class TGlyph : public QWidget {
    Q_OBJECT

public:
    explicit TGlyph(QWidget* AParent = nullptr);

    // Not owned; must outlive the glyph.
    const TImageList* Images() const { return FImages; }
    void SetImages(const TImageList* AImages);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int AIndex);

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    const TImageList* FImages = nullptr;
    int FImageIndex = -1;
};

}  // namespace tallomir
