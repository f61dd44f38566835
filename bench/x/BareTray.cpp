// The floor for the start: a bare Qt Widgets tray program with what the popup holds (a month calendar and a
// 200-row list, both hidden) and an icon painted in memory; nothing is read from disk. bench/popup_bench.sh starts
// it beside the program.
#include <QApplication>
#include <QCalendarWidget>
#include <QListWidget>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication LApp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QWidget LPopup(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    auto* LLayout = new QVBoxLayout(&LPopup);
    LLayout->addWidget(new QCalendarWidget(&LPopup));
    auto* LList = new QListWidget(&LPopup);
    for (int LRow = 0; LRow < 200; ++LRow)
        LList->addItem(QStringLiteral("Event %1").arg(LRow));
    LLayout->addWidget(LList);
    QPixmap LPicture(22, 22);
    LPicture.fill(QColor(0x2F, 0x8C, 0xFF));
    QSystemTrayIcon LIcon{QIcon(LPicture)};
    LIcon.show();
    return QApplication::exec();
}
