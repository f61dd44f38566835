#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace tallomir {

// The program's modal questions and messages go through here, so that tests answer them in advance and GUI
// flows run headless.
namespace Dialogs {

// A modal message box holding only the text.
void ShowMessage(QWidget* AParent, const QString& AText);

// While set, the handler receives every message instead of a box being shown. Null restores the boxes.
using TMessageHandler = std::function<void(const QString& AText)>;
void SetMessageHandler(TMessageHandler AHandler);

}  // namespace Dialogs

}  // namespace tallomir
