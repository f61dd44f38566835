/*
 * Lays widgets out in rows that wrap at the available width. Each added item is stored with the
 * break flag and indent set beforehand by AddBreak or AddWidgetWithIndent, and addItem consumes
 * and resets them, so those calls must come right before the widget they apply to. DoLayout both
 * measures for heightForWidth and places for setGeometry, so the two always agree on where lines
 * break.
 */
#include "ui/FlowLayout.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace tallomir {

TFlowLayout::TFlowLayout(QWidget* AParent, int AGap) : QLayout(AParent), FGap(AGap)
{
    setContentsMargins(0, 0, 0, 0);
}

TFlowLayout::~TFlowLayout()
{
    // Items are taken from the front one at a time until takeAt returns null on the empty list.
    while (QLayoutItem* LItem = takeAt(0))
        delete LItem;
}

void TFlowLayout::SetGap(int AGap)
{
    FGap = AGap;
    invalidate();
}

void TFlowLayout::AddBreak()
{
    // Only a flag is set here; the break attaches to the next item that addItem receives.
    FPendingBreak = true;
}

void TFlowLayout::AddWidgetWithIndent(QWidget* AWidget, int AIndent)
{
    // The indent is set before addWidget, which reaches addItem through QLayout, where the indent
    // is stored and reset.
    FPendingIndent = AIndent;
    addWidget(AWidget);
}

void TFlowLayout::addItem(QLayoutItem* AItem)
{
    FEntries.append({AItem, FPendingBreak, FPendingIndent});
    FPendingBreak = false;
    FPendingIndent = 0;
}

int TFlowLayout::count() const
{
    return static_cast<int>(FEntries.size());
}

QLayoutItem* TFlowLayout::itemAt(int AIndex) const
{
    // Returning null past the end is how QLayout's walk over the items finds where they stop.
    return AIndex >= 0 && AIndex < FEntries.size() ? FEntries[AIndex].Item : nullptr;
}

QLayoutItem* TFlowLayout::takeAt(int AIndex)
{
    if (AIndex < 0 || AIndex >= FEntries.size())
        return nullptr;
    QLayoutItem* LItem = FEntries.takeAt(AIndex).Item;
    invalidate();
    return LItem;
}

Qt::Orientations TFlowLayout::expandingDirections() const
{
    // The layout never asks for extra space in either direction.
    return {};
}

bool TFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TFlowLayout::heightForWidth(int AWidth) const
{
    // This is a dry run starting at y 0, and the returned height includes both the top and bottom
    // margins.
    return DoLayout(QRect(0, 0, AWidth, 0), true);
}

QSize TFlowLayout::minimumSize() const
{
    QSize LSize;
    for (const TEntry& LEntry : FEntries)
        LSize = LSize.expandedTo(LEntry.Item->minimumSize() + QSize(LEntry.Indent, 0));
    const QMargins LMargins = contentsMargins();
    return LSize + QSize(LMargins.left() + LMargins.right(), LMargins.top() + LMargins.bottom());
}

QSize TFlowLayout::sizeHint() const
{
    // The preferred size equals the minimum, so the actual height comes from heightForWidth.
    return minimumSize();
}

void TFlowLayout::setGeometry(const QRect& ARect)
{
    QLayout::setGeometry(ARect);
    DoLayout(ARect, false);
}

int TFlowLayout::DoLayout(const QRect& ARect, bool ADryRun) const
{
    const QRect LArea = ARect.marginsRemoved(contentsMargins());
    struct TPlaced {
        QLayoutItem* Item;
        int X;
        QSize Size;
    };
    std::vector<TPlaced> LLine;
    int LY = LArea.top();
    int LX = LArea.left();
    int LLineHeight = 0;
    const auto LEndLine = [&] {
        // Each item is centred in its line: a 20-pixel item in a 30-pixel line is placed 5 pixels
        // down.
        if (!ADryRun)
            for (const TPlaced& LPlaced : LLine)
                LPlaced.Item->setGeometry(
                    QRect(QPoint(LPlaced.X, LY + (LLineHeight - LPlaced.Size.height()) / 2), LPlaced.Size));
        // Only a line that held items advances Y, so a break on an empty line, or two breaks in a
        // row, adds no blank line.
        if (!LLine.empty())
            LY += LLineHeight + FGap;
        LLine.clear();
        LX = LArea.left();
        LLineHeight = 0;
    };
    for (const TEntry& LEntry : FEntries) {
        // Items of hidden widgets report empty and take no space.
        if (LEntry.Item->isEmpty())
            continue;
        const QSize LSize = LEntry.Item->sizeHint();
        const int LLeft = LLine.empty() ? LX + LEntry.Indent : LX + FGap + LEntry.Indent;
        // A line wraps only when it already holds an item, so an item wider than the area sits
        // alone on its own line and overflows it.
        if (LEntry.BreakBefore || (!LLine.empty() && LLeft + LSize.width() > LArea.right() + 1))
            LEndLine();
        // After a wrap the line is empty again, so the gap is dropped and only the indent is kept.
        const int LPlaceX = LLine.empty() ? LX + LEntry.Indent : LLeft;
        LLine.push_back({LEntry.Item, LPlaceX, LSize});
        LX = LPlaceX + LSize.width();
        LLineHeight = std::max(LLineHeight, LSize.height());
    }
    const bool LHadLine = !LLine.empty();
    LEndLine();
    // The last line's gap is taken back. With lines of 20 and 30 pixels and a gap of 4, LY ends at
    // top + 58, and 54 is used.
    const int LUsed = (LHadLine ? LY - FGap : LY) - ARect.top();
    return std::max(LUsed, 0) + contentsMargins().bottom();
}

}  // namespace tallomir
