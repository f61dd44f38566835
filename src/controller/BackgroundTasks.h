#pragma once

#include "sources/HttpClient.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <mutex>

namespace tallomir {

// The controller's background tasks and the way back to the GUI thread. Created and shut down on the GUI
// thread. Steps posted to the GUI thread go to a context object owned here: once Shutdown has removed it, a step
// still pending or posted later is dropped and never runs, so no step ever reaches a destroyed controller.
class TBackgroundTasks {
public:
    // A sign-in waits two minutes for the browser, a synchronization and an ICS download may run beside it, and
    // the update check too: enough threads that none of them waits for another.
    static constexpr int MaxThreads = 6;

    TBackgroundTasks();
    // Shuts down when that has not happened yet.
    ~TBackgroundTasks();
    TBackgroundTasks(const TBackgroundTasks&) = delete;
    TBackgroundTasks& operator=(const TBackgroundTasks&) = delete;

    // Runs ATask on the pool; it must catch its own failures.
    void Start(std::function<void()> ATask);
    // From any thread: runs AStep on the GUI thread after the current event. Dropped after Shutdown.
    void PostToGui(std::function<void()> AStep);
    // From a task: runs AStep on the GUI thread and waits until it has run. False when it was dropped because
    // the tasks are shutting down; the task should then end. A failure of AStep is raised again in the task.
    // On the GUI thread AStep runs at once.
    bool RunOnGuiAndWait(std::function<void()> AStep);
    bool IsGuiThread() const;

    // Set at shutdown; every HTTP client of the controller's tasks shares it.
    std::shared_ptr<const THttpCancelToken> CancelToken() const { return FCancel; }

    // Cancels what waits or downloads, drops every pending GUI step, then waits for the tasks, which end
    // quickly once cancelled.
    void Shutdown();

private:
    std::shared_ptr<THttpCancelToken> FCancel;
    // Guards FContext against a task posting while Shutdown removes it.
    std::mutex FGateLock;
    std::unique_ptr<QObject> FContext;
    QThreadPool FPool;
};

}  // namespace tallomir
