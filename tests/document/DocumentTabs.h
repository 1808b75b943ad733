#pragma once

#include "GraphicsScene.h"
#include "MainWidget.h"
#include "PaperItem.h"
#include "UnitConversion.h"

#include <QRegularExpression>
#include <memory>

// A main window that label documents open into: every design tab it makes is
// kept in order, so a test reads the label a document opened as.
class DocumentTabs
{
public:
    DocumentTabs() : m_main(std::make_unique<MainWidget>())
    {
        m_main->resize(1200, 800);
        mainWidgetInstance = m_main.get();
    }

    MainWidget *main() const { return m_main.get(); }
    int count() const { return m_main->labelScenes().size(); }
    GraphicsScene *last() const { return m_main->labelScenes().value(count() - 1); }
    PaperItem *lastPaper() const { return last() ? last()->getPaperItem() : nullptr; }

    // A new label as the program makes one: fitted zoom, the screen's resolution.
    GraphicsScene *newLabel(double widthMM = 60, double heightMM = 40)
    {
        PaperProperty paper;
        paper.w = widthMM;
        paper.h = heightMM;
        paper.dpi = UnitConversion::getSystemDpi();
        paper.fontdpi = paper.dpi;
        return m_main->createLabelTab(false, paper, 0, QString(), QString(), QString());
    }

    // The preview picture depends on font rendering; the rest is compared.
    static QString withoutPreview(const QString &text)
    {
        QString result = text;
        return result.replace(QRegularExpression(QStringLiteral("previewimage=\"[^\"]*\"")),
                              QStringLiteral("previewimage=\"\""));
    }

private:
    std::unique_ptr<MainWidget> m_main;
};
