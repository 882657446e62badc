#pragma once

#include <string>

namespace Scripts::AD::Admob {

// How a native ad block hides itself while it waits for an advertisement.
enum class NativeAdLoadingOption {
    SetActive = 0,      // the block's object is inactive while waiting
    SetVisibility = 1,  // the block's canvas group is transparent while waiting
};

// "SetActive", "SetVisibility"; the number for any other value.
std::string NativeAdLoadingOptionName(NativeAdLoadingOption option);

}  // namespace Scripts::AD::Admob
