#pragma once

#include <QLayout>
#include <QList>
#include <QMargins>

namespace tallomir {

// Places its widgets left to right and starts a new line when the next one would pass the right edge, or after
// a break. Line heights follow the tallest widget of the line; widgets of a line are centred vertically.
class TFlowLayout : public QLayout {
public:
    explicit TFlowLayout(QWidget* AParent = nullptr, int AGap = 0);
    ~TFlowLayout() override;

    int Gap() const { return FGap; }
    void SetGap(int AGap);
    // The next widget added starts a new line.
    void AddBreak();
    // Extra space left of one widget, on top of the gap.
    void AddWidgetWithIndent(QWidget* AWidget, int AIndent);

    void addItem(QLayoutItem* AItem) override;
    int count() const override;
    QLayoutItem* itemAt(int AIndex) const override;
    QLayoutItem* takeAt(int AIndex) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int AWidth) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& ARect) override;

private:
    struct TEntry {
        QLayoutItem* Item = nullptr;
        bool BreakBefore = false;
        int Indent = 0;
    };
    // Lays the items out inside ARect (only measures when ADryRun); returns the height used.
    int DoLayout(const QRect& ARect, bool ADryRun) const;

    QList<TEntry> FEntries;
    int FGap;
    bool FPendingBreak = false;
    int FPendingIndent = 0;
};

}  // namespace tallomir
