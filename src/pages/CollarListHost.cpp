#include "pages/CollarListHost.h"

#include "pages/CollarListPage.h"
#include "widgets/AppBar.h"
#include "widgets/FirstShow.h"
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
    // The list starts at once when first shown, so that its request is under way while the
    // page paints for the first time.
    FirstShow::run(this, [this] { list_->start(); });
}

}  // namespace kelmaro
