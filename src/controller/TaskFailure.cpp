/*
 * Reads the exception being handled by rethrowing it with a bare throw; outside a catch block
 * there is none, and the bare throw then calls std::terminate.
 */
#include "controller/TaskFailure.h"

#include "i18n/Localization.h"
#include "sources/HttpClient.h"

#include <exception>

namespace tallomir {

QString CurrentFailureMessage()
{
    try {
        throw;
    } catch (const std::exception& E) {
        return QString::fromUtf8(E.what());
    } catch (...) {
        return AppTexts.GoogleApiUnknownError;
    }
}

TSyncOutcome CurrentFailureOutcome()
{
    try {
        // Tested before HttpError, so a body too large counts as Failed even where it is also an
        // HttpError.
        throw;
    } catch (const HttpBodyTooLargeError&) {
        return TSyncOutcome::Failed;
    } catch (const HttpError&) {
        return TSyncOutcome::Offline;
    } catch (...) {
        return TSyncOutcome::Failed;
    }
}

}  // namespace tallomir
