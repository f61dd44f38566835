/*
 * Routes the modal questions to one installed handler, shared through a mutex-guarded pointer.
 * Each call copies that pointer under the lock and uses it outside the lock, so no dialog runs
 * while the lock is held, and a handler replaced in the meantime lives until the call ends. With
 * no handler, the yes/no, input and colour calls give false.
 */
#include "platform/ModalQuestions.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <mutex>

namespace tallomir::ModalQuestions {

namespace {

// The handler is set and used on the GUI thread; the lock only keeps a queued step from another thread honest.
std::mutex GHandlerLock;
std::shared_ptr<TModalQuestionHandler> GHandler;

std::shared_ptr<TModalQuestionHandler> Handler()
{
    std::lock_guard LGuard(GHandlerLock);
    return GHandler;
}

}  // namespace

void SetHandler(std::shared_ptr<TModalQuestionHandler> AHandler)
{
    std::lock_guard LGuard(GHandlerLock);
    GHandler = std::move(AHandler);
}

bool AskYesNo(const QString& AText, bool ADefaultYes)
{
    const auto LHandler = Handler();
    return LHandler && LHandler->AskYesNo(AText, ADefaultYes);
}

void ShowInformation(const QString& AText)
{
    if (const auto LHandler = Handler())
        LHandler->ShowInformation(AText);
}

bool InputText(const QString& ACaption, const QString& APrompt, QString& AValue)
{
    const auto LHandler = Handler();
    return LHandler && LHandler->InputText(ACaption, APrompt, AValue);
}

bool PickColor(const QString& ACaption, TAlphaColor& AColor)
{
    const auto LHandler = Handler();
    return LHandler && LHandler->PickColor(ACaption, AColor);
}

void QueueYesNo(const QString& AText, bool ADefaultYes, std::function<void(bool AYes)> AOnAnswer)
{
    QCoreApplication* LApp = QCoreApplication::instance();
    if (!LApp)
        return;
    // The lambda runs later on the application object's thread through the event queue; AskYesNo
    // fetches the handler only then, so it uses whichever handler is installed at that moment.
    QMetaObject::invokeMethod(
        LApp,
        [AText, ADefaultYes, LOnAnswer = std::move(AOnAnswer)] {
            const bool LYes = AskYesNo(AText, ADefaultYes);
            if (LOnAnswer)
                LOnAnswer(LYes);
        },
        Qt::QueuedConnection);
}

}  // namespace tallomir::ModalQuestions
