/*
 * Makes five kinds of screen with plain new and no parent, so the caller has to place each widget
 * in a layout or route, or delete it; arguments go on to the constructors unchanged.
 */
#include "pages/HomeLinks.h"

#include "pages/DataConfigPage.h"
#include "pages/EvidenceConfigPage.h"
#include "pages/OptionsCollarPage.h"
#include "pages/SincroCatalogosPage.h"
#include "pages/TabsFieldConfigPage.h"

namespace kelmaro {

QWidget* HomeLinks::dataConfigPage() {
    return new DataConfigPage;
}

QWidget* HomeLinks::evidenceConfigPage() {
    return new EvidenceConfigPage;
}

QWidget* HomeLinks::sincroCatalogosPage(int origin) {
    return new SincroCatalogosPage(origin);
}

QWidget* HomeLinks::tabsFieldConfigPage() {
    return new TabsFieldConfigPage;
}

QWidget* HomeLinks::optionsCollarPage(qint64 subProjectId, qint64 projectId, int origin) {
    return new OptionsCollarPage(subProjectId, projectId, origin);
}

}  // namespace kelmaro
