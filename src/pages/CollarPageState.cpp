#include "pages/CollarPageState.h"

#include "models/CollarModel.h"
#include "models/FieldReading.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "pages/TabKeys.h"
#include "support/Log.h"
#include "support/OutsideText.h"

#include <QPointer>
#include <QTimer>

namespace kelmaro {

namespace {

const QString kCollarTable = QString::fromLatin1(CollarModel::kTable);

// The collar's depth: a value that is no number (a word, an empty text, bytes) counts as no
// depth, as NULL does, so that the collar still opens; the console says which value it was.
double depthOf(const QVariant& stored) {
    try {
        return FieldReading::decimal(stored, FieldReading::Mode::Exact, kCollarTable + QStringLiteral(".Depth"));
    } catch (const std::exception& e) {
        consoleLine(logUi(), QStringLiteral("fnCargarTabs: the collar's depth is taken as 0.0: %1")
                                 .arg(OutsideText::printed(QString::fromUtf8(e.what()))));
        return 0.0;
    }
}

}  // namespace

CollarPageState::CollarPageState(qint64 collarId, QObject* parent) : QObject(parent) {
    context_.collarId = collarId;
}

bool CollarPageState::readCollar(bool withTitle) {
    try {
        const Row row = db_.fnObtenerRegistro(QStringLiteral("id"), kCollarTable, context_.collarId);
        if (row.isEmpty()) return false;
        // Each value is read before any is set, so a row that cannot be read changes nothing.
        const QString holeId = FieldReading::text(row.column(QStringLiteral("HoleId"), 1), FieldReading::Mode::Exact,
                                                  QStringLiteral("HoleId"));
        const QString dateStart = FieldReading::text(row.column(QStringLiteral("DateStart"), 7),
                                                     FieldReading::Mode::Exact, QStringLiteral("DateStart"));
        const QString dateEnd = FieldReading::text(row.column(QStringLiteral("DateEnd"), 8), FieldReading::Mode::Exact,
                                                   QStringLiteral("DateEnd"));
        const double depth = depthOf(row.column(QStringLiteral("Depth"), 9));
        if (withTitle) _holeName = holeId;
        context_.collarDepth = depth;
        context_.collarDateStart = dateStart;
        context_.collarDateEnd = dateEnd;
        return true;
    } catch (const std::exception& e) {
        errorLine(logUi(), "fnCargarTabs", e);
        return false;
    }
}

bool CollarPageState::fnCargarTabs() {
    if (loaded_) return !collarMissing_;
    loaded_ = true;
    if (!readCollar(true)) {
        collarMissing_ = true;
        errorLine(logUi(), "fnCargarTabs", QStringLiteral("no collar has the id %1").arg(context_.collarId));
        emit changed();
        return false;
    }
    emit changed();

    std::vector<RelProfileTabsFieldsModal> active;
    try {
        active = RelProfileTabsFieldsModal().fnObtenerPestanasActivas(context_.collarId);
    } catch (const std::exception& e) {
        // The title stays; neither the chooser nor the views show.
        errorLine(logUi(), "fnCargarTabs", e);
        return false;
    }
    if (!active.empty()) {
        firstTab_ = TabKeys::keyOf(active.front().tabName);
        for (const RelProfileTabsFieldsModal& relation : active) {
            const QString key = TabKeys::keyOf(relation.tabName);
            PickListItem item;
            item.value = key;
            item.label = TabKeys::labelOf(key);
            item.icon = PickListItem::tabIcon();
            chooserItems_.push_back(item);
        }
        selectedTab_ = firstTab_;
        emit changed();
    }
    _createTabs();
    return true;
}

void CollarPageState::_createTabs() {
    emit tabsWanted();
    emit changed();
}

OnTabChanged CollarPageState::onTabChanged() {
    return [self = QPointer<CollarPageState>(this)](bool changed) {
        if (self) self->_updateTabs(changed);
    };
}

void CollarPageState::_updateTabs(bool) {
    // A tab calls this from inside its own handler: the views are handed the values after it.
    if (refreshQueued_) return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        refreshNow();
    });
}

void CollarPageState::refreshNow() {
    if (collarMissing_) return;
    readCollar(false);
    _createTabs();
}

void CollarPageState::selectTab(const QString& key) {
    selectedTab_ = key;
    emit changed();
}

}  // namespace kelmaro
