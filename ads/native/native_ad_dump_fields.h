#pragma once

namespace Scripts::AD::Admob {

// Adds the native ads' state to object dumps: NativeAdBoxColliderDisabler
// `countOfDisablers` and `dependentEnabled` (whether the element's collider
// takes clicks), NativeComponentsContainer `filled`. Call once before the
// first dump; later calls do nothing.
void RegisterNativeAdDumpFields();

}  // namespace Scripts::AD::Admob
