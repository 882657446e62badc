#pragma once

// Adds the settings components' state to object dumps (the sound switch's
// "isSoundEnabled"). Call once before the first dump; the composition root
// does.
void RegisterSettingsDumpFields();
