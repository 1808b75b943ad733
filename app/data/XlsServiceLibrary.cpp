/*
 * Loads the reader library from the executable's folder and takes one reader interface through its
 * exports. On destruction it closes the reader and releases the interface.
 */
#include "XlsServiceLibrary.h"

#include "ProcessInfo.h"

XlsServiceLibrary::XlsServiceLibrary()
{
    if (!m_library.open(platform::ProcessInfo::executableDir() + fileName))
        return;
    const auto get = reinterpret_cast<GetXlsInterfaceFunction>(m_library.symbol("GetXlsInterface"));
    m_release = reinterpret_cast<ReleaseXlsInterfaceFunction>(m_library.symbol("ReleaseXlsInterface"));
    if (get && m_release)
        get(&m_xls);
}

XlsServiceLibrary::~XlsServiceLibrary()
{
    if (m_xls) {
        m_xls->CloseXlsFile();
        m_release(m_xls);
    }
    m_library.close();
}
