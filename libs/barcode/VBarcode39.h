#pragma once

#include "VBarcodeExport.h"

#include <QMutex>
#include <memory>

class Code39Object;
class QPainter;
class QRectF;
class QString;

// Code 39 without check character: the text between "*" start and stop
// characters, 13 modules a character.
class VBARCODE_EXPORT VBarcode39
{
public:
    VBarcode39();
    ~VBarcode39();
    VBarcode39(const VBarcode39 &) = delete;
    VBarcode39 &operator=(const VBarcode39 &) = delete;

    // 0 when the text was encoded, also for an empty text (no modules). A text
    // none of whose characters Code 39 can carry gives -1 and no modules, not a
    // symbol of start and stop alone. Characters it cannot carry are left out;
    // skippedCharacters tells how many.
    int createBarcode39(const QString &text, int *skippedCharacters = nullptr);
    int getBarcodeBufLen() const;
    // The modules as text, "1" for a bar and "0" for a space.
    QString moduleString() const;
    void painterBarcode39(QPainter *painter, const QRectF &rect);

private:
    mutable QMutex m_mutex;
    std::unique_ptr<Code39Object> m_object;
};
