/*
 * Loads libVLibXls.so from the build's binary folder, takes one reader interface from
 * GetXlsInterface and hands it back through ReleaseXlsInterface on destruction. It also runs the
 * Python script that writes the test workbooks.
 */
#include "XlsLibrary.h"

#include <QFile>
#include <QProcess>

XlsLibrary::XlsLibrary()
{
    // If loading fails, every pointer stays null and isLoaded answers false.
    if (!m_library.open(TESSRA_BIN_DIR "/libVLibXls.so"))
        return;
    m_get = reinterpret_cast<GetXlsInterfaceFunction>(m_library.symbol("GetXlsInterface"));
    m_release = reinterpret_cast<ReleaseXlsInterfaceFunction>(m_library.symbol("ReleaseXlsInterface"));
    if (m_get)
        m_get(&m_xls);
}

XlsLibrary::~XlsLibrary()
{
    if (m_release && m_xls)
        m_release(m_xls);
}

int XlsLibrary::open(const QString &path) const
{
    return m_xls->OpenXlsFile(path.toUtf8().constData());
}

QString XlsLibrary::makeWorkbooks(const QString &folder)
{
    QProcess python;
    python.start("/usr/bin/python3", {TESSRA_SOURCE_DIR "/tests/xls/MakeWorkbooks.py", folder});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning("MakeWorkbooks.py failed: %s", python.readAllStandardError().constData());
        return QString();
    }
    const QString path = folder + "/workbook.xls";
    return QFile::exists(path) ? path : QString();
}
