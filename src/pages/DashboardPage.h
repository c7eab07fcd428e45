#pragma once

#include "controllers/GeneralController.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace kelmaro {

class DashboardPageState;
class TapCard;

// The dashboard page of the home shell: the greeting, shortcuts to the project list and the
// settings, whether catalogs and projects are being downloaded (with a way into each while they
// are not), and the holes whose changes wait for upload. Built with the shell's page-change
// callback. It starts when first shown and its watch ends with it.
class DashboardPage : public QWidget {
    Q_OBJECT
public:
    using PageChange = std::function<void(EnumPages)>;

    explicit DashboardPage(PageChange pageChange, QWidget* parent = nullptr);

    DashboardPageState* state() const { return state_; }

    // The open buttons. Both test the live status value at the moment of the tap.
    void openCatalogs();
    void openProjects();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Builds the cards from the loaded profile (or the loading view, or the error).
    void fnCardsDashboard();
    // The right side of the catalogs or projects card for the copy of its status value.
    void redrawStatus();
    void redrawHoles();
    QWidget* statusSide(bool busy, const QString& openName, const QString& does);
    void fitIcons();

    DashboardPageState* state_ = nullptr;
    PageChange pageChange_;
    QVBoxLayout* body_ = nullptr;
    QPointer<QWidget> cards_;
    QPointer<QHBoxLayout> catalogsRight_;
    QPointer<QHBoxLayout> projectsRight_;
    QPointer<QWidget> catalogsSide_;
    QPointer<QWidget> projectsSide_;
    bool shownCatalogs_ = false;
    bool shownProjects_ = false;
    QPointer<QVBoxLayout> holesColumn_;
    QPointer<TapCard> projectsShortcut_;
    QPointer<TapCard> settingsShortcut_;
};

}  // namespace kelmaro
