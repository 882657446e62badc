#pragma once

namespace Platform {

// Adds the sandbox creatives' "network" and "format" to object dumps. Call
// once before the first dump (the composition root does); later calls do
// nothing.
void RegisterSandboxDumpFields();

}  // namespace Platform
