/*
 * Tests in-place text editing on a real QGraphicsView that is shown and active, so key presses
 * sent to its window reach the scene's editor as they would in use. Each test gets a fresh fixture
 * and view from init. A double-click on a selected text item hides the item and opens a
 * BaseTextItem editor over it. Keys then edit it, and Return or keypad Enter commits the text as
 * one undo command and closes the editor. Commit and close can follow a short delay, so the checks
 * after a key wait with QTRY macros or qWait.
 */
#include "BaseTextItem.h"
#include "GraphicsScene.h"
#include "LabelFixture.h"
#include "PaperItem.h"
#include "TestRegistry.h"
#include "TextItemFixture.h"

#include <QGraphicsView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QTextCursor>
#include <QUndoStack>
#include <memory>

// Editing in place on a shown, active view: keys travel as the window system
// delivers them, through the view and the scene to the editor.
class TextEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void doubleClickOpensTheEditorOverTheItem();
    void enterCommitsTheEditAsOneUndoStep();
    void altEnterBreaksTheLineAndKeepsEditing();
    void keypadEnterEndsTheEditToo();
    void dateSegmentOpensNoEditor();
    void aSecondDoubleClickCommitsTheFirstEditToItsOwnItem();
    void editorPaintsAnOpaqueBackground();
    void closedEditorTakesNoMoreText();

private:
    TextItemFixture *addText(const QStringList &texts, const QPointF &at);
    void typeText(const QString &text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<LabelFixture> m_fixture;
    std::unique_ptr<QGraphicsView> m_view;
};

void TextEditorTest::init()
{
    m_fixture = std::make_unique<LabelFixture>();
    m_view = std::make_unique<QGraphicsView>(m_fixture->scene());
    m_view->resize(900, 700);
    m_view->show();
    // Key clicks go to the view's window, so the window must be exposed and active before any test
    // types.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    m_view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    m_view->setFocus();
}

void TextEditorTest::cleanup()
{
    // The view goes first, while the fixture whose scene it shows still exists.
    m_view.reset();
    m_fixture.reset();
}

TextItemFixture *TextEditorTest::addText(const QStringList &texts, const QPointF &at)
{
    auto *item = new TextItemFixture(m_fixture->paper(), 5);
    item->setTextlist(texts);
    item->setPos(at);
    item->setW(80);
    item->setH(30);
    return item;
}

void TextEditorTest::typeText(const QString &text)
{
    // Each character is sent as its Latin-1 key code, so this suits ASCII text such as the tests
    // type.
    for (const QChar c : text)
        QTest::keyClick(m_view->windowHandle(), c.toLatin1());
}

void TextEditorTest::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_view->windowHandle(), key, modifiers);
}

void TextEditorTest::doubleClickOpensTheEditorOverTheItem()
{
    TextItemFixture *item = addText({QStringLiteral("hello")}, QPointF(20, 20));
    item->setSelected(true);
    m_fixture->doubleClick(item->sceneBoundingRect().center());

    BaseTextItem *editor = item->textEditor();
    QVERIFY(editor);
    QVERIFY(!item->isVisible());
    QCOMPARE(editor->objectName(), QStringLiteral("BaseTextItem"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("hello"));
    // The whole text starts selected, so typing replaces it rather than appending.
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("hello"));
    QVERIFY(editor->hasFocus());
    QVERIFY(editor->background());
    QVERIFY((editor->sceneBoundingRect().center() - item->sceneBoundingRect().center()).manhattanLength() <
            1e-6);
}

void TextEditorTest::enterCommitsTheEditAsOneUndoStep()
{
    TextItemFixture *item = addText({QStringLiteral("hello")}, QPointF(20, 20));
    item->setSelected(true);
    m_fixture->doubleClick(item->sceneBoundingRect().center());
    QVERIFY(item->textEditor());
    typeText(QStringLiteral("world"));
    key(Qt::Key_Return);

    // QTRY waits because the commit may come after the key is handled; afterwards the item is
    // shown and selected again.
    QTRY_COMPARE(item->textlist(), QStringList{QStringLiteral("world")});
    QVERIFY(!item->textEditor());
    QVERIFY(item->isVisible());
    QVERIFY(item->isSelected());
    QUndoStack *stack = m_fixture->scene()->undoStack();
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QCOMPARE(item->textlist(), QStringList{QStringLiteral("hello")});
    stack->redo();
    QCOMPARE(item->textlist(), QStringList{QStringLiteral("world")});
}

