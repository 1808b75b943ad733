#pragma once

#include <QString>

class IPrefStoreService;

// The address a cloud dialog opens its page at: a [pageurl] entry with the
// common page parameters. The account token never goes into it; a page that
// needs the session asks for it over the bridge ("getTokenCode").
class PageAddress
{
public:
    using Getter = const char *(IPrefStoreService::*)();

    // The entry the getter reads; a relative entry names one of our own pages
    // beside the program. Empty without a context or option service.
    static QString configured(Getter getter);
    // The address followed by "?" (or "&" when it has a query already) and the
    // common page query.
    static QString withCommonQuery(const QString &address);
};
