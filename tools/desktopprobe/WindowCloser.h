#pragma once

#include <QString>

namespace kelmaro {

// Asks an application's windows on the X display to close, as a window manager's close button
// does (the WM_DELETE_WINDOW protocol): the application ends as it would for its user.
class WindowCloser {
public:
    // The number of shown top-level windows of that window class that were asked; -1 when the
    // display cannot be opened.
    static int closeAll(const QString& windowClass);
};

}  // namespace kelmaro
