/*
 * Turns an AdsResult into its enumerator's name as text.
 */
#include "ads/ads_result.h"

namespace Scripts::AD {

const char* AdsResultName(AdsResult result) {
    switch (result) {
        case AdsResult::Watched: return "Watched";
        case AdsResult::NotWatched: return "NotWatched";
        case AdsResult::NotReady: return "NotReady";
        case AdsResult::Error: return "Error";
    }
    // Reached only by a number outside 0 to 3 cast to AdsResult.
    return "Unknown";
}

}  // namespace Scripts::AD
