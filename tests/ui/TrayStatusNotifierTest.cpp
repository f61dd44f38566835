/*
 * Tests the tray icon's StatusNotifierItem path end to end over a private D-Bus session bus. The
 * suite publishes its own watcher on a thread of its own. Each test's SetUp then builds a
 * TTrayIconManager, waits until the watcher records a new registration, and keeps that service
 * name. The helpers talk to the item through a second named connection, the way a tray host would:
 * Call sends asynchronously while the GUI event loop keeps running, Property reads one property,
 * and TooltipTitle, ReadPixmaps, MenuItems and ReadLayout unpack the D-Bus structures. The
 * callbacks set on the manager only append to lists, which the tests then check.
 */
#include "support/TestSleepClocks.h"
#include "ui/Pictures.h"
#include "ui/TrayIconManager.h"

#include <QCursor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMutex>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

// The StatusNotifierItem path (KDE Plasma, GNOME with AppIndicator): a watcher of our own on a private session
// bus, then the item Qt registers there, read and driven over D-Bus like a desktop's tray would. Needs a display
// and that bus: run by in_display.sh, skipped elsewhere.

namespace tallomir {

// Answers as a status notifier watcher under the name and path SetUpTestSuite registers, with its
// properties and slots exported to D-Bus. It runs on the suite's watcher thread while the tests
// read FItems from the GUI thread, so every access to FItems goes through FMutex.
class TStatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)

public:
    // Returns a copy taken under the lock; the tests compare its size before and after an action
    // to spot a new registration.
    QStringList RegisteredStatusNotifierItems() const
    {
        QMutexLocker LLock(&FMutex);
        return FItems;
    }
    // Always reports a host as present, and protocol version 0.
    bool IsStatusNotifierHostRegistered() const { return true; }
    int ProtocolVersion() const { return 0; }

public Q_SLOTS:
    // Appends on every call, repeats included, so a second registration of the same service still
    // grows the list; SetUp and the resume test rely on that growth.
    void RegisterStatusNotifierItem(const QString& AService)
    {
        QMutexLocker LLock(&FMutex);
        FItems.append(AService);
    }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    mutable QMutex FMutex;
    QStringList FItems;
};

// Counts the D-Bus signals it is connected to.
class TSignalCounter : public QObject {
    Q_OBJECT

public:
    // Public so a test can read it and reset it to 0 between phases.
    int Count = 0;

public Q_SLOTS:
    void Received() { ++Count; }
};

