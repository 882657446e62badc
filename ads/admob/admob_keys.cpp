/*
 * Supplies the fixed test ids as one static AdmobKeys, filled by position, so the list must follow
 * the order in which the fields are declared.
 */
#include "ads/admob/admob_keys.h"

namespace Scripts::AD::Admob {

const AdmobKeys& AdmobKeys::TestKeys() {
    static const AdmobKeys TEST_KEYS{
        "ca-app-pub-3940256099942544/6300978111",  // banner
        "ca-app-pub-3940256099942544/1033173712",  // interstitial
        "ca-app-pub-3940256099942544/5224354917",  // rewarded
        "ca-app-pub-3940256099942544/2247696110",  // native
        "ca-app-pub-3940256099942544/9257395921",  // app open
    };
    return TEST_KEYS;
}

}  // namespace Scripts::AD::Admob
