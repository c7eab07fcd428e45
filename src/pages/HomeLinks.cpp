#include "pages/HomeLinks.h"

#include "pages/OptionsCollarPage.h"
#include "pages/TabsFieldConfigPage.h"
#include "pages/partials/UnbuiltPage.h"

namespace kelmaro {

QWidget* HomeLinks::dataConfigPage() {
    return new UnbuiltPage(QStringLiteral("dataConfigPage"), QStringLiteral("Sync up"));
}

QWidget* HomeLinks::evidenceConfigPage() {
    return new UnbuiltPage(QStringLiteral("evidenceConfigPage"), QStringLiteral("Evidence"));
}

QWidget* HomeLinks::sincroCatalogosPage(int origin) {
    return new UnbuiltPage(QStringLiteral("sincroCatalogosPage"), QStringLiteral("Catalogs"), {origin});
}

QWidget* HomeLinks::tabsFieldConfigPage() {
    return new TabsFieldConfigPage;
}

QWidget* HomeLinks::optionsCollarPage(qint64 subProjectId, qint64 projectId, int origin) {
    return new OptionsCollarPage(subProjectId, projectId, origin);
}

QCoro::Task<QStringList> HomeLinks::holesPendingUpload() {
    co_return QStringList();
}

}  // namespace kelmaro