namespace {

const QString ItemPath = QStringLiteral("/StatusNotifierItem");
const QString ItemInterface = QStringLiteral("org.kde.StatusNotifierItem");

class TrayStatusNotifier : public ::testing::Test {
protected:
    // The watcher answers from a thread of its own: Qt asks it, blocking, from the GUI thread.
    static void SetUpTestSuite()
    {
        // Without the xcb platform or the private bus variable the statics stay null, and SetUp
        // then skips every test.
        if (QGuiApplication::platformName() != QLatin1String("xcb") ||
            !qEnvironmentVariableIsSet("TALLOMIR_TEST_PRIVATE_BUS"))
            return;
        // A named connection of its own, separate from the client connection the tests call
        // through.
        QDBusConnection LBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher"));
        FWatcherThread = new QThread;
        FWatcher = new TStatusNotifierWatcher;
        // Moved before the thread starts, so the object belongs to that thread from its first
        // event and D-Bus calls to it are served there.
        FWatcher->moveToThread(FWatcherThread);
        FWatcherThread->start();
        LBus.registerObject(QStringLiteral("/StatusNotifierWatcher"), FWatcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
        // The service name is claimed only after the object is registered, so a caller that sees
        // the name finds the path ready.
        LBus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }

    static void TearDownTestSuite()
    {
        if (!FWatcherThread)
            return;
        // Disconnects first so no call reaches the watcher during teardown; the thread is stopped
        // and joined before the watcher living on it is deleted.
        QDBusConnection::disconnectFromBus(QStringLiteral("watcher"));
        FWatcherThread->quit();
        FWatcherThread->wait();
        delete FWatcher;
        delete FWatcherThread;
        FWatcher = nullptr;
        FWatcherThread = nullptr;
    }

    void SetUp() override
    {
        if (!FWatcher)
            GTEST_SKIP() << "needs a display and a private session bus (in_display.sh)";
        // The connection the helpers call and listen through.
        FClient = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
        // Counted before the manager exists, so the wait below succeeds only on the registration
        // this manager makes.
        const int LBefore = FWatcher->RegisteredStatusNotifierItems().size();
        // The detector gets a connection name that nothing here opens. The test keeps a raw
        // pointer to it before ownership moves to the manager, so it can drive CheckClocks
        // directly.
        auto LDetector = std::make_unique<TResumeDetector>(FClocks, QDBusConnection(QStringLiteral("no-bus")));
        FResume = LDetector.get();
        FManager = std::make_unique<TTrayIconManager>(std::move(LDetector));
        FManager->SetMenuImages(&FImages);
        FManager->SetOnToggle([this](const QPoint& APoint) { FToggles.append(APoint); });
        FManager->SetOnShowApp([this](const QPoint& APoint) { FShowApps.append(APoint); });
        // Each callback records its own name in FEvents; the chain below picks the matching
        // setter, and "wake" falls through to SetOnSystemWake.
        for (const char* LName : {"settings", "help", "tutorial", "exit", "wake"}) {
            const QString LEvent = QLatin1String(LName);
            const TTrayNotifyEvent LRecord = [this, LEvent](TTrayIconManager*) { FEvents.append(LEvent); };
            if (LEvent == QLatin1String("settings"))
                FManager->SetOnSettings(LRecord);
            else if (LEvent == QLatin1String("help"))
                FManager->SetOnHelp(LRecord);
            else if (LEvent == QLatin1String("tutorial"))
                FManager->SetOnTutorial(LRecord);
            else if (LEvent == QLatin1String("exit"))
                FManager->SetOnExit(LRecord);
            else
                FManager->SetOnSystemWake(LRecord);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return FWatcher->RegisteredStatusNotifierItems().size() > LBefore; }, 5000));
        // The newest entry is this test's item, because entries from earlier tests stay in the
        // list.
        FItemService = FWatcher->RegisteredStatusNotifierItems().last();
    }

