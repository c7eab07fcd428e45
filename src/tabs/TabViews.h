#pragma once

#include "tabs/LoggingTabStates.h"
#include "tabs/TabViewOf.h"

namespace kelmaro {

// Each logging tab's view by its name.
using CollarTab = TabViewOf<CollarTabState>;
using LoggedByTab = TabViewOf<LoggedByTabState>;
using LithologyTab = TabViewOf<LithologyTabState>;
using AlterationTypeTab = TabViewOf<AlterationTypeTabState>;
using AlterationMinsTab = TabViewOf<AlterationMinsTabState>;
using MineralisationTab = TabViewOf<MineralisationTabState>;
using StructureTab = TabViewOf<StructureTabState>;
using SamplesTab = TabViewOf<SamplesTabState>;
using SamplesQCTab = TabViewOf<SamplesQCTabState>;
using GeotechCoreLogTab = TabViewOf<GeotechCoreLogTabState>;
using Geotech1CoreRunsTab = TabViewOf<Geotech1CoreRunsTabState>;
using DiameterTab = TabViewOf<DiameterTabState>;
using SpecificGravityTab = TabViewOf<SpecificGravityState>;
using DownholeSurveysTab = TabViewOf<DownholeSurveysTabState>;
using GeoTechLostCoreTab = TabViewOf<GeoTechLostCoreTabState>;

}  // namespace kelmaro
