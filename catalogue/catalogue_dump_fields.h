#pragma once

// Adds the catalogue components' state to object dumps (the gallery's
// "currentPage" and "maxPage"). Call once before the first dump; the
// composition root does.
void RegisterCatalogueDumpFields();
