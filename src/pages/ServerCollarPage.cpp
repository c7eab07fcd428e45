/*
 * Passes a name, a title, both ids and a fixed true to CollarListHost, which supplies the
 * behaviour.
 */
#include "pages/ServerCollarPage.h"

namespace kelmaro {

ServerCollarPage::ServerCollarPage(qint64 subProjectId, qint64 projectId, int, QWidget* parent)
    : CollarListHost(QStringLiteral("serverCollarPage"), QStringLiteral("Server Collars."), subProjectId, projectId,
                     true, parent) {}

}  // namespace kelmaro
