/*
 * Tests QtButtonPropertyBrowser wired the way the panel wires it: a group manager supplies headed
 * groups, and VwComboboxProperMananger rows get their editors from ProbeFactory. Each test builds
 * a Panel, adds properties, and checks headers (tool buttons carrying the group name), tips icons,
 * name labels, expansion signals and editor lifetimes by searching the browser's child widgets.
 * init and cleanup wrap every test in a WarningGuard and fail it if any connect warnings were
 * collected. The data-driven destruction test tears the four objects down in six orders and checks
 * through QPointer that no editor outlives whichever object goes first.
 */
#include "ProbeEditor.h"
#include "QtBrowserItem.h"
#include "QtButtonPropertyBrowser.h"
#include "QtGroupPropertyManager.h"
#include "QtProperty.h"
#include "TestRegistry.h"
#include "WarningGuard.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QtTest>
#include <memory>


namespace {

// A browser with the panel's wiring: groups of probe-editor rows.
struct Panel
{
    // The host is the QObject parent of every other member, so destroying the Panel destroys the
    // managers, factory and browser with it; it is declared first so it already exists when the
    // initializers below pass &host.
    QWidget host;
    QtGroupPropertyManager *groups = new QtGroupPropertyManager(&host);
    VwComboboxProperMananger *values = new VwComboboxProperMananger(&host);
    ProbeFactory *factory = new ProbeFactory(&host);
    QtButtonPropertyBrowser *browser = new QtButtonPropertyBrowser(&host);

    // Without this link the value rows get no editors; the tests count editors per row through
    // factory->editors.
    Panel() { browser->setFactoryForManager(values, factory); }

    // Builds a group with the given number of rows named after the group plus an index, e.g.
    // group("Content", 3) gives rows Content0, Content1 and Content2. The group is not added to
    // the browser; the caller does that.
    QtProperty *group(const QString &name, int rows, const QString &tips = QString())
    {
        QtProperty *group = groups->addProperty(name);
        group->setTips(tips);
        for (int i = 0; i < rows; ++i)
            group->addSubProperty(values->addProperty(name + QString::number(i)));
        return group;
    }

    // Returns the header button whose text equals the name, or null when none exists, which tests
    // use to assert that a group without rows has no header.
    QToolButton *header(const QString &name) const
    {
        for (QToolButton *button : browser->findChildren<QToolButton *>()) {
            if (button->text() == name)
                return button;
        }
        return nullptr;
    }

    // Collects labels that would be visible once the browser is shown, skipping labels that hold a
    // pixmap (the tips icons), so an empty result means no property name is shown as a label.
    QList<QLabel *> visibleLabels() const
    {
        QList<QLabel *> labels;
        for (QLabel *label : browser->findChildren<QLabel *>()) {
            if (label->isVisibleTo(browser) && label->pixmap(Qt::ReturnByValue).isNull())
                labels.append(label);
        }
        return labels;
    }
};

// Renders the header's icon at 12x12 so it can be compared pixel for pixel with a resource picture
// rendered at the same size.
QImage iconImage(const QToolButton *button)
{
    return button->icon().pixmap(12, 12).toImage();
}

QImage picture(const char *path)
{
    return QIcon(QLatin1String(path)).pixmap(12, 12).toImage();
}

} // namespace

class ButtonBrowserTest : public QObject
{
    Q_OBJECT

private slots:
    // A fresh guard per test, so warnings raised in one test are never charged to another.
    void init() { m_guard = std::make_unique<WarningGuard>(); }

    void cleanup()
    {
        // The warnings are taken before reset destroys the guard that holds them.
        const QStringList warnings = m_guard->connectWarnings();
        m_guard.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // A group added with no rows has no header; its first row creates the header, emits expanded
    // once with that item and shows the open arrow. Clicks on the shown header then alternate
    // collapsed and expanded and swap the arrow picture each time.
    void aGroupOpensOnItsFirstRowAndTogglesOnClicks()
    {
        Panel panel;
        QtProperty *group = panel.groups->addProperty(QStringLiteral("Content"));
        QtBrowserItem *item = panel.browser->addProperty(group);
        QSignalSpy opened(panel.browser, &QtButtonPropertyBrowser::expanded);
        QSignalSpy closed(panel.browser, &QtButtonPropertyBrowser::collapsed);
        QVERIFY(!panel.header(QStringLiteral("Content")));
        group->addSubProperty(panel.values->addProperty(QStringLiteral("row")));
        QToolButton *header = panel.header(QStringLiteral("Content"));
        QVERIFY(header);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().value<QtBrowserItem *>(), item);
        QVERIFY(panel.browser->isExpanded(item));
        QCOMPARE(iconImage(header), picture(":/pcicon/proWidget/proTitleArrow.png"));

        panel.host.show();
        QTest::mouseClick(header, Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!panel.browser->isExpanded(item));
        QCOMPARE(iconImage(header), picture(":/pcicon/proWidget/proTitleArrowClose.png"));
        QTest::mouseClick(header, Qt::LeftButton);
        QCOMPARE(opened.count(), 2);
        QVERIFY(panel.browser->isExpanded(item));
        QCOMPARE(iconImage(header), picture(":/pcicon/proWidget/proTitleArrow.png"));
    }

