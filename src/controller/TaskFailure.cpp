#include "controller/TaskFailure.h"

#include "i18n/Localization.h"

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

}  // namespace tallomir
