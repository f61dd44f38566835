/*
 * Tests TWidgetModalQuestions by answering its modal dialogs the way a user would. Each question
 * call blocks in its own dialog, so WhenADialogShows must arm a polling timer before every
 * question. The timer acts on the dialog once it becomes the active modal widget. The checks cover
 * the text shown, the returned answer, the input value, and that messages are shown as plain text.
 */
#include "ui/WidgetModalQuestions.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace tallomir {
namespace {

// Acts on the first modal dialog that comes up, as a user would.
void WhenADialogShows(std::function<void(QDialog&)> AAction)
{
    // Has no parent; it deletes itself once it has acted.
    auto* LPoll = new QTimer;
    LPoll->setInterval(10);
    // Fires every 10 ms, also inside the modal dialog's event loop where the question call is
    // blocked.
    QObject::connect(LPoll, &QTimer::timeout, [LPoll, AAction] {
        if (auto* LDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // Stopped and scheduled for deletion before acting, so the action runs on a single
            // dialog only.
            LPoll->stop();
            LPoll->deleteLater();
            AAction(*LDialog);
        }
    });
    LPoll->start();
}

TEST(WidgetModalQuestions, DialogsShowTheTextAndReturnTheAnswer)
{
    TWidgetModalQuestions LQuestions;
    QString LShown;
    WhenADialogShows([&](QDialog& ADialog) {
        auto& LBox = static_cast<QMessageBox&>(ADialog);
        LShown = LBox.windowTitle() + QLatin1Char('|') + LBox.text();
        LBox.accept();
    });
    LQuestions.ShowInformation(QStringLiteral("Unable to open help PDF."));
    EXPECT_EQ(LShown, QStringLiteral("Tallomir|Unable to open help PDF."));

    for (const bool LDefaultYes : {true, false}) {
        // Clicking the default button must return the default that was asked for, both when it is
        // true and when it is false.
        WhenADialogShows([](QDialog& ADialog) { static_cast<QMessageBox&>(ADialog).defaultButton()->click(); });
        EXPECT_EQ(LQuestions.AskYesNo(QStringLiteral("Open the download page?"), LDefaultYes), LDefaultYes);
    }

    QString LValue = QStringLiteral("https://");
    const QString LFeed = QStringLiteral("calendar.example.org/ical/team-planning/basic.ics");
    bool LFeedFits = false;
    WhenADialogShows([&](QDialog& ADialog) {
        auto& LInput = static_cast<QInputDialog&>(ADialog);
        // Appended to the prefilled text, so the dialog starts from LValue.
        LInput.setTextValue(LInput.textValue() + LFeed);
        // A usual feed address is seen whole, not scrolled through a slot sized to the prompt.
        const auto* LEdit = LInput.findChild<QLineEdit*>();
        // Keeps a margin of 8 pixels; if no line edit is found, the address counts as not fitting.
        LFeedFits = LEdit && LEdit->fontMetrics().horizontalAdvance(LEdit->text()) < LEdit->width() - 8;
        LInput.accept();
    });
    EXPECT_TRUE(LQuestions.InputText(QStringLiteral("Subscribe"), QStringLiteral("URL"), LValue));
    EXPECT_EQ(LValue, QStringLiteral("https://") + LFeed);
    EXPECT_TRUE(LFeedFits);
    // Rejecting returns false and leaves LValue as the earlier accept set it.
    WhenADialogShows([](QDialog& ADialog) { ADialog.reject(); });
    EXPECT_FALSE(LQuestions.InputText(QStringLiteral("Subscribe"), QStringLiteral("URL"), LValue));
    EXPECT_EQ(LValue, QStringLiteral("https://") + LFeed);
}

TEST(WidgetModalQuestions, MessagesShowWhatOthersWroteAsPlainText)
{
    TWidgetModalQuestions LQuestions;
    // A server's message or a site's version text that looks like HTML.
    const QString LText = QStringLiteral("9.<a href=\"file:///etc\">open</a> <img src=/dev/zero>");
    // Records the format and text of both dialogs.
    std::vector<std::pair<Qt::TextFormat, QString>> LShown;
    const auto LRecord = [&](QDialog& ADialog) {
        auto& LBox = static_cast<QMessageBox&>(ADialog);
        LShown.emplace_back(LBox.textFormat(), LBox.text());
        LBox.accept();
    };
    WhenADialogShows(LRecord);
    LQuestions.ShowInformation(LText);
    WhenADialogShows(LRecord);
    LQuestions.AskYesNo(LText, true);
    ASSERT_EQ(LShown.size(), 2u);
    for (const auto& [LFormat, LShownText] : LShown) {
        // Plain text keeps markup shown as written instead of being interpreted.
        EXPECT_EQ(LFormat, Qt::PlainText);
        EXPECT_EQ(LShownText, LText);
    }
}

}  // namespace
}  // namespace tallomir
