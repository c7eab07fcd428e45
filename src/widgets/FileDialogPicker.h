#pragma once

#include "widgets/FilePicker.h"

#include <QString>

namespace kelmaro {

// The file chooser of the application: Qt's own file dialog (the same on every platform), modal
// to the window that asks, opened with open() and awaited through its finished signal, so the
// event loop keeps running while it shows.
class FileDialogPicker : public FilePicker {
public:
    // The dialog's title; the dialog is named fileDialog for tests that answer it themselves.
    static QString title() { return QStringLiteral("Select a file"); }

    QCoro::Task<std::optional<QString>> pickOne(QWidget* anchor, QStringList nameFilters) override;
};

}  // namespace kelmaro
