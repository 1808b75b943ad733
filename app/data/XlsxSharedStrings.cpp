#include "XlsxSharedStrings.h"

#include "BoundedReadDevice.h"
#include "XlsxSheetReader.h"
#include "XlsxXmlScanner.h"

#include <QCoreApplication>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

XlsxSharedStrings::XlsxSharedStrings() = default;

XlsxSharedStrings::~XlsxSharedStrings()
{
    close();
}

bool XlsxSharedStrings::open(const QString &path, const QString &part, qint64 byteLimit)
{
    close();
    m_strings.clear();
    m_error.clear();
    m_part = part;
    m_zip = std::make_unique<QuaZip>(path);
    if (!m_zip->open(QuaZip::mdUnzip) || !m_zip->setCurrentFile(part, QuaZip::csInsensitive)) {
        m_zip.reset();
        return false;
    }
    m_file = std::make_unique<QuaZipFile>(m_zip.get());
    if (!m_file->open(QIODevice::ReadOnly)) {
        m_file.reset();
        m_zip.reset();
        return false;
    }
    m_device = std::make_unique<BoundedReadDevice>(m_file.get(), byteLimit);
    m_xml = std::make_unique<XlsxXmlScanner>(m_device.get());
    return true;
}

void XlsxSharedStrings::finish()
{
    while (readNext()) {
    }
}

void XlsxSharedStrings::close()
{
    m_xml.reset();
    m_device.reset();
    if (m_file && m_file->isOpen()) {
        const bool readToTheEnd = m_file->atEnd();
        m_file->close();
        if (readToTheEnd && m_file->getZipError() != UNZ_OK && m_error.isEmpty())
            m_error = QCoreApplication::translate("XlsxSharedStrings", "%1: the part is damaged (checksum)")
                          .arg(m_part);
    }
    m_file.reset();
    if (m_zip && m_zip->isOpen())
        m_zip->close();
    m_zip.reset();
}

const QString *XlsxSharedStrings::at(int index)
{
    if (index < 0)
        return nullptr;
    while (index >= m_strings.size()) {
        if (!readNext())
            return nullptr;
    }
    return &m_strings.at(index);
}

bool XlsxSharedStrings::readNext()
{
    if (!m_xml)
        return false;
    while (!m_xml->atEnd()) {
        if (m_xml->readNext() == XlsxXmlScanner::StartElement && m_xml->isNamed("si")) {
            QString text = XlsxSheetReader::runText(*m_xml);
            if (m_xml->hasError())
                break;
            m_strings.append(std::move(text));
            return true;
        }
    }
    if (m_xml->hasError() && m_error.isEmpty()) {
        const QString failure = m_device->failure();
        m_error = QStringLiteral("%1: %2").arg(m_part, failure.isEmpty() ? m_xml->errorString() : failure);
    }
    close(); // everything there was is read
    return false;
}
