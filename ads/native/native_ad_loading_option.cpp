/*
 * Turns a loading option into text, with a numeric fallback.
 */
#include "ads/native/native_ad_loading_option.h"

namespace Scripts::AD::Admob {

std::string NativeAdLoadingOptionName(NativeAdLoadingOption option) {
    switch (option) {
        case NativeAdLoadingOption::SetActive: return "SetActive";
        case NativeAdLoadingOption::SetVisibility: return "SetVisibility";
    }
    // Reached only by values outside the enumerators: one cast from 7 gives "7".
    return std::to_string(static_cast<int>(option));
}

}  // namespace Scripts::AD::Admob
