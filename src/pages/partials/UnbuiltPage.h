#pragma once

#include "widgets/Route.h"

#include <QVariantList>

namespace kelmaro {

// Stands where a page of another part of the application goes until that page is in this build:
// a page named as the page will be (`optionsCollarPage`), holding the arguments it was opened
// with, that says it is not available yet. Its back arrow closes it.
class UnbuiltPage : public Route {
    Q_OBJECT
public:
    UnbuiltPage(const QString& pageName, const QString& title, QVariantList arguments = {}, QWidget* parent = nullptr);

    QVariantList arguments() const { return arguments_; }

private:
    QVariantList arguments_;
};

}  // namespace kelmaro
