#pragma once

#include "DynamicLibrary.h"
#include "ILibXlsInterface.h"

#include <QString>

// libVLibXls.so loaded from the program's folder, as the program loads it, with
// one reader interface taken from its export and given back on destruction.
class XlsLibrary
{
public:
    XlsLibrary();
    ~XlsLibrary();
    XlsLibrary(const XlsLibrary &) = delete;
    XlsLibrary &operator=(const XlsLibrary &) = delete;

    bool isLoaded() const { return m_get && m_release; }
    ILibXlsInterface *xls() const { return m_xls; }
    ILibXlsInterface *operator->() const { return m_xls; }
    int open(const QString &path) const;

    GetXlsInterfaceFunction get() const { return m_get; }
    ReleaseXlsInterfaceFunction release() const { return m_release; }

    // Writes the test workbooks into folder; answers the path of "workbook.xls".
    static QString makeWorkbooks(const QString &folder);

private:
    platform::DynamicLibrary m_library;
    GetXlsInterfaceFunction m_get = nullptr;
    ReleaseXlsInterfaceFunction m_release = nullptr;
    ILibXlsInterface *m_xls = nullptr;
};
