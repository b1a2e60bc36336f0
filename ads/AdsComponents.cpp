/*
 * Enters three component classes in the registry it is given, each under the text name scene files
 * use.
 */
#include "ads/AdsComponents.h"

#include "ads/CP_AdsManager.h"
#include "ads/FetchAdsData.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "engine/ClassInfo.h"

void registerAdsComponents(engine::ClassRegistry& registry) {
    registry.add<GoogleMobileAdsDemoScript>("GoogleMobileAdsDemoScript");
    registry.add<CP_AdsManager>("CP_AdsManager");
    registry.add<FetchAdsData>("FetchAdsData");
}
