#pragma once

#include "ads/full_screen_ad_waterfall.h"
#include "ads/i_reward_ad.h"

namespace Scripts::AD {

// Rewarded adapters in order of preference; shows the first loaded one.
class RewardAdWaterfall : public FullScreenAdWaterfall<Assets::Scripts::AD::AdsInterfaces::IRewardAd> {};

}  // namespace Scripts::AD
