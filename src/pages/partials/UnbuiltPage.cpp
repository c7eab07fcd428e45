/*
 * Lays out a page from a title bar and a centred note, under the object name and with the
 * arguments the caller gives.
 */
#include "pages/partials/UnbuiltPage.h"

#include "pages/partials/PageTitleBar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kelmaro {

UnbuiltPage::UnbuiltPage(const QString& pageName, const QString& title, QVariantList arguments, QWidget* parent)
    : Route(Kind::Page, parent), arguments_(std::move(arguments)) {
    setObjectName(pageName);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PageTitleBar(title, this));
    auto* note = new QLabel(QStringLiteral("This page is not available in this version."));
    note->setObjectName(QStringLiteral("unbuiltNoteLabel"));
    note->setAlignment(Qt::AlignCenter);
    // The stretch gives the note all the height below the title bar, so it is centred in that
    // space.
    column->addWidget(note, 1);
}

}  // namespace kelmaro
