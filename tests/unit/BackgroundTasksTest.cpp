/*
 * Checks that TBackgroundTasks runs a task off the GUI thread, that steps it sends to the GUI run
 * there in posting order, that a waited step's exception reaches the task, and that Shutdown
 * cancels the token, ends a pending wait with false and discards queued steps.
 */
#include "controller/BackgroundTasks.h"
#include "model/Error.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace tallomir {
namespace {

TEST(BackgroundTasks, StepsRunOnTheGuiThreadInOrder)
{
    TBackgroundTasks LTasks;
    QThread* const LGui = QThread::currentThread();
    std::vector<int> LOrder;
    std::atomic_bool LTaskDone = false;
    LTasks.Start([&] {
        EXPECT_FALSE(LTasks.IsGuiThread());
        LTasks.PostToGui([&] { LOrder.push_back(1); });
        EXPECT_TRUE(LTasks.RunOnGuiAndWait([&] {
            EXPECT_EQ(QThread::currentThread(), LGui);
            LOrder.push_back(2);
        }));
        // A failure of the step comes back to the task.
        EXPECT_THROW(LTasks.RunOnGuiAndWait([] { throw Error(QStringLiteral("disk full")); }), Error);
        LTaskDone = true;
    });
    // The posted and waited steps only run inside processEvents, so without this loop the task
    // would block forever in RunOnGuiAndWait.
    while (!LTaskDone)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(LOrder, (std::vector<int>{1, 2}));
    EXPECT_TRUE(LTasks.IsGuiThread());
}

TEST(BackgroundTasks, ShutdownDropsPendingStepsAndReleasesWaitingTasks)
{
    auto LTasks = std::make_unique<TBackgroundTasks>();
    const auto LCancel = LTasks->CancelToken();
    std::atomic_int LPosted = 0;
    std::atomic_bool LRan = false;
    std::atomic_int LWaitResult = -1;
    LTasks->Start([&, LRaw = LTasks.get()] {
        LRaw->PostToGui([&] { LRan = true; });
        ++LPosted;
        // The GUI thread is busy shutting down and never runs this step: the wait must end anyway.
        LWaitResult = LRaw->RunOnGuiAndWait([&] { LRan = true; }) ? 1 : 0;
        // Posting after shutdown is harmless.
        LRaw->PostToGui([&] { LRan = true; });
    });
    // Shutdown must come after the first step is queued, so the queued step is dropped and the
    // task's wait is released.
    while (LPosted == 0)
        std::this_thread::yield();
    LTasks->Shutdown();
    EXPECT_TRUE(LCancel->IsCancelled());
    EXPECT_EQ(LWaitResult, 0);
    // Destroying the object and then flushing events shows the queued steps were dropped, not just
    // delayed.
    LTasks.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(LRan);
}

}  // namespace
}  // namespace tallomir
