#include "platform/ModalQuestions.h"
#include "support/TestModalQuestions.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>
#include <thread>

using namespace tallomir;
using namespace tallomir::test;

TEST(ModalQuestionsTest, WithoutAHandlerNothingIsShownAndNothingIsAccepted)
{
    ModalQuestions::SetHandler(nullptr);
    EXPECT_FALSE(ModalQuestions::AskYesNo("Delete?", true));
    ModalQuestions::ShowInformation("Note");
    QString LValue = "start";
    EXPECT_FALSE(ModalQuestions::InputText("Caption", "Prompt", LValue));
    EXPECT_EQ(LValue, "start");
    TAlphaColor LColor = 0xFF123456;
    EXPECT_FALSE(ModalQuestions::PickColor("Colour", LColor));
    EXPECT_EQ(LColor, 0xFF123456);
}

TEST(ModalQuestionsTest, PreparedAnswersAreGivenInOrder)
{
    TScopedModalAnswers LAnswers;
    LAnswers->AnswerYesNo(true);
    LAnswers->AnswerYesNo(false);
    LAnswers->AnswerInput(QString("https://example.test/a.ics"));
    LAnswers->AnswerInput(std::nullopt);
    EXPECT_TRUE(ModalQuestions::AskYesNo("First?", true));
    EXPECT_FALSE(ModalQuestions::AskYesNo("Second?", false));
    ModalQuestions::ShowInformation("Done");
    QString LValue;
    EXPECT_TRUE(ModalQuestions::InputText("Subscribe", "URL:", LValue));
    EXPECT_EQ(LValue, "https://example.test/a.ics");
    EXPECT_FALSE(ModalQuestions::InputText("Subscribe", "URL:", LValue));
    EXPECT_EQ(LValue, "https://example.test/a.ics");
    EXPECT_EQ(LAnswers->Shown, (QStringList{"First?", "Second?", "Done", "Subscribe\nURL:", "Subscribe\nURL:"}));
    EXPECT_EQ(LAnswers->DefaultYes, (std::deque<bool>{true, false}));
    EXPECT_EQ(LAnswers->Unexpected, 0);
    EXPECT_FALSE(ModalQuestions::AskYesNo("Unprepared?", true));
    EXPECT_EQ(LAnswers->Unexpected, 1);
}

TEST(ModalQuestionsTest, QueuedQuestionIsAskedLaterOnTheGuiThread)
{
    TScopedModalAnswers LAnswers;
    LAnswers->AnswerYesNo(true);
    const Qt::HANDLE LGuiThread = QThread::currentThreadId();
    int LAnswered = 0;
    std::thread LWorker([&] {
        ModalQuestions::QueueYesNo("From a task?", true, [&](bool AYes) {
            EXPECT_TRUE(AYes);
            EXPECT_EQ(QThread::currentThreadId(), LGuiThread);
            ++LAnswered;
        });
    });
    LWorker.join();
    // Queued, not asked yet: the worker did not wait for the answer.
    EXPECT_TRUE(LAnswers->Shown.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(LAnswers->Shown, QStringList{"From a task?"});
    EXPECT_EQ(LAnswered, 1);
}
