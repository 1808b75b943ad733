#pragma once

#include <QByteArray>

#include <cstring>
#include <memory>

// A printer command as bytes: a length and a heap buffer of exactly that many
// bytes, not NUL-terminated. The command builder owns each record and replaces
// it on its next building call: senders write it at once and never free it.
struct PrinterCmdData
{
    PrinterCmdData() = default;
    explicit PrinterCmdData(const QByteArray &content)
        : length(content.size()), m_buffer(content.isEmpty() ? nullptr : new char[size_t(content.size())])
    {
        if (m_buffer)
            std::memcpy(m_buffer.get(), content.constData(), size_t(content.size()));
        bytes = m_buffer.get();
    }
    PrinterCmdData(const PrinterCmdData &) = delete;
    PrinterCmdData &operator=(const PrinterCmdData &) = delete;

    QByteArray toByteArray() const { return bytes ? QByteArray(bytes, length) : QByteArray(); }

    int length = 0;
    char *bytes = nullptr;

private:
    std::unique_ptr<char[]> m_buffer;
};
