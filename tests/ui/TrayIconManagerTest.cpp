/*
 * Tests a tray icon manager: its menu order, texts and pictures, how tray clicks and menu commands
 * become events, how the tooltip is cut, what happens without a tray, and how a resume from sleep
 * is reported. Each test builds the manager around a resume detector driven by manually advanced
 * test clocks, then acts on the tray icon or the menu actions and checks what an event log
 * recorded. Menu actions are looked up by the command stored in their data, not by their position
 * or text.
 */
#include "support/TestSleepClocks.h"
#include "support/TestSupport.h"
#include "ui/Pictures.h"
#include "ui/TrayIconManager.h"

#include <QCursor>
#include <QDBusConnection>
#include <QTest>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// Counts each event of a manager and keeps what it was raised with.
struct TEventLog {
    // The order in which events were raised, for every kind of event.
    QStringList Names;
    // Only toggle and show add a point, so indices here do not line up with Names.
    QList<QPoint> Points;
    // Only the notify-style events (exit, settings, help, tutorial, wake) add a sender.
    QList<TTrayIconManager*> Senders;

    // The returned handler captures this, so the log must stay alive while the manager can still
    // call it.
    TTrayNotifyEvent Notify(const QString& AName)
    {
        return [this, AName](TTrayIconManager* ASender) {
            Names.append(AName);
            Senders.append(ASender);
        };
    }
    // Assigns all seven handlers, so every event the manager raises shows up in Names.
    void Attach(TTrayIconManager& AManager)
    {
        AManager.SetOnToggle([this](const QPoint& APoint) {
            Names.append(QStringLiteral("toggle"));
            Points.append(APoint);
        });
        AManager.SetOnShowApp([this](const QPoint& APoint) {
            Names.append(QStringLiteral("show"));
            Points.append(APoint);
        });
        AManager.SetOnExit(Notify(QStringLiteral("exit")));
        AManager.SetOnSettings(Notify(QStringLiteral("settings")));
        AManager.SetOnHelp(Notify(QStringLiteral("help")));
        AManager.SetOnTutorial(Notify(QStringLiteral("tutorial")));
        AManager.SetOnSystemWake(Notify(QStringLiteral("wake")));
    }
};

std::unique_ptr<TResumeDetector> DetectorWithoutBus(std::shared_ptr<TSleepClocks> AClocks)
{
    // The D-Bus connection is only named, never opened here, so the detector has no bus to listen
    // on and the tests drive it through the manual clocks.
    return std::make_unique<TResumeDetector>(std::move(AClocks), QDBusConnection(QStringLiteral("tallomir-no-bus")));
}

QAction* MenuAction(TTrayIconManager& AManager, TTrayIconManager::TMenuCommand ACommand)
{
    // Separators are skipped because they carry no command in their data.
    for (QAction* LAction : AManager.Menu()->actions())
        if (!LAction->isSeparator() && LAction->data().toInt() == ACommand)
            return LAction;
    return nullptr;
}

TEST(TrayIconManager, MenuHasTheCommandsInOrderWithASeparatorBeforeExit)
{
    TTrayIconManager LManager(DetectorWithoutBus(std::make_shared<test::TManualSleepClocks>()));
    QStringList LTexts;
    for (const QAction* LAction : LManager.Menu()->actions())
        LTexts.append(LAction->isSeparator() ? QStringLiteral("-") : LAction->text());
    // Five commands and one separator, with the separator placed just before Exit App.
    EXPECT_EQ(LTexts, QStringList({"Show App", "Settings", "Help", "Tutorial", "-", "Exit App"}));
    // The tray icon's context menu is the same menu object the manager exposes.
    EXPECT_EQ(LManager.TrayIcon()->contextMenu(), LManager.Menu());
}

TEST(TrayIconManager, MenuTextsFollowTheLanguage)
{
    // The language is set before the manager is built, and the menu texts come out in Italian.
    test::TScopedLanguage LItalian(TLanguage::Italian);
    TTrayIconManager LManager(DetectorWithoutBus(std::make_shared<test::TManualSleepClocks>()));
    EXPECT_EQ(MenuAction(LManager, TTrayIconManager::cmdShowApp)->text(), QStringLiteral("Mostra app"));
    EXPECT_EQ(MenuAction(LManager, TTrayIconManager::cmdExitApp)->text(), QStringLiteral("Esci dall'app"));
}

