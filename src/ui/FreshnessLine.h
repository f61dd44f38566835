#pragma once

#include "model/SyncFreshness.h"

#include <QTimer>
#include <QToolButton>

#include <functional>

namespace tallomir {

// The popup's foot line: when the data on show was synchronized and whether that worked. It reads the facts
// again every half minute while it is on screen, and never while hidden. A click asks for a synchronization.
class TFreshnessLine final : public QToolButton {
    Q_OBJECT

public:
    using TFactsProc = std::function<TSyncFreshness()>;
    static constexpr int RefreshMs = 30000;

    TFreshnessLine(TFactsProc AFacts, QWidget* AParent = nullptr);
    // Shows the facts of now; call after anything that changes them.
    void Refresh();
    bool Ticking() const { return FTimer.isActive(); }

protected:
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;

private:
    TFactsProc FFacts;
    QTimer FTimer;
};

}  // namespace tallomir
