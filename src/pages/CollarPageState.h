#pragma once

#include "controllers/DBKelmaro.h"
#include "models/PickListItem.h"
#include "tabs/TabState.h"

#include <QObject>
#include <QString>

namespace kelmaro {

// What the collar page shows and does, without its widgets: the collar's title, depth and dates,
// the tabs its viewing profile names (the chooser's items, in tab order) and the chosen tab. The
// page makes the fifteen tab views at once and keeps them alive; a tab's refresh re-reads the
// collar row and has the fresh depth and dates handed to every live view, none built again.
class CollarPageState : public QObject {
    Q_OBJECT
public:
    explicit CollarPageState(qint64 collarId, QObject* parent = nullptr);

    qint64 collarId() const { return context_.collarId; }
    const CollarContext& collar() const { return context_; }
    QString holeName() const { return _holeName; }
    double collarDepth() const { return context_.collarDepth; }
    QString collarDateStart() const { return context_.collarDateStart; }
    QString collarDateEnd() const { return context_.collarDateEnd; }
    QString selectedTab() const { return selectedTab_; }
    QString firstTab() const { return firstTab_; }
    const PickList& chooserItems() const { return chooserItems_; }
    // No tb_collar row has the id: the page shows the empty-result view and no tabs.
    bool collarMissing() const { return collarMissing_; }
    bool isLoaded() const { return loaded_; }

    // The load, once: the collar row, the active tabs, then the tab views. False when the collar
    // row is missing or the active tabs could not be read (printed); the page then has no views.
    bool fnCargarTabs();
    // Asks for the fifteen views from the current collar values; views already made get the new
    // values instead and keep their state.
    void _createTabs();
    // The refresh every tab calls (its argument is ignored): it runs on the next event-loop turn,
    // re-reads the collar's depth and dates (a failed read keeps the old ones) and hands them to
    // every view. The title, the chooser and the chosen tab stay.
    void _updateTabs(bool changed);
    // The refresh itself, at once.
    void refreshNow();
    // The chooser's pick: shows that tab; nothing is loaded or saved.
    void selectTab(const QString& key);

    // The callback handed to the views.
    OnTabChanged onTabChanged();

signals:
    // The tab views are to be made from collar(), or handed its new values when made.
    void tabsWanted();
    // Something shown changed: the page draws itself again.
    void changed();

private:
    // Reads the collar row; false when there is none or it cannot be read (printed).
    bool readCollar(bool withTitle);

    DBKelmaro db_;
    CollarContext context_;
    QString _holeName;
    QString selectedTab_ = QStringLiteral("collar");
    QString firstTab_ = QStringLiteral("collar");
    PickList chooserItems_;
    bool collarMissing_ = false;
    bool loaded_ = false;
    bool refreshQueued_ = false;
};

}  // namespace kelmaro
