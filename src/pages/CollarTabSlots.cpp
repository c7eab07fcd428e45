#include "pages/CollarTabSlots.h"

#include "tabs/AlterationMinsTab.h"
#include "tabs/AlterationTypeTab.h"
#include "tabs/CollarTab.h"
#include "tabs/DiameterTab.h"
#include "tabs/DownholeSurveysTab.h"
#include "tabs/GeoTechLostCoreTab.h"
#include "tabs/Geotech1CoreRunsTab.h"
#include "tabs/GeotechCoreLogTab.h"
#include "tabs/LithologyTab.h"
#include "tabs/LoggedByTab.h"
#include "tabs/MineralisationTab.h"
#include "tabs/StructureTab.h"
#include "tabs/TabView.h"

namespace kelmaro {

namespace {

using C = const CollarContext&;

// Each tab plugs in on its line with its view's constructor; a slot left without one shows an
// empty body until its view exists.
std::vector<CollarTabSlot> makeSlots() {
    return {
        {QStringLiteral("collar"), QStringLiteral("tb_collar"),
         [](C c, OnTabChanged cb) -> QWidget* { return new CollarTab(std::move(cb), c.collarId); }},
        {QStringLiteral("loggedby"), QStringLiteral("tb_loggedby"),
         [](C c, OnTabChanged cb) -> QWidget* {
             return new LoggedByTab(std::move(cb), c.collarId, c.collarDepth, c.collarDateEnd, c.collarDateStart);
         }},
        {QStringLiteral("lithology"), QStringLiteral("tb_lithology"),
         [](C c, OnTabChanged cb) -> QWidget* { return new LithologyTab(c.collarId, c.collarDepth, std::move(cb)); }},
        {QStringLiteral("alterationtype"), QStringLiteral("tb_alterationtype"),
         [](C c, OnTabChanged cb) -> QWidget* { return new AlterationTypeTab(c.collarId, c.collarDepth, std::move(cb)); }},
        {QStringLiteral("alterationmins"), QStringLiteral("tb_alterationmins"),
         [](C c, OnTabChanged cb) -> QWidget* { return new AlterationMinsTab(c.collarId, c.collarDepth, std::move(cb)); }},
        {QStringLiteral("mineralisation"), QStringLiteral("tb_mineralisation"),
         [](C c, OnTabChanged cb) -> QWidget* { return new MineralisationTab(c.collarId, c.collarDepth, std::move(cb)); }},
        {QStringLiteral("structure"), QStringLiteral("tb_structure"),
         [](C c, OnTabChanged cb) -> QWidget* { return new StructureTab(std::move(cb), c.collarId, c.collarDepth); }},
        {QStringLiteral("sample"), QStringLiteral("tb_sample"), {}},
        {QStringLiteral("sampqc"), QStringLiteral("tb_sampqc"), {}},
        {QStringLiteral("geotechcorerun"), QStringLiteral("tb_geotechcorerun"),
         [](C c, OnTabChanged cb) -> QWidget* {
             return new Geotech1CoreRunsTab(std::move(cb), c.collarId, c.collarDepth);
         }},
        {QStringLiteral("geotechcorelog"), QStringLiteral("tb_geotechcorelog"),
         [](C c, OnTabChanged cb) -> QWidget* {
             return new GeotechCoreLogTab(std::move(cb), c.collarId, c.collarDepth);
         }},
        {QStringLiteral("lostcore"), QStringLiteral("tb_lostcore"),
         [](C c, OnTabChanged cb) -> QWidget* {
             return new GeoTechLostCoreTab(std::move(cb), c.collarId, c.collarDepth);
         }},
        {QStringLiteral("downholesurveys"), QStringLiteral("tb_downholesurveys"),
         [](C c, OnTabChanged cb) -> QWidget* {
             return new DownholeSurveysTab(std::move(cb), c.collarId, c.collarDepth, c.collarDateEnd,
                                           c.collarDateStart);
         }},
        {QStringLiteral("diameter"), QStringLiteral("tb_diameter"),
         [](C c, OnTabChanged cb) -> QWidget* { return new DiameterTab(std::move(cb), c.collarId, c.collarDepth); }},
        {QStringLiteral("specificgravity"), QStringLiteral("tb_specificgravity"), {}},
    };
}

}  // namespace

const std::vector<CollarTabSlot>& CollarTabSlots::all() {
    static const std::vector<CollarTabSlot> table = makeSlots();
    return table;
}

const CollarTabSlot* CollarTabSlots::find(const QString& key) {
    for (const CollarTabSlot& slot : all()) {
        if (slot.key == key) return &slot;
    }
    return nullptr;
}

QString CollarTabSlots::keyOf(const QString& tableName) {
    QString key = tableName;
    return key.remove(QStringLiteral("tb_"));
}

QString CollarTabSlots::labelOf(const QString& key) {
    const QString upper = key.toUpper();
    return upper == QLatin1String("GEOTECHCORELOG") ? QStringLiteral("GEOTECH CORE LOG") : upper;
}

QWidget* CollarTabSlots::buildView(const CollarTabSlot& slot, const CollarContext& collar, OnTabChanged onTabChanged) {
    QWidget* view = slot.build ? slot.build(collar, std::move(onTabChanged)) : new QWidget;
    if (view->objectName().isEmpty()) view->setObjectName(slot.key + QStringLiteral("TabView"));
    return view;
}

void CollarTabSlots::refreshView(QWidget* view, const CollarContext& collar) {
    if (auto* tab = qobject_cast<TabView*>(view)) {
        tab->setCollarContext(collar.collarDepth, collar.collarDateEnd, collar.collarDateStart);
    }
}

}  // namespace kelmaro
