#pragma once

#include <string>

// Where a catalogue fetched from a web server comes from.
struct RemoteCatalogueSource {
    // The catalogue's folder address, ending in '/': the catalogue is
    // <url>addons.json and its picture addresses are relative to it.
    std::string url;
    // The folder address its add-ons' file keys are joined to.
    std::string packageFolder;
};
