#pragma once

// Registers the panel's value records (and the paper's shared-field record) as
// Qt meta types under their own names, each with its field-by-field equality:
// without it QVariant would compare the records' bytes, padding included, and
// a record would differ even from its own copy. Safe to call any number of
// times; the value managers and the registry call it before they compare.
class PanelRecords
{
public:
    static void registerAll();
};