TEST(TrayIconManager, MenuPicturesComeFromTheImageListWhenItHasThem)
{
    const TImageList LProgram = ProgramPictures();
    const QStringList LFour = {AppIconFile(), AppIconFile(), AppIconFile(), AppIconFile()};
    const TImageList LFourPictures(LFour);
    struct TCase {
        const char* Name;
        const TImageList* Images;
        std::vector<TTrayIconManager::TMenuCommand> WithPicture;
    };
    // The cases run in this order on one manager, so each SetMenuImages call replaces the pictures
    // left by the previous case.
    const TCase LCases[] = {
        {"no list", nullptr, {}},
        {"four pictures", &LFourPictures, {TTrayIconManager::cmdSettings, TTrayIconManager::cmdExitApp}},
        {"the program's pictures",
         &LProgram,
         {TTrayIconManager::cmdShowApp, TTrayIconManager::cmdSettings, TTrayIconManager::cmdHelp,
          TTrayIconManager::cmdTutorial, TTrayIconManager::cmdExitApp}},
    };
    const TTrayIconManager::TMenuCommand LAll[] = {TTrayIconManager::cmdShowApp, TTrayIconManager::cmdSettings,
                                                   TTrayIconManager::cmdHelp, TTrayIconManager::cmdTutorial,
                                                   TTrayIconManager::cmdExitApp};
    TTrayIconManager LManager(DetectorWithoutBus(std::make_shared<test::TManualSleepClocks>()));
    for (const TCase& LCase : LCases) {
        LManager.SetMenuImages(LCase.Images);
        for (const auto LCommand : LAll) {
            // A command should have a picture only when its case lists it in WithPicture.
            const bool LExpected = std::count(LCase.WithPicture.begin(), LCase.WithPicture.end(), LCommand) > 0;
            EXPECT_EQ(!MenuAction(LManager, LCommand)->icon().isNull(), LExpected)
                << LCase.Name << ", command " << LCommand;
        }
    }
}

TEST(TrayIconManager, MenuPicturesAreDrawnForTheDisplayScale)
{
    const TImageList LImages = ProgramPictures();
    TTrayIconManager LManager(DetectorWithoutBus(std::make_shared<test::TManualSleepClocks>()));
    // The scale starts at 1.0 before any list is set.
    EXPECT_FLOAT_EQ(LManager.MenuImageScale(), 1.0f);
    LManager.SetMenuImages(&LImages);
    LManager.SetMenuImageScale(2.0f);
    const QSize LLogical(16, 16);
    // A 16x16 logical size at a device pixel ratio of 2 gives 16 * 2 = 32 pixels on each side.
    const QPixmap LPicture = MenuAction(LManager, TTrayIconManager::cmdHelp)->icon().pixmap(LLogical, 2.0);
    EXPECT_EQ(LPicture.size(), QSize(32, 32));
}

TEST(TrayIconManager, ClicksAndCommandsRaiseTheirEventsWithTheCursorPosition)
{
    TTrayIconManager LManager(DetectorWithoutBus(std::make_shared<test::TManualSleepClocks>()));
    TEventLog LLog;
    LLog.Attach(LManager);

    // The cursor is read when the event fires: Trigger logs toggle at (123, 45), the context,
    // double and middle clicks log nothing, and Show App logs show at (300, 200).
    QCursor::setPos(123, 45);
    Q_EMIT LManager.TrayIcon()->activated(QSystemTrayIcon::Trigger);
    Q_EMIT LManager.TrayIcon()->activated(QSystemTrayIcon::Context);
    Q_EMIT LManager.TrayIcon()->activated(QSystemTrayIcon::DoubleClick);
    Q_EMIT LManager.TrayIcon()->activated(QSystemTrayIcon::MiddleClick);
    QCursor::setPos(300, 200);
    MenuAction(LManager, TTrayIconManager::cmdShowApp)->trigger();
    for (const auto LCommand : {TTrayIconManager::cmdSettings, TTrayIconManager::cmdHelp, TTrayIconManager::cmdTutorial,
                                TTrayIconManager::cmdExitApp})
        MenuAction(LManager, LCommand)->trigger();

    EXPECT_EQ(LLog.Names, QStringList({"toggle", "show", "settings", "help", "tutorial", "exit"}));
    // Only two points are expected, because only toggle and show carry a point.
    EXPECT_EQ(LLog.Points, QList<QPoint>({QPoint(123, 45), QPoint(300, 200)}));
    for (TTrayIconManager* LSender : LLog.Senders)
        EXPECT_EQ(LSender, &LManager);
}

