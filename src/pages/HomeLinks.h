#pragma once

#include <QWidget>

namespace kelmaro {

// The pages of other screens that the home shell, its menu and its pages open, each made in one
// place: every opener calls these, so that each link is one line here.
class HomeLinks {
public:
    HomeLinks() = delete;

    // The sync-up page, shown inside the shell or pushed above it.
    static QWidget* dataConfigPage();
    // The evidence page, shown inside the shell.
    static QWidget* evidenceConfigPage();
    // The catalogs page, pushed with its origin argument (1 from the dashboard and settings).
    static QWidget* sincroCatalogosPage(int origin);
    // The viewing-profile list, pushed from the settings page.
    static QWidget* tabsFieldConfigPage();
    // The collar options of a sub-project, pushed from the sub-project list.
    static QWidget* optionsCollarPage(qint64 subProjectId, qint64 projectId, int origin);
};

}  // namespace kelmaro
