#pragma once

// Adds the settings components' state to object dumps: the sound switch's
// "isSoundEnabled" and the click player's "clicksPlayed" (one-shots handed to
// its audio source). Call before the first dump; the composition root does.
void RegisterSettingsDumpFields();