void TextEditorTest::altEnterBreaksTheLineAndKeepsEditing()
{
    TextItemFixture *item = addText({QStringLiteral("one")}, QPointF(20, 20));
    item->setSelected(true);
    m_fixture->doubleClick(item->sceneBoundingRect().center());
    BaseTextItem *editor = item->textEditor();
    QVERIFY(editor);
    key(Qt::Key_End);
    // Alt+Return inserts a line break at the end instead of committing.
    key(Qt::Key_Return, Qt::AltModifier);
    typeText(QStringLiteral("two"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("one\ntwo"));
    QVERIFY(editor->hasFocus());
    // Waits past the editor's 100 ms delay to show that the line break did not start a close.
    QTest::qWait(150);
    QCOMPARE(item->textEditor(), editor);

    key(Qt::Key_Return);
    QTRY_COMPARE(item->textlist(), QStringList{QStringLiteral("one\ntwo")});
    QCOMPARE(m_fixture->scene()->undoStack()->count(), 1);
}

void TextEditorTest::keypadEnterEndsTheEditToo()
{
    TextItemFixture *item = addText({QStringLiteral("abc")}, QPointF(20, 20));
    item->setSelected(true);
    m_fixture->doubleClick(item->sceneBoundingRect().center());
    QVERIFY(item->textEditor());
    typeText(QStringLiteral("xyz"));
    // The keypad Enter key, sent with the keypad modifier, commits like Return.
    key(Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_COMPARE(item->textlist(), QStringList{QStringLiteral("xyz")});
}

void TextEditorTest::dateSegmentOpensNoEditor()
{
    TextItemFixture *item = addText({QStringLiteral("2024-01-05")}, QPointF(20, 20));
    // Kind 3 makes this a date segment, which a double-click does not open for editing.
    item->setDatasourcelist({3});
    item->setSelected(true);
    m_fixture->doubleClick(item->sceneBoundingRect().center());
    QVERIFY(!item->textEditor());
    QVERIFY(item->isVisible());
}

void TextEditorTest::aSecondDoubleClickCommitsTheFirstEditToItsOwnItem()
{
    TextItemFixture *first = addText({QStringLiteral("first")}, QPointF(10, 10));
    TextItemFixture *second = addText({QStringLiteral("second")}, QPointF(10, 60));
    first->setSelected(true);
    m_fixture->doubleClick(first->sceneBoundingRect().center());
    QVERIFY(first->textEditor());
    typeText(QStringLiteral("changed"));

    // The focus leaves the editor and, before its 100 ms are up, the second
    // item is double-clicked.
    m_fixture->scene()->clearSelection();
    second->setSelected(true);
    // Clearing focus starts the first editor's delayed close while the second double-click follows
    // at once.
    first->textEditor()->clearFocus();
    m_fixture->doubleClick(second->sceneBoundingRect().center());

    // The typed text lands in the first item, not the second, which keeps its own text.
    QCOMPARE(first->textlist(), QStringList{QStringLiteral("changed")});
    QCOMPARE(second->textlist(), QStringList{QStringLiteral("second")});
    QVERIFY(second->textEditor());
    QTest::qWait(150);
    QVERIFY(second->textEditor()); // the first edit's timer does not close the second
    QCOMPARE(second->textlist(), QStringList{QStringLiteral("second")});
}

void TextEditorTest::editorPaintsAnOpaqueBackground()
{
    BaseTextItem editor;
    editor.setPlainText(QStringLiteral("x"));
    const QRectF bounds = editor.boundingRect();
    QImage image(bounds.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    editor.setBackground(true);
    QStyleOptionGraphicsItem option;
    option.exposedRect = bounds;
    // Painted alone on a transparent image, the editor with its background on fills the area
    // white.
    editor.paint(&painter, &option, nullptr);
    painter.end();
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
}

void TextEditorTest::closedEditorTakesNoMoreText()
{
    TextItemFixture *item = addText({QStringLiteral("abc")}, QPointF(20, 20));
    item->setSelected(true);
    m_fixture->doubleClick(item->sceneBoundingRect().center());
    BaseTextItem *editor = item->textEditor();
    QVERIFY(editor);
    editor->clearFocus();
    const QString before = editor->toPlainText();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    // A key press delivered straight to the slot after focus loss leaves the text as it was; the
    // editor then closes on its own.
    editor->onKeyPressEventSlot(&press);
    QCOMPARE(editor->toPlainText(), before);
    QTRY_VERIFY(!item->textEditor());
}

TESSRA_TEST(TextEditorTest)
#include "TextEditorTest.moc"
