#include "pages/HomePage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kelmaro {

HomePage::HomePage(QWidget* parent) : Route(Kind::Page, parent) {
    setObjectName(QStringLiteral("homePage"));
    setPopAllowed(false);
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("HomePage"));
    name->setObjectName(QStringLiteral("homePlaceholderLabel"));
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
}

}  // namespace kelmaro
