#pragma once

#include <QTextDocument>

// A text document for HTML that comes with a label: pictures embedded in it as
// data: URLs show, and nothing else is ever fetched, neither a local file nor
// a network address nor a style sheet. A picture from elsewhere stays empty.
class EmbeddedResourceDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit EmbeddedResourceDocument(QObject *parent = nullptr);

    // The picture of a data: URL; null for anything else or a broken one.
    static QImage decodeDataImage(const QUrl &url);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