    // Tips set before the group is added give it one 14x14 icon whose tooltip is the tips. Tips
    // set later on a group without an icon add none, while new tips on a group that has one update
    // its tooltip.
    void aTipsIconOnlyWhenTipsCameFirst()
    {
        Panel panel;
        QtProperty *withTips = panel.group(QStringLiteral("Prompt"), 1, QStringLiteral("Shared fields"));
        QtProperty *without = panel.group(QStringLiteral("Style"), 1);
        panel.browser->addProperty(withTips);
        panel.browser->addProperty(without);
        // Counts pixmap labels that are not explicitly hidden; isHidden is used rather than
        // isVisible because the host is never shown in this test.
        auto icons = [&panel] {
            QList<QLabel *> found;
            for (QLabel *label : panel.browser->findChildren<QLabel *>()) {
                if (!label->pixmap(Qt::ReturnByValue).isNull() && !label->isHidden())
                    found.append(label);
            }
            return found;
        };
        QCOMPARE(icons().size(), 1);
        QCOMPARE(icons().first()->toolTip(), QStringLiteral("Shared fields"));
        QCOMPARE(icons().first()->size(), QSize(14, 14));
        without->setTips(QStringLiteral("late"));
        QCOMPARE(icons().size(), 1);
        withTips->setTips(QStringLiteral("renewed"));
        QCOMPARE(icons().first()->toolTip(), QStringLiteral("renewed"));
    }

    // One group of three rows plus one loose top-level row: only the group gets a header button,
    // no name label is visible, and the loose row still gets exactly one editor.
    void namesShowOnlyOnHeaders()
    {
        Panel panel;
        panel.browser->addProperty(panel.group(QStringLiteral("Content"), 3));
        QtProperty *plain = panel.values->addProperty(QStringLiteral("loose"));
        panel.browser->addProperty(plain);
        panel.host.show();
        QVERIFY(panel.visibleLabels().isEmpty());
        QCOMPARE(panel.browser->findChildren<QToolButton *>().size(), 1);
        QCOMPARE(panel.factory->editors(plain).size(), 1);
    }

    // Header order is compared by vertical offset inside the browser; adjustSize and processEvents
    // let the layout place the headers before mapTo reads them.
    void groupsStackInTheOrderAdded()
    {
        Panel panel;
        for (const char *name : {"Rich Text", "Content", "Position Size"})
            panel.browser->addProperty(panel.group(QLatin1String(name), 2));
        panel.host.show();
        panel.host.adjustSize();
        QCoreApplication::processEvents();
        const int richText = panel.header(QStringLiteral("Rich Text"))->mapTo(panel.browser, QPoint()).y();
        const int content = panel.header(QStringLiteral("Content"))->mapTo(panel.browser, QPoint()).y();
        const int position = panel.header(QStringLiteral("Position Size"))->mapTo(panel.browser, QPoint()).y();
        QVERIFY(richText < content);
        QVERIFY(content < position);
        QCOMPARE(panel.browser->topLevelItems().size(), 3);
    }

    // The group loses one row by deletion and the other by removeSubProperty. Its header stays
    // while a row remains and goes with the last one, leaving the item collapsed; the plain row's
    // label only appears after the event loop runs, which QTRY_COMPARE waits for. The Style group
    // checks that a neighbour's header is untouched.
    void aGroupThatLosesItsLastRowIsAPlainRowOnTheNextTurn()
    {
        Panel panel;
        QtProperty *group = panel.group(QStringLiteral("Table"), 2);
        QtProperty *other = panel.group(QStringLiteral("Style"), 1);
        panel.browser->addProperty(group);
        panel.browser->addProperty(other);
        const QList<QtProperty *> rows = group->subProperties();
        // Deleting the row property, not just detaching it, must still leave the group with one
        // row and its header.
        delete rows.at(0);
        QVERIFY(panel.header(QStringLiteral("Table")));
        group->removeSubProperty(rows.at(1));
        QVERIFY(!panel.header(QStringLiteral("Table")));
        QVERIFY(panel.header(QStringLiteral("Style")));
        QtBrowserItem *item = panel.browser->topLevelItem(group);
        QVERIFY(!panel.browser->isExpanded(item));
        const int labelsBefore = panel.browser->findChildren<QLabel *>().size();
        QTRY_COMPARE(panel.browser->findChildren<QLabel *>().size(), labelsBefore + 1);
        // It can become a group again.
        group->addSubProperty(panel.values->addProperty(QStringLiteral("again")));
        QVERIFY(panel.header(QStringLiteral("Table")));
        QVERIFY(panel.browser->isExpanded(item));
    }

