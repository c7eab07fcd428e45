/*
 * Hands the base class this page's object name, title and ids; the third argument is dropped.
 */
#include "pages/LocalCollarPage.h"

namespace kelmaro {

LocalCollarPage::LocalCollarPage(qint64 subProjectId, qint64 projectId, int, QWidget* parent)
    : CollarListHost(QStringLiteral("localCollarPage"), QStringLiteral("Local Collars."), subProjectId, projectId,
                     false, parent) {}

}  // namespace kelmaro
