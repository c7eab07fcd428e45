/*
 * Shows Qt's file dialog without a nested event loop and hands its outcome to a coroutine through
 * a promise. pickOne() connects the dialog's signals, opens it and suspends on the future; the
 * finished or destroyed signal then settles the shared Answer, which resumes it. The connections'
 * lambdas share ownership of the Answer, so it lasts as long as either may still run.
 */
#include "widgets/FileDialogPicker.h"

#include <qcoro/qcorofuture.h>
#include <QFileDialog>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QStandardPaths>

namespace kelmaro {

namespace {

// Settles the promise once, with the first answer it gets.
struct Answer {
    QPromise<std::optional<QString>> promise;
    bool settled = false;

    void settle(std::optional<QString> path) {
        // A normal close calls this twice: finished gives the answer, then deleteLater() leads to
        // destroyed, whose empty answer must not count.
        if (settled) return;
        settled = true;
        promise.addResult(std::move(path));
        promise.finish();
    }
};

}  // namespace

QCoro::Task<std::optional<QString>> FileDialogPicker::pickOne(QWidget* anchor, QStringList nameFilters) {
    // Without an anchor the dialog has no parent window.
    QWidget* window = anchor ? anchor->window() : nullptr;
    auto* dialog = new QFileDialog(window, title());
    dialog->setObjectName(QStringLiteral("fileDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (!nameFilters.isEmpty()) dialog->setNameFilters(nameFilters);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    dialog->setWindowModality(Qt::WindowModal);

    auto answer = std::make_shared<Answer>();
    QFuture<std::optional<QString>> future = answer->promise.future();
    answer->promise.start();
    QPointer<QFileDialog> guard(dialog);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [answer, guard](int result) {
        if (!guard) return;
        const QStringList files = guard->selectedFiles();
        if (result == QDialog::Accepted && !files.isEmpty()) {
            answer->settle(files.constFirst());
        } else {
            answer->settle(std::nullopt);
        }
        // Deferred, because the dialog is still emitting finished here.
        guard->deleteLater();
    });
    // A dialog that goes with its window answers as a cancel.
    QObject::connect(dialog, &QObject::destroyed, [answer] { answer->settle(std::nullopt); });
    dialog->open();
    co_return co_await future;
}

}  // namespace kelmaro
