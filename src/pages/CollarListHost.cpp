#include "pages/CollarListHost.h"

#include "pages/CollarListPage.h"
#include "widgets/AppBar.h"
#include "widgets/Navigator.h"

#include <QVBoxLayout>

namespace kelmaro {

CollarListHost::CollarListHost(const QString& objectName, const QString& title, qint64 subProjectId, qint64 projectId,
                               bool serverMode, QWidget* parent)
    : Route(Kind::Page, parent), subProjectId_(subProjectId), projectId_(projectId) {
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new AppBar(title, [this] {
        if (Navigator* nav = navigator()) nav->pop();
    });
    column->addWidget(bar_);
    // Only the sub-project goes on to the list.
    list_ = new CollarListPage(subProjectId, serverMode);
    column->addWidget(list_, 1);
}

void CollarListHost::showEvent(QShowEvent* event) {
    Route::showEvent(event);
    if (started_) return;
    started_ = true;
    list_->start();
}

}  // namespace kelmaro
