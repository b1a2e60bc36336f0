#include "ads/UtilityAds_Cp.h"

#include "ads/CP_AdsManager.h"

void UtilityAds_Cp::ShowAds_CP() {
    // The cross-promotion display chooses between its own interstitial and the network's. Without
    // it there is no ad and nothing to report.
    if (CP_AdsManager::cp.live()) CP_AdsManager::cp->ShowInterstitial();
}