    // The factory is deleted while its editor's row stays in the browser. Disabling the row and
    // then setting its value must not reach the vanished editor, and the group keeps its header.
    void anEditorDeletedByItsFactoryLeavesTheRow()
    {
        Panel panel;
        QtProperty *group = panel.group(QStringLiteral("Content"), 1);
        panel.browser->addProperty(group);
        QtProperty *row = group->subProperties().first();
        delete panel.factory;
        panel.factory = nullptr;
        row->setEnabled(false); // the refresh skips the missing editor
        QVERIFY(panel.header(QStringLiteral("Content")));
        panel.values->setValue(row, QVariant(3));
    }

    // Removing the top-level group drops its header, its item and its rows' editors, while the
    // rows themselves stay valid properties that factory->editors can still be asked about.
    void removingAPropertyTakesItsRowsAway()
    {
        Panel panel;
        QtProperty *group = panel.group(QStringLiteral("Content"), 2);
        panel.browser->addProperty(group);
        QCOMPARE(panel.factory->editors(group->subProperties().first()).size(), 1);
        panel.browser->removeProperty(group);
        QVERIFY(!panel.header(QStringLiteral("Content")));
        QVERIFY(panel.factory->editors(group->subProperties().first()).isEmpty());
        QVERIFY(panel.browser->topLevelItems().isEmpty());
    }

    // Each order is three steps: m drops both managers, f the factory, b the browser. For example
    // "mfb" removes the managers, then the factory, then the browser; the six rows cover every
    // order of the three.
    void tenGroupsDestroyedInEveryOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("managers first") << "mfb";
        QTest::newRow("factories first") << "fmb";
        QTest::newRow("browser first") << "bmf";
        QTest::newRow("browser, factories, managers") << "bfm";
        QTest::newRow("managers, browser, factories") << "mbf";
        QTest::newRow("factories, browser, managers") << "fbm";
    }

    void tenGroupsDestroyedInEveryOrder()
    {
        QFETCH(QString, order);
        // Nothing here has a parent and each object is held by its own unique_ptr, so only the
        // chosen order decides what is destroyed when.
        auto groups = std::make_unique<QtGroupPropertyManager>();
        auto values = std::make_unique<VwComboboxProperMananger>();
        auto factory = std::make_unique<ProbeFactory>();
        auto browser = std::make_unique<QtButtonPropertyBrowser>();
        browser->setFactoryForManager(values.get(), factory.get());
        for (int g = 0; g < 10; ++g) {
            QtProperty *group = groups->addProperty(QString::number(g));
            // Odd groups get tips and even groups none, so both header kinds are present when
            // teardown starts; group g gets g % 3 + 1 rows.
            group->setTips(g % 2 ? QStringLiteral("tips") : QString());
            for (int r = 0; r <= g % 3; ++r) {
                QtProperty *row = values->addProperty();
                values->setValue(row, QVariant(r));
                group->addSubProperty(row);
            }
            browser->addProperty(group);
        }
        browser->show();
        QCoreApplication::processEvents();
        // Counts buttons whose text is a single digit, i.e. the headers of groups "0" to "9",
        // ignoring any other tool buttons.
        const auto groupHeaders = [&] {
            int count = 0;
            for (const QToolButton *button : browser->findChildren<QToolButton *>())
                count += button->text().size() == 1 && button->text().at(0).isDigit();
            return count;
        };
        // QPointer turns null when its editor is deleted, so the test can check deletion without
        // holding dangling pointers.
        QList<QPointer<ProbeEditor>> editors;
        for (ProbeEditor *editor : browser->findChildren<ProbeEditor *>())
            editors.append(editor);
        // One editor per row: rows 1, 2, 3, 1, 2, 3, ... over the ten groups.
        QCOMPARE(editors.size(), 19);
        QCOMPARE(groupHeaders(), 10);
        for (const QChar step : order) {
            if (step == 'm') {
                // The manager is unhooked from the browser first when the browser still exists;
                // once the browser is gone the ternary does nothing. The group properties are
                // cleared before their manager is destroyed.
                browser ? browser->unsetFactoryForManager(values.get()) : void();
                values.reset();
                groups->clear();
                groups.reset();
            } else if (step == 'f') {
                factory.reset();
            } else {
                browser.reset();
            }
            // Editors removed with deleteLater only vanish once posted DeferredDelete events are
            // delivered, so both calls run before the QPointers are checked.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Whichever goes first takes every editor along: none is left
            // behind for a manager, factory or browser that is gone.
            for (const QPointer<ProbeEditor> &editor : editors)
                QVERIFY2(editor.isNull(), qPrintable(QStringLiteral("after %1").arg(step)));
            // A surviving browser shows all ten headers and properties while the group manager
            // lives and none once it is gone, and holds no editor in either case.
            if (browser) {
                QCOMPARE(groupHeaders(), groups ? 10 : 0);
                QCOMPARE(browser->properties().size(), groups ? 10 : 0);
                QVERIFY(browser->findChildren<ProbeEditor *>().isEmpty());
            }
        }
    }

private:
    std::unique_ptr<WarningGuard> m_guard;
};

TESSRA_TEST(ButtonBrowserTest)
#include "ButtonBrowserTest.moc"
