#include "pages/CollarTabSlots.h"

#include "models/LoggingTables.h"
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
#include "tabs/SamplesQCTab.h"
#include "tabs/SamplesTab.h"
#include "tabs/SpecificGravityTab.h"
#include "tabs/StructureTab.h"
#include "tabs/TabView.h"

#include <iterator>
#include <string_view>

namespace kelmaro {

namespace {

using C = const CollarContext&;

struct Builder {
    std::string_view table;
    CollarTabSlot::Build build;
};

// Each tab's view with its constructor, in the order of the tabs of LoggingTables.
constexpr Builder kBuilders[] = {
    {"tb_collar", [](C c, OnTabChanged cb) -> QWidget* { return new CollarTab(std::move(cb), c.collarId); }},
    {"tb_loggedby",
     [](C c, OnTabChanged cb) -> QWidget* {
         return new LoggedByTab(std::move(cb), c.collarId, c.collarDepth, c.collarDateEnd, c.collarDateStart);
     }},
    {"tb_lithology",
     [](C c, OnTabChanged cb) -> QWidget* { return new LithologyTab(c.collarId, c.collarDepth, std::move(cb)); }},
    {"tb_alterationtype",
     [](C c, OnTabChanged cb) -> QWidget* { return new AlterationTypeTab(c.collarId, c.collarDepth, std::move(cb)); }},
    {"tb_alterationmins",
     [](C c, OnTabChanged cb) -> QWidget* { return new AlterationMinsTab(c.collarId, c.collarDepth, std::move(cb)); }},
    {"tb_mineralisation",
     [](C c, OnTabChanged cb) -> QWidget* { return new MineralisationTab(c.collarId, c.collarDepth, std::move(cb)); }},
    {"tb_structure",
     [](C c, OnTabChanged cb) -> QWidget* { return new StructureTab(std::move(cb), c.collarId, c.collarDepth); }},
    {"tb_sample",
     [](C c, OnTabChanged cb) -> QWidget* {
         return new SamplesTab(std::move(cb), c.collarId, c.collarDepth, c.collarDateEnd, c.collarDateStart);
     }},
    {"tb_sampqc", [](C c, OnTabChanged cb) -> QWidget* { return new SamplesQCTab(std::move(cb), c.collarId); }},
    {"tb_geotechcorelog",
     [](C c, OnTabChanged cb) -> QWidget* { return new GeotechCoreLogTab(std::move(cb), c.collarId, c.collarDepth); }},
    {"tb_geotechcorerun",
     [](C c, OnTabChanged cb) -> QWidget* {
         return new Geotech1CoreRunsTab(std::move(cb), c.collarId, c.collarDepth);
     }},
    {"tb_diameter",
     [](C c, OnTabChanged cb) -> QWidget* { return new DiameterTab(std::move(cb), c.collarId, c.collarDepth); }},
    {"tb_specificgravity",
     [](C c, OnTabChanged cb) -> QWidget* { return new SpecificGravityTab(std::move(cb), c.collarId, c.collarDepth); }},
    {"tb_downholesurveys",
     [](C c, OnTabChanged cb) -> QWidget* {
         return new DownholeSurveysTab(std::move(cb), c.collarId, c.collarDepth, c.collarDateEnd, c.collarDateStart);
     }},
    {"tb_lostcore",
     [](C c, OnTabChanged cb) -> QWidget* { return new GeoTechLostCoreTab(std::move(cb), c.collarId, c.collarDepth); }},
};

constexpr bool oneBuilderPerTab() {
    std::size_t next = 0;
    for (const LoggingTable& table : LoggingTables::all()) {
        if (!table.hasTab()) continue;
        if (next == std::size(kBuilders) || kBuilders[next].table != table.name) return false;
        ++next;
    }
    return next == std::size(kBuilders);
}
// A tab added to LoggingTables gets its view here, on the same line of the order.
static_assert(oneBuilderPerTab(), "one builder per tab of LoggingTables, in its order");

std::vector<CollarTabSlot> makeSlots() {
    std::vector<CollarTabSlot> made;
    const Builder* builder = kBuilders;
    for (const LoggingTable& table : LoggingTables::all()) {
        if (!table.hasTab()) continue;
        made.push_back({CollarTabSlots::keyOf(table.tableName()), table.tableName(), (builder++)->build});
    }
    return made;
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

QWidget* CollarTabSlots::buildView(const CollarTabSlot& slot, const CollarContext& collar, OnTabChanged onTabChanged) {
    QWidget* view = slot.build(collar, std::move(onTabChanged));
    if (view->objectName().isEmpty()) view->setObjectName(slot.key + QStringLiteral("TabView"));
    return view;
}

void CollarTabSlots::refreshView(QWidget* view, const CollarContext& collar) {
    if (auto* tab = qobject_cast<TabView*>(view)) {
        tab->setCollarContext(collar.collarDepth, collar.collarDateEnd, collar.collarDateStart);
    }
}

}  // namespace kelmaro
