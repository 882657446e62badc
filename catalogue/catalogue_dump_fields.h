#pragma once

// Adds the catalogue components' state to object dumps (the gallery's
// "currentPage" and "maxPage"). Safe to call any number of times; the
// gallery calls it when it is created, so a dump of one always has them.
void RegisterCatalogueDumpFields();