    // Calls and waits without blocking the GUI thread, which serves the item.
    QDBusMessage Call(const QString& APath, const QString& AInterface, const QString& AMethod,
                      const QVariantList& AArguments)
    {
        QDBusMessage LCall = QDBusMessage::createMethodCall(FItemService, APath, AInterface, AMethod);
        LCall.setArguments(AArguments);
        // Sent asynchronously so the GUI thread, which serves the item, stays free. The 6000 ms
        // wait outlasts the 5000 ms call timeout, so a stuck call ends as an error reply rather
        // than a pending one.
        QDBusPendingCall LPending = FClient.asyncCall(LCall, 5000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return LPending.isFinished(); }, 6000)) << AMethod.toStdString();
        return LPending.reply();
    }

    QVariant Property(const QString& AName)
    {
        const QDBusMessage LReply = Call(ItemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                         QStringLiteral("Get"), {ItemInterface, AName});
        // Get answers with a single variant; on an error reply argument 0 is missing and an
        // invalid QVariant comes back.
        return LReply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // Reads an array of pictures a(iiay) and counts those whose data fits their size.
    static int ReadPixmaps(const QDBusArgument& APixmaps)
    {
        // For example, a 16 by 16 picture counts only if its data holds 16 * 16 * 4 = 1024 bytes;
        // a picture of zero width never counts.
        int LCount = 0;
        APixmaps.beginArray();
        while (!APixmaps.atEnd()) {
            int LWidth = 0, LHeight = 0;
            QByteArray LData;
            APixmaps.beginStructure();
            APixmaps >> LWidth >> LHeight >> LData;
            APixmaps.endStructure();
            LCount += LWidth > 0 && LData.size() == LWidth * LHeight * 4 ? 1 : 0;
        }
        APixmaps.endArray();
        return LCount;
    }

    // The title of the ToolTip property (sa(iiay)ss).
    QString TooltipTitle()
    {
        const QDBusArgument LTip = Property(QStringLiteral("ToolTip")).value<QDBusArgument>();
        QString LIconName, LTitle, LText;
        LTip.beginStructure();
        LTip >> LIconName;
        // The pixmap array sits between the icon name and the title, so it is read only to move
        // past it.
        ReadPixmaps(LTip);
        LTip >> LTitle >> LText;
        LTip.endStructure();
        return LTitle;
    }

    // Label to id of every item of the exported menu (com.canonical.dbusmenu GetLayout).
    QMap<QString, int> MenuItems()
    {
        const QString LMenuPath = Property(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
        // Starts from the root id 0, with depth -1 for the whole tree and an empty property list.
        const QDBusMessage LReply = Call(LMenuPath, QStringLiteral("com.canonical.dbusmenu"),
                                         QStringLiteral("GetLayout"), {0, -1, QStringList()});
        QMap<QString, int> LItems;
        // The reply carries a revision and then the layout; argument 1 is read only when both are
        // present.
        if (LReply.arguments().size() == 2)
            ReadLayout(LReply.arguments()[1].value<QDBusArgument>(), LItems);
        // Kept for the Event calls in the tests.
        FMenuPath = LMenuPath;
        return LItems;
    }

    // Each node is a structure of id, property map and an array of children wrapped in variants.
    // The children are read first, recursively, and then the node's own label is added. A node
    // without a label adds nothing, and a label seen again replaces the earlier id.
    static void ReadLayout(const QDBusArgument& ALayout, QMap<QString, int>& AItems)
    {
        int LId = 0;
        QVariantMap LProperties;
        ALayout.beginStructure();
        ALayout >> LId >> LProperties;
        ALayout.beginArray();
        while (!ALayout.atEnd()) {
            QDBusVariant LChild;
            ALayout >> LChild;
            ReadLayout(LChild.variant().value<QDBusArgument>(), AItems);
        }
        ALayout.endArray();
        ALayout.endStructure();
        if (LProperties.contains(QStringLiteral("label")))
            AItems.insert(LProperties.value(QStringLiteral("label")).toString(), LId);
    }

    static inline QThread* FWatcherThread = nullptr;
    static inline TStatusNotifierWatcher* FWatcher = nullptr;
    // Empty until SetUp connects it.
    QDBusConnection FClient{QString()};
    // Manual clocks shared with the resume detector, so a test can make time jump.
    std::shared_ptr<test::TManualSleepClocks> FClocks = std::make_shared<test::TManualSleepClocks>();
    // Owned by FManager, so it stays valid only while FManager lives.
    TResumeDetector* FResume = nullptr;
    TImageList FImages = ProgramPictures();
    std::unique_ptr<TTrayIconManager> FManager;
    QString FItemService;
    QString FMenuPath;
    QList<QPoint> FToggles;
    QList<QPoint> FShowApps;
    QStringList FEvents;
};

TEST_F(TrayStatusNotifier, ItemShowsTheIconTooltipAndMenu)
{
    EXPECT_TRUE(FManager->IconAdded());
    EXPECT_TRUE(FManager->IconIsAvailable());
    EXPECT_EQ(Property(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
    EXPECT_EQ(TooltipTitle(), QStringLiteral("Tallomir"));
    // 130 characters go in and the title reads back as 127, so the manager cuts long tooltips down
    // to 127.
    FManager->SetTooltip(QString(130, u'a'));
    EXPECT_EQ(TooltipTitle(), QString(127, u'a'));

    // Only pictures whose data matches their size count.
    const int LPictures = ReadPixmaps(Property(QStringLiteral("IconPixmap")).value<QDBusArgument>());
    EXPECT_GT(LPictures, 0);

    const QMap<QString, int> LItems = MenuItems();
    for (const char* LLabel : {"Show App", "Settings", "Help", "Tutorial", "Exit App"})
        EXPECT_TRUE(LItems.contains(QLatin1String(LLabel))) << LLabel;
}

// The watchdog checks the icon every ten seconds; a tray host must hear nothing of it while nothing changed.
TEST_F(TrayStatusNotifier, ChecksSendNoTooltipUntilItChanges)
{
    TSignalCounter LTips;
    ASSERT_TRUE(
        FClient.connect(FItemService, ItemPath, ItemInterface, QStringLiteral("NewToolTip"), &LTips, SLOT(Received())));
    FManager->SetTooltip(QStringLiteral("Tallomir - March 2024"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return LTips.Count > 0; }, 5000));
    EXPECT_EQ(TooltipTitle(), QStringLiteral("Tallomir - March 2024"));

    LTips.Count = 0;
    // Three availability checks stand in for watchdog runs; neither they nor setting the same text
    // again may raise the signal.
    for (int I = 0; I < 3; ++I)
        EXPECT_TRUE(FManager->IconIsAvailable());
    FManager->SetTooltip(QStringLiteral("Tallomir - March 2024"));
    // A call to the item afterwards: a signal sent before it would have arrived by its answer.
    EXPECT_EQ(TooltipTitle(), QStringLiteral("Tallomir - March 2024"));
    // A short extra wait for any late signal before the count is checked.
    QTest::qWait(100);
    EXPECT_EQ(LTips.Count, 0);

    FManager->SetTooltip(QStringLiteral("Tallomir - April 2024"));
    // A changed text must raise exactly one signal.
    EXPECT_TRUE(QTest::qWaitFor([&] { return LTips.Count == 1; }, 5000));
}

TEST_F(TrayStatusNotifier, ActivateTogglesAtThePointer)
{
    // A tray host sends the position of the click, which is where the pointer is; the manager reads the pointer.
    const QPoint LClick(700, 500);
    QCursor::setPos(LClick);
    // Setting the pointer can take effect later, so the test waits until it reads back before
    // activating.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == LClick; }, 5000));
    // Activate carries x and y, and the recorded toggle point must equal the pointer.
    Call(ItemPath, ItemInterface, QStringLiteral("Activate"), {LClick.x(), LClick.y()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FToggles.isEmpty(); }, 5000));
    EXPECT_EQ(FToggles, QList<QPoint>({LClick}));
}

TEST_F(TrayStatusNotifier, MenuCommandsRaiseTheirEvents)
{
    const QMap<QString, int> LItems = MenuItems();
    const std::pair<const char*, const char*> LCases[] = {
        {"Settings", "settings"}, {"Help", "help"}, {"Tutorial", "tutorial"}, {"Exit App", "exit"}};
    for (const auto& [LLabel, LEvent] : LCases) {
        ASSERT_TRUE(LItems.contains(QLatin1String(LLabel))) << LLabel;
        // Cleared for each case, so every click is checked to raise exactly its own event.
        FEvents.clear();
        // Event arguments: the item id, the "clicked" event, empty data wrapped in a variant, and
        // a timestamp of 0.
        Call(
            FMenuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"),
            {LItems.value(QLatin1String(LLabel)), QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !FEvents.isEmpty(); }, 5000)) << LLabel;
        EXPECT_EQ(FEvents, QStringList(QLatin1String(LEvent))) << LLabel;
    }
    Call(FMenuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"),
         {LItems.value(QStringLiteral("Show App")), QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)),
          0u});
    // "Show App" shows the popup, never hides it: an event of its own, not the icon's toggle.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !FShowApps.isEmpty(); }, 5000));
    EXPECT_TRUE(FToggles.isEmpty());
}

TEST_F(TrayStatusNotifier, AResumeRegistersTheItemAgainAndWakesOnce)
{
    const int LBefore = FWatcher->RegisteredStatusNotifierItems().size();
    // A 60000 ms sleep on the manual clocks, followed by two checks; only one "wake" may result,
    // so the second check must not report the same gap again.
    FClocks->Sleep(60000);
    FResume->CheckClocks();
    FResume->CheckClocks();
    EXPECT_EQ(FEvents, QStringList(QStringLiteral("wake")));
    // After a resume the item registers with the watcher again, which shows as the list growing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return FWatcher->RegisteredStatusNotifierItems().size() > LBefore; }, 5000));
    EXPECT_TRUE(FManager->IconAdded());
}

}  // namespace
}  // namespace tallomir

#include "TrayStatusNotifierTest.moc"
