#pragma once

#include <QString>

namespace tallomir {

// The message of the exception being handled, for the log and the callbacks. Only inside a catch block.
QString CurrentFailureMessage();

}  // namespace tallomir
