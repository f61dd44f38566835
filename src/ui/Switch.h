#pragma once

#include <QAbstractButton>

namespace tallomir {

// An on/off switch: a rounded track with a round knob, on at the right. Checkable; toggled() reports a switch.
class TSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit TSwitch(QWidget* AParent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    // The whole widget takes the click, not only the text area of a plain button.
    bool hitButton(const QPoint& APos) const override;
};

}  // namespace tallomir
