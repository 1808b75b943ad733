#pragma once

#include <QGraphicsScene>
#include <QString>

class PaperItem;

// The print dialog's preview scene: the paper of the label being printed
// and the data-source key it prints from.
class PrintScene : public QGraphicsScene
{
    Q_OBJECT

public:
    static PrintScene *getInstance();

    // Replaces the paper by the one of the document text.
    void setDocument(const QString &key, const QString &xml);
    PaperItem *getPaperItem() const { return m_paper; }
    QString getDataFileKey() const { return m_key; }

public slots:
    void viewzoomIn() {}
    void viewzoomOut() {}
    void viewzoomFit() {}

private:
    PrintScene() = default;

    PaperItem *m_paper = nullptr;
    QString m_key;
};
