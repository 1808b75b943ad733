#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QTest>

// Test documents are literals; the DOM document is kept alive with the element.
struct DrawobjElement
{
    QDomDocument document;
    QDomElement element;

    explicit DrawobjElement(const QString &xml)
    {
        QString error;
        if (!document.setContent(xml, &error))
            qFatal("bad test document: %s", qPrintable(error));
        element = document.documentElement();
    }
};

// A "drawobj" carrying the given attributes, e.g. drawobj("l='1' t='2'").
inline DrawobjElement drawobj(const QString &attributes, const QString &children = QString())
{
    return DrawobjElement(QStringLiteral("<drawobj %1>%2</drawobj>").arg(attributes, children));
}

inline bool nearlyEqual(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

inline bool nearlyEqual(const QRectF &a, const QRectF &b)
{
    return nearlyEqual(a.x(), b.x()) && nearlyEqual(a.y(), b.y()) && nearlyEqual(a.width(), b.width()) &&
           nearlyEqual(a.height(), b.height());
}

// At 25.4 dots per inch a millimetre is one pixel, so document values read back unchanged.
constexpr double kOnePixelPerMM = 25.4;
