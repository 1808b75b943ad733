#pragma once

#include "DynamicLibrary.h"
#include "ILibXlsInterface.h"

// libVLibXls.so loaded from the program's folder for one read, with one reader
// interface; both are given back when this ends.
class XlsServiceLibrary
{
public:
    XlsServiceLibrary();
    ~XlsServiceLibrary();
    XlsServiceLibrary(const XlsServiceLibrary &) = delete;
    XlsServiceLibrary &operator=(const XlsServiceLibrary &) = delete;

    // Null when the library or its exports are missing.
    ILibXlsInterface *xls() const { return m_xls; }

    static constexpr const char *fileName = "libVLibXls.so";

private:
    platform::DynamicLibrary m_library;
    ReleaseXlsInterfaceFunction m_release = nullptr;
    ILibXlsInterface *m_xls = nullptr;
};
