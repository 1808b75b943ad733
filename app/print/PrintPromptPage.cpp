/*
 * Manages the print dialog's "variables" tab, where the user types values for content segments
 * marked for key input. addPage inserts or removes the VariablePrint page at tab 0. fillRows then
 * walks the current paper's items and gives that page one VariableInfo per eligible segment field.
 * Edits come back through writeValue, which stores each value in the item's text list and in every
 * other segment on the paper that shares the field name. indexChanged forwards index changes
 * unless the paper's authority is 1 or 10000.
 */
#include "PrintPromptPage.h"

#include "BaseItem.h"
#include "ItemManager.h"
#include "Log.h"
#include "PaperItem.h"
#include "PrintManagementForm.h"
#include "PrintScene.h"
#include "VariablePrint.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGraphicsScene>
#include <QTabWidget>

namespace {

// Item types that carry content segments: text, barcode, two-dimensional code.
bool isSegmentItem(const QObject *item)
{
    // An item with no itemtype property reads as 0, so it is never treated as a segment item.
    const int type = item->property("itemtype").toInt();
    return type == 5 || type == 7 || type == 8;
}

// A null paper gives an empty list. Children that are plain QGraphicsItems have no properties and
// are skipped.
QList<QObject *> paperObjects(const PaperItem *paper)
{
    QList<QObject *> objects;
    if (!paper)
        return objects;
    for (QGraphicsItem *item : paper->getAllChildItems())
        if (QGraphicsObject *object = item->toGraphicsObject())
            objects << object;
    return objects;
}

// A missing or differently typed property gives an empty list, which then fails the size check in
// fillRows.
QList<int> intList(const QObject *item, const char *name)
{
    return item->property(name).value<QList<int>>();
}

} // namespace

// Parented to the dialog, so it is deleted with it; the form is only referenced, not owned.
PrintPromptPage::PrintPromptPage(PrintManagementForm *form, QDialog *dialog)
    : QObject(dialog), ui(form), m_dialog(dialog)
{
}

void PrintPromptPage::addPage(int variables, bool show)
{
    QTabWidget *tabs = ui->tablePrintWidget;
    // Tab 0 counts as the variables page only if its object name contains "variables"; otherwise
    // no page exists, and a new one is inserted in front of that tab.
    QWidget *existing = tabs->widget(0);
    if (existing && !existing->objectName().contains(QLatin1String("variables")))
        existing = nullptr;
    if (!show) {
        // Deleting the page widget also removes its tab. A second call with show true keeps the
        // existing page, and variables is used only at creation.
        delete existing;
        return;
    }
    if (!existing) {
        auto *page = new VariablePrint(tabs);
        page->setObjectName(QStringLiteral("variables"));
        // Routes the page's events through the dialog's event filter.
        page->installEventFilter(m_dialog);
        tabs->insertTab(0, page, QCoreApplication::translate("PrintManagement", "variables"));
        page->initVariableTable(variables, {QCoreApplication::translate("PrintManagement", "Prompt"),
                                            QCoreApplication::translate("PrintManagement", "Value")});
        connect(page, &VariablePrint::variableValueChanged, this, &PrintPromptPage::writeValue);
        connect(page, &VariablePrint::variableIndexChanged, this, &PrintPromptPage::indexChanged);
    }
    tabs->setCurrentIndex(0);
}

void PrintPromptPage::fillRows()
{
    // Requires a prior addPage call with show true.
    auto *page = qobject_cast<VariablePrint *>(ui->tablePrintWidget->widget(0));
    if (!page || !page->objectName().contains(QLatin1String("variables"))) {
        LOG_ERROR("NULL == variablePrint");
        return;
    }
    PaperItem *paper = PrintScene::getInstance()->getPaperItem();
    if (!paper)
        return;
    const QString version = paper->property("version").toString();
    int running = 1;
    for (QObject *item : paperObjects(paper)) {
        if (!isSegmentItem(item))
            continue;
        const QStringList texts = item->property("textlist").toStringList();
        const QList<int> keyInput = intList(item, "keyinputlist");
        const QStringList names = item->property("promptnamelist").toStringList();
        const QList<int> sources = intList(item, "datasourcelist");
        const QList<int> indexes = intList(item, "promptindexlist");
        const QList<int> formats = intList(item, "dateformatlist");
        const QStringList shared = item->property("sharefieldnamelist").toStringList();
        // Every list except formats and shared must match keyInput in length, or the item is
        // skipped. The two shorter lists fall back to 0 and an empty name through value().
        const int n = keyInput.size();
        if (names.size() != n || sources.size() != n || texts.size() != n || indexes.size() != n)
            continue;
        for (int i = 0; i < n; ++i) {
            const int source = sources.at(i);
            // Only fields marked for key input with data source 0, 2 or 3 get a row.
            if (keyInput.at(i) == 0 || (source != 0 && source != 2 && source != 3))
                continue;
            // The page owns each info, so the infos are freed with it.
            auto *info = new VariablePrint::VariableInfo(page);
            info->item = item;
            info->promptName = names.at(i);
            info->value = texts.at(i);
            info->dateFormat = ItemManager::getDateFormat(formats.value(i), version);
            info->shareFieldName = shared.value(i);
            info->dataSourceType = source;
            info->fieldIndex = i;
            // A stored index of 0 takes the running count of added rows; for example, stored
            // indexes 0, 5 and 0 become 1, 5 and 3.
            info->promptIndex = indexes.at(i) != 0 ? indexes.at(i) : running;
            ++running;
            page->addVariableInfo(info);
        }
    }
    // Rows are built only after every info has been added.
    page->createVariableRows();
}

void PrintPromptPage::writeValue(QObject *item, const QString &value, int, int fieldIndex)
{
    if (!item)
        return;
    const auto write = [](QObject *target, int at, const QString &text) {
        QStringList texts = target->property("textlist").toStringList();
        // An out-of-range index leaves the texts unchanged, but both properties are still
        // rewritten.
        if (at >= 0 && at < texts.size())
            texts[at] = text;
        target->setProperty("textlist", texts);
        target->setProperty("seriesdatalist", texts);
    };
    write(item, fieldIndex, value);
    const QString shared = item->property("sharefieldnamelist").toStringList().value(fieldIndex);
    auto *base = qobject_cast<BaseItem *>(item);
    // An empty shared name means the field is linked to nothing else.
    if (!shared.isEmpty() && base) {
        for (QObject *other : paperObjects(qobject_cast<PaperItem *>(base->getPaperItem()))) {
            if (other == item || !isSegmentItem(other))
                continue;
            // Only the first field in each other item with the same shared name receives the
            // value.
            const int j = other->property("sharefieldnamelist").toStringList().indexOf(shared);
            if (j >= 0)
                write(other, j, value);
        }
    }
    if (auto *graphics = qobject_cast<QGraphicsObject *>(item); graphics && graphics->scene())
        graphics->scene()->update(QRectF());
}

void PrintPromptPage::indexChanged()
{
    PaperItem *paper = PrintScene::getInstance()->getPaperItem();
    // A missing paper counts as authority 0, so the signal is still emitted.
    const int authority = paper ? paper->property("authority").toInt() : 0;
    if (authority != 1 && authority != 10000)
        emit variableIndexChanged();
}
