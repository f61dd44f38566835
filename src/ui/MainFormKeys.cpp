// The popup from the keyboard, and the join buttons of its rows.
#include "ui/EventListDelegate.h"
#include "ui/MainForm.h"

namespace tallomir {

// Turns keys and points on the list into the actions the mouse gives. Enter goes through
// ActivateRow, which stores a point in the middle of the row in FListViewMousePos and then calls
// ListDblClick, so both paths read the row from that shared position. The key handlers return true
// when they took the key. The join button is found by asking TEventListDelegate for its rectangle
// with the list's font metrics, and a row offers one only when its JoinRole data is true.
bool TMainForm::ListKeyPress(const QKeyEvent& AKey)
{
    const int LRow = AgendaList->currentIndex().row();
    switch (AKey.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // A negative result means there is no row that way; the selection stays and the key is
            // still reported as taken.
            const int LNext = Agenda->NextEventRow(LRow, AKey.key() == Qt::Key_Down ? 1 : -1);
            if (LNext >= 0) {
                HideEventDetails();
                AgendaList->setCurrentIndex(Agenda->index(LNext));
                AgendaList->scrollTo(Agenda->index(LNext));
            }
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ActivateRow(LRow);
            return true;
        case Qt::Key_J:
            // Any modifier but the keypad one, as in Ctrl+J, leaves the key to others.
            if (AKey.modifiers() & ~Qt::KeypadModifier)
                return false;
            JoinRow(LRow);
            return true;
        default:
            return false;
    }
}

bool TMainForm::CalendarKeyPress(const QKeyEvent& AKey)
{
    // The arrows and Page Up/Down are the month view's own; Home goes to today rather than to the week's start.
    if (AKey.key() != Qt::Key_Home || AKey.modifiers() != Qt::NoModifier)
        return false;
    TodayClick();
    return true;
}

void TMainForm::ActivateRow(int ARow)
{
    if (ARow < 0 || ARow >= Agenda->rowCount())
        return;
    const QRect LRect = AgendaList->visualRect(Agenda->index(ARow));
    FListViewMousePos = QPointF(AgendaList->viewport()->width() / 2.0, LRect.center().y());
    ListDblClick();
}

void TMainForm::JoinRow(int ARow)
{
    if (ARow >= 0 && Agenda->index(ARow).data(TAgendaModel::JoinRole).toBool())
        FServices->OpenMeeting(*Agenda->EventAt(ARow));
}

bool TMainForm::OnJoinButton(const QPointF& APoint) const
{
    const int LRow = ListItemAtPoint(APoint);
    if (LRow < 0 || !Agenda->index(LRow).data(TAgendaModel::JoinRole).toBool())
        return false;
    const QRect LRow0 = AgendaList->visualRect(Agenda->index(LRow));
    return QRectF(TEventListDelegate::JoinButtonRect(LRow0, AgendaList->fontMetrics())).contains(APoint);
}

}  // namespace tallomir
