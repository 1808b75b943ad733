/*
 * Encodes text as Code 39 through a lazily created Code39Object and paints its module string, all
 * under one mutex.
 */
#include "VBarcode39.h"

#include "BarPainter.h"
#include "Code39Object.h"

#include <QPainter>
#include <new>

VBarcode39::VBarcode39() = default;

VBarcode39::~VBarcode39() = default;

int VBarcode39::createBarcode39(const QString &text, int *skippedCharacters)
{
    QMutexLocker lock(&m_mutex);
    if (skippedCharacters)
        *skippedCharacters = 0;
    // The object is created on first use; an allocation failure returns -1 before anything is
    // encoded.
    if (!m_object)
        m_object.reset(new (std::nothrow) Code39Object);
    if (!m_object)
        return -1;
    m_object->setBarText(text);
    if (skippedCharacters)
        *skippedCharacters = m_object->skippedCharacters();
    // A non-empty text of which nothing was encoded is cleared again, so later calls see no
    // modules.
    if (!text.isEmpty() && m_object->encodedCharacters() == 0) {
        m_object->setBarText(QString());
        return -1;
    }
    return 0;
}

int VBarcode39::getBarcodeBufLen() const
{
    QMutexLocker lock(&m_mutex);
    return m_object ? int(m_object->modules().size()) : 0;
}

QString VBarcode39::moduleString() const
{
    QMutexLocker lock(&m_mutex);
    return m_object ? m_object->modules() : QString();
}

void VBarcode39::painterBarcode39(QPainter *painter, const QRectF &rect)
{
    QMutexLocker lock(&m_mutex);
    // An empty module string returns here, which keeps the width division below from dividing by
    // zero.
    if (!painter || !m_object || m_object->modules().isEmpty())
        return;
    const QString &modules = m_object->modules();
    BarPainter bars(painter, rect, rect.width() / modules.size());
    for (int i = 0; i < modules.size(); ++i) {
        if (modules.at(i) == QLatin1Char('1'))
            bars.addBar(i);
    }
    bars.finish();
}
