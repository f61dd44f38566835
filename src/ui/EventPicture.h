#pragma once

#include "model/Records.h"

#include <QPixmap>

namespace tallomir {

// The 16 x 16 picture at the left of an event row, transparent around the mark: a rounded square in the
// calendar's colour, a filled circle for a task, an open circular arrow for a task of colour slot 5.
// ADevicePixelRatio keeps it sharp on scaled displays; the logical size stays 16 x 16.
QPixmap EventPicture(const TGoogleEventInfo& AEvent, qreal ADevicePixelRatio = 1.0);
// Equal for two events exactly when their pictures are the same.
quint64 EventPictureKey(const TGoogleEventInfo& AEvent);

}  // namespace tallomir
