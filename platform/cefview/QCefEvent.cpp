/*
 * Builds an event whose name is the given bytes read as UTF-8.
 */
#include "QCefEvent.h"

QCefEvent::QCefEvent(const QByteArray &name) : m_name(QString::fromUtf8(name)) {}
