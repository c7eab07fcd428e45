#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

namespace kelmaro {

// Asks the user for a file. Screens reach the file chooser only through here, so a test can put
// a picker in place that answers in advance and no test waits on a real dialog.
class FilePicker {
public:
    virtual ~FilePicker() = default;

    // Asks for one file in the window that holds the anchor, offering the files that match the
    // name filters ("Pictures (*.jpg *.png)"; none: any file). Answers the chosen file's path, or
    // nothing when the user cancelled. The window stays live while it asks: no nested event loop
    // runs.
    virtual QCoro::Task<std::optional<QString>> pickOne(QWidget* anchor, QStringList nameFilters) = 0;

    // The process-wide picker: FileDialogPicker unless replaced. Callers hold the pointer across
    // their wait, so replacing it never pulls it from under them.
    static std::shared_ptr<FilePicker> instance();
    // For tests: puts another picker in place; nullptr brings back the file dialog.
    static void setInstance(std::shared_ptr<FilePicker> picker);
};

}  // namespace kelmaro
