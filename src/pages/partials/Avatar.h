#pragma once

#include <QColor>
#include <QString>

class QLabel;

namespace kelmaro {

// The user's picture "assets/icon/icon_profile.png" in a filled circle of the radius, as the
// menu header, the dashboard and the profile page show it; with a soft grey shadow when asked.
QLabel* avatarLabel(int radius, const QColor& background, const QString& objectName, bool shadow = false);

}  // namespace kelmaro