// Only the events that have a handler raise anything; every other click and command is dropped quietly.
TEST(TrayIconManager, UnassignedEventsAreSkipped)
{
    TTrayIconManager LManager(DetectorWithoutBus(std::make_shared<test::TManualSleepClocks>()));
    TEventLog LLog;
    LManager.SetOnHelp(LLog.Notify(QStringLiteral("help")));
    Q_EMIT LManager.TrayIcon()->activated(QSystemTrayIcon::Trigger);
    // All five commands are triggered, which shows that the events without handlers are reached
    // but log nothing.
    int LTriggered = 0;
    for (QAction* LAction : LManager.Menu()->actions())
        if (!LAction->isSeparator()) {
            LAction->trigger();
            ++LTriggered;
        }
    EXPECT_EQ(LTriggered, 5);
    EXPECT_EQ(LLog.Names, QStringList({"help"}));
    EXPECT_EQ(LLog.Senders, QList<TTrayIconManager*>({&LManager}));
}

TEST(TrayIconManager, TooltipShowsTheFirst127Characters)
{
    TTrayIconManager LManager(DetectorWithoutBus(std::make_shared<test::TManualSleepClocks>()));
    EXPECT_EQ(LManager.TrayIcon()->toolTip(), QStringLiteral("Tallomir"));

    // 200 characters are cut to 127 on the icon, while Tooltip still returns the full text.
    const QString LLong = QString(200, u'x');
    LManager.SetTooltip(LLong);
    EXPECT_EQ(LManager.Tooltip(), LLong);
    EXPECT_EQ(LManager.TrayIcon()->toolTip(), QString(127, u'x'));

    // A character outside the basic plane is never cut in half.
    const QString LEmoji = QString(126, u'y') + QString::fromUcs4(U"\U0001F4C5") + QStringLiteral("z");
    LManager.SetTooltip(LEmoji);
    EXPECT_EQ(LManager.TrayIcon()->toolTip(), QString(126, u'y'));
}

TEST(TrayIconManager, WithoutATrayTheIconIsNotAvailable)
{
    // The offscreen platform has no tray, like a desktop without a notification area.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    TTrayIconManager LManager(DetectorWithoutBus(std::make_shared<test::TManualSleepClocks>()));
    // With no tray the icon is never added, and calling Refresh does not change that.
    EXPECT_FALSE(LManager.IconAdded());
    EXPECT_FALSE(LManager.IconIsAvailable());
    LManager.Refresh();
    EXPECT_FALSE(LManager.IconAdded());
}

TEST(TrayIconManager, AResumeRaisesOnSystemWakeOnce)
{
    auto LClocks = std::make_shared<test::TManualSleepClocks>();
    auto LDetector = DetectorWithoutBus(LClocks);
    // A raw pointer is kept before ownership moves into the manager, and it is used only while
    // LManager is alive.
    TResumeDetector* LResume = LDetector.get();
    TTrayIconManager LManager(std::move(LDetector));
    TEventLog LLog;
    LLog.Attach(LManager);

    // The manual clocks jump one hour (3,600,000 ms), which the detector reads as a sleep.
    LClocks->Sleep(3600 * 1000);
    LResume->CheckClocks();
    // The second check sees no new gap, so the log gets only one wake.
    LResume->CheckClocks();
    EXPECT_EQ(LLog.Names, QStringList({"wake"}));
    EXPECT_EQ(LLog.Senders.value(0), &LManager);
}

}  // namespace
}  // namespace tallomir
