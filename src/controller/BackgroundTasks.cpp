#include "controller/BackgroundTasks.h"

#include <QThread>

#include <future>

namespace tallomir {

TBackgroundTasks::TBackgroundTasks()
    : FCancel(std::make_shared<THttpCancelToken>()), FContext(std::make_unique<QObject>())
{
    FPool.setMaxThreadCount(MaxThreads);
}

TBackgroundTasks::~TBackgroundTasks()
{
    Shutdown();
}

void TBackgroundTasks::Start(std::function<void()> ATask)
{
    FPool.start(std::move(ATask));
}

void TBackgroundTasks::PostToGui(std::function<void()> AStep)
{
    const std::lock_guard LGuard(FGateLock);
    if (FContext)
        QMetaObject::invokeMethod(FContext.get(), std::move(AStep), Qt::QueuedConnection);
}

bool TBackgroundTasks::RunOnGuiAndWait(std::function<void()> AStep)
{
    if (IsGuiThread()) {
        AStep();
        return true;
    }
    // The promise lives only inside the posted step: a step dropped at shutdown breaks it and so ends the wait.
    auto LDone = std::make_shared<std::promise<void>>();
    std::future<void> LFuture = LDone->get_future();
    PostToGui([LDone = std::move(LDone), AStep = std::move(AStep)] {
        // A failure goes back to the waiting task, never into the event loop.
        try {
            AStep();
            LDone->set_value();
        } catch (...) {
            LDone->set_exception(std::current_exception());
        }
    });
    try {
        LFuture.get();
        return true;
    } catch (const std::future_error& E) {
        if (E.code() != std::future_errc::broken_promise)
            throw;
        return false;
    }
}

bool TBackgroundTasks::IsGuiThread() const
{
    return QThread::currentThread() == FPool.thread();
}

void TBackgroundTasks::Shutdown()
{
    FCancel->Cancel();
    {
        // Deleting the context deletes its pending steps unrun.
        const std::lock_guard LGuard(FGateLock);
        FContext.reset();
    }
    FPool.waitForDone();
}

}  // namespace tallomir
