#include "ads/UtilityAds_Cp.h"

void UtilityAds_Cp::ShowAds_CP() {
    // The cross-promotion display (CP_AdsManager::cp) chooses between its own interstitial and the
    // network's; it is asked here once it is part of the game:
    //     if (CP_AdsManager::cp.live()) CP_AdsManager::cp->ShowInterstitial();
    // Without it there is no ad and nothing to report.
}
