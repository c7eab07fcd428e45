#pragma once

#include "widgets/Route.h"

namespace kelmaro {

class AppBar;
class CollarListPage;

// A page of the collar options that hosts the collar list: the back arrow and its title above
// the list of the sub-project's collars (LocalCollarPage, ServerCollarPage).
class CollarListHost : public Route {
    Q_OBJECT
public:
    qint64 subProjectId() const { return subProjectId_; }
    qint64 projectId() const { return projectId_; }
    AppBar* appBar() const { return bar_; }
    CollarListPage* list() const { return list_; }

protected:
    CollarListHost(const QString& objectName, const QString& title, qint64 subProjectId, qint64 projectId,
                   bool serverMode, QWidget* parent);

private:
    qint64 subProjectId_;
    qint64 projectId_;
    AppBar* bar_ = nullptr;
    CollarListPage* list_ = nullptr;
};

}  // namespace kelmaro
