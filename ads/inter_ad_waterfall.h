#pragma once

#include "ads/full_screen_ad_waterfall.h"
#include "ads/i_inter_ad.h"

namespace Scripts::AD {

// Interstitial adapters in order of preference; shows the first loaded one.
class InterAdWaterfall : public FullScreenAdWaterfall<Assets::Scripts::AD::AdsInterfaces::IInterAd> {};

}  // namespace Scripts::AD
