#pragma once

// The walk over the pages that every label cell of one PDF job shares: the
// page a cell takes and how many copies of it are printed so far.
struct PdfCellCursor
{
    int pageIndex = 0; // 0-based
    int copies = 0;
    int columns = 1;
    int dotsPerMm = 8;
};
