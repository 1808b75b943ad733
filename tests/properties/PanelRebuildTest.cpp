/*
 * Runs 500 seeded rounds against one label holding eight items: three text items, two barcodes, a
 * table, an ellipse and a line. Each round selects a random subset through PanelFixture::select
 * and checks that every key the panel built is one ItemManager lists for that selection and has a
 * property and at least one editor. The round then makes up to two random edits through
 * editSomething and sometimes undoes or redoes on the scene's undo stack. Deferred deletes are
 * flushed every fifth round, so replaced panels are destroyed while the run continues.
 */
#include "BarcodeFixture.h"
#include "ContentWidget.h"
#include "EllipseItem.h"
#include "LineItem.h"
#include "LocationSize.h"
#include "MyDoubleSpinBox.h"
#include "PanelFixture.h"
#include "PaperItem.h"
#include "QtProperty.h"
#include "TableFixture.h"
#include "TestRegistry.h"
#include "VComboBox.h"
#include "VwBaseLineEdit.h"
#include "VwComboBox.h"
#include "VwDoubleSpinBox.h"
#include "VwLineEdit.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextEdit>
#include <QUndoStack>
#include <QtTest>

using namespace PanelFixture;

namespace {

// One random edit through whichever editor the key has.
void editSomething(ItemProWidget *panel, QRandomGenerator &random)
{
    // Picks a random built key and its first editor. value(0) gives null when the key has no
    // editor, every cast below then fails, and nothing is edited.
    const QStringList keys = panel->builtKeys();
    if (keys.isEmpty())
        return;
    const QString key = keys.at(random.bounded(keys.size()));
    QWidget *editor = panel->editorsOf(key).value(0);
    if (auto *location = qobject_cast<LocationSize *>(editor)) {
        location->field(random.bounded(4))->setText(QString::number(1 + random.bounded(30)));
    } else if (auto *number = qobject_cast<VwDoubleSpinBox *>(editor)) {
        // Sets the minimum plus 0 to 4, which keeps the value inside the spin box's range at the
        // low end.
        number->spinBox()->setValue(number->spinBox()->minimum() + random.bounded(5));
    } else if (auto *choice = qobject_cast<VwComboBox *>(editor)) {
        VComboBox *box = choice->comboBox();
        // Editable boxes take typed text: "fontsize" gets 6 to 25, and any other key gets "F0" to
        // "F2".
        if (box->isEditable())
            box->setEditText(key == QLatin1String("fontsize") ? QString::number(6 + random.bounded(20))
                                                              : QStringLiteral("F%1").arg(random.bounded(3)));
        else if (box->count() > 0)
            box->setCurrentIndex(random.bounded(box->count()));
    } else if (auto *text = qobject_cast<VwLineEdit *>(editor)) {
        text->lineEdit()->setText(QString::number(1 + random.bounded(9)));
    } else if (auto *content = qobject_cast<ContentWidget *>(editor)) {
        // One edit in three adds a segment. Otherwise the text is typed only when the field is
        // enabled, since segments of other kinds disable it.
        if (random.bounded(3) == 0)
            content->addButton()->click();
        else if (content->textField()->isEnabled())
            content->textField()->setPlainText(QStringLiteral("r%1").arg(random.bounded(100)));
    }
}

} // namespace

// Hundreds of panels built over random selections, edited, undone and
// replaced; each panel's keys and editors match its selection.
class PanelRebuildTest : public QObject
{
    Q_OBJECT

private slots:
    void randomSelectionsAndEditsRebuildCleanly();
};

void PanelRebuildTest::randomSelectionsAndEditsRebuildCleanly()
{
    LabelFixture label;
    QList<QGraphicsItem *> items{addText(label, {0}), addText(label, {0, 2}, 1), addText(label, {3}),
                                 addBarcode(label, 89, {"1234567890123"}), addBarcode(label, 20, {"123"}),
                                 addTable(label, 2, 2, QRectF(0, 0, 80, 40)), label.addEllipse(QRectF(5, 5, 20, 10))};
    auto *line = new LineItem(label.paper());
    line->setProperty("itemtype", 1);
    items.append(line);
    QUndoStack *stack = label.scene()->undoStack();
    // A fixed seed keeps the 500 rounds repeatable.
    QRandomGenerator random(24);
    for (int round = 0; round < 500; ++round) {
        QList<QGraphicsItem *> chosen;
        // Each item is chosen with chance one in three. An empty pick falls back to one random
        // item.
        for (QGraphicsItem *item : qAsConst(items))
            if (random.bounded(3) == 0)
                chosen.append(item);
        if (chosen.isEmpty())
            chosen.append(items.at(random.bounded(items.size())));
        ItemProWidget *panel = select(label, chosen);
        QVERIFY(panel);
        const QList<QGraphicsItem *> selected = label.scene()->selectedItems();
        const ItemManager *registry = ItemManager::getInstance();
        const QStringList keys = registry->getPropertyKeys(registry->getCommonClassNames(selected), selected);
        for (const QString &key : panel->builtKeys()) {
            QVERIFY2(keys.contains(key), qPrintable(key));
            QVERIFY2(panel->propertyOf(key) && !panel->editorsOf(key).isEmpty(), qPrintable(key));
        }
        // label.panel() is read again on each edit because an edit can replace the panel. The loop
        // stops if no panel is left.
        for (int edit = random.bounded(3); edit > 0 && label.panel(); --edit)
            editSomething(label.panel(), random);
        if (random.bounded(4) == 0 && stack->canUndo())
            stack->undo();
        if (random.bounded(6) == 0 && stack->canRedo())
            stack->redo();
        // Replaced panels go on the next turn of the event loop.
        if (round % 5 == 0)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Undoing every step and flushing deletes must still leave a panel in place.
    while (stack->canUndo())
        stack->undo();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(label.panel());
}

TESSRA_TEST(PanelRebuildTest)
#include "PanelRebuildTest.moc"
