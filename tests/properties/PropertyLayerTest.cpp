/*
 * Exercises the property layer: a VwComboboxProperMananger that holds one value per property, a
 * ProbeFactory that makes ProbeEditors for those properties, and the flow of values from the
 * manager to its editors and back. It also covers the rotation-centre picker, its widget and
 * factory, the rotation slider and VwBaseLineEdit. Layer bundles a manager, one property and a
 * factory attached to that manager. init resets the shared echo flag and starts a WarningGuard,
 * and cleanup fails any slot whose run produced connect warnings.
 */
#include "ComboBoxStruct.h"
#include "ProbeEditor.h"
#include "QtProperty.h"
#include "RotationCenter.h"
#include "RotationCenterFactory.h"
#include "RotationCenterWidget.h"
#include "RotationSlider.h"
#include "RtSliderFactory.h"
#include "TestRegistry.h"
#include "VwBaseLineEdit.h"
#include "WarningGuard.h"

#include <QLabel>
#include <QSlider>
#include <QtTest>
#include <memory>


namespace {

// Two calls with the same index build separate ComboBoxStruct values that compare equal, which is
// what the "built apart" checks rely on.
QVariant combo(int index)
{
    ComboBoxStruct record;
    record.title = QStringLiteral("Type");
    record.texts = QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    record.currentIndex = index;
    return QVariant::fromValue(record);
}

// A manager with one property and a factory attached to it.
struct Layer
{
    // The manager is declared before the factory, so it is constructed first and destroyed after
    // the factory.
    VwComboboxProperMananger manager;
    ProbeFactory factory;
    QtProperty *property;

    // The property is created before the manager is attached, so the factory sees a manager that
    // already holds it.
    Layer() : property(manager.addProperty(QStringLiteral("linetype"))) { factory.addPropertyManager(&manager); }

    // The editor is created without a parent, so the caller owns it; the cast relies on
    // ProbeFactory making ProbeEditors.
    ProbeEditor *editor() { return static_cast<ProbeEditor *>(factory.createEditor(property, nullptr)); }
};

} // namespace

class PropertyLayerTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // echo is static and shared by every ProbeEditor, so a slot that turns it on would
        // otherwise leak it into later slots.
        ProbeEditor::echo = false;
        m_guard = std::make_unique<WarningGuard>();
    }

    void cleanup()
    {
        // The warnings are read before the guard is destroyed, and the slot fails with all of them
        // joined one per line.
        const QStringList warnings = m_guard->connectWarnings();
        m_guard.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // A new property has an invalid value and an empty value text, yet still reports hasValue.
    // Setting a property owned by another manager leaves this manager's entry for it invalid.
    void aNewPropertyHoldsAnInvalidValue()
    {
        Layer layer;
        QVERIFY(!layer.manager.value(layer.property).isValid());
        QVERIFY(layer.property->hasValue());
        QVERIFY(layer.property->valueText().isEmpty());
        VwComboboxProperMananger other;
        QtProperty *foreign = other.addProperty();
        layer.manager.setValue(foreign, combo(1)); // not held: ignored
        QVERIFY(!layer.manager.value(foreign).isValid());
    }

    void anEqualValueAnnouncesNothingAndTouchesNoEditor()
    {
        Layer layer;
        std::unique_ptr<ProbeEditor> editor(layer.editor());
        QCOMPARE(editor->caption, QStringLiteral("Align Mode"));
        QSignalSpy values(&layer.manager, SIGNAL(valueChanged(QtProperty *, QVariant)));
        QSignalSpy changes(&layer.manager, &QtAbstractPropertyManager::propertyChanged);
        layer.manager.setValue(layer.property, combo(1));
        QCOMPARE(values.count(), 1);
        QCOMPARE(changes.count(), 1);
        // The count is taken after the first set, so the next check confirms that setting an equal
        // value did not show it again.
        const int shown = editor->shownCount;
        layer.manager.setValue(layer.property, combo(1)); // built apart, equal
        QCOMPARE(values.count(), 1);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(editor->shownCount, shown);
        layer.manager.setValue(layer.property, combo(2));
        QCOMPARE(values.count(), 2);
        QCOMPARE(editor->shown, combo(2));
    }

    // With echo on, each editor sends every shown value back as an edit. An edit from the first
    // editor updates the manager once and is shown in both editors. A later setValue adds exactly
    // one announcement, which makes two in total.
    void twoEditorsOfOnePropertyStayInStep()
    {
        ProbeEditor::echo = true;
        Layer layer;
        layer.manager.setValue(layer.property, combo(0));
        QSignalSpy values(&layer.manager, SIGNAL(valueChanged(QtProperty *, QVariant)));
        std::unique_ptr<ProbeEditor> first(layer.editor());
        std::unique_ptr<ProbeEditor> second(layer.editor());
        // Seeding echoes, but before the editor is connected.
        QCOMPARE(values.count(), 0);
        QCOMPARE(first->shown, combo(0));

        first->edit(combo(2));
        QCOMPARE(values.count(), 1);
        QCOMPARE(layer.manager.value(layer.property), combo(2));
        QCOMPARE(second->shown, combo(2));
        QCOMPARE(first->shown, combo(2));

        layer.manager.setValue(layer.property, combo(1));
        QCOMPARE(values.count(), 2); // the blocked echoes went nowhere
        QCOMPARE(first->shown, combo(1));
        QCOMPARE(second->shown, combo(1));
    }

    // Deleting an editor directly removes it from the factory's list. Later values reach only the
    // editor that is left, and with no editors at all the manager still stores its value.
    void anEditorDestroyedFromOutsideLeavesNoEntry()
    {
        Layer layer;
        auto *first = layer.editor();
        std::unique_ptr<ProbeEditor> second(layer.editor());
        QCOMPARE(layer.factory.editors(layer.property).size(), 2);
        delete first;
        QCOMPARE(layer.factory.editors(layer.property), QList<QWidget *>{second.get()});
        layer.manager.setValue(layer.property, combo(2));
        QCOMPARE(second->shown, combo(2));
        second.reset();
        QVERIFY(layer.factory.editors(layer.property).isEmpty());
        layer.manager.setValue(layer.property, combo(1));
        QCOMPARE(layer.manager.value(layer.property), combo(1));
    }

    // After the manager is detached, values no longer reach the editor, the editor's edits no
    // longer change the manager, and the factory makes no editor for the property.
    void aDetachedManagerReachesNoEditor()
    {
        Layer layer;
        std::unique_ptr<ProbeEditor> editor(layer.editor());
        layer.factory.removePropertyManager(&layer.manager);
        QVERIFY(layer.factory.propertyManagers().isEmpty());
        const int shown = editor->shownCount;
        layer.manager.setValue(layer.property, combo(2));
        QCOMPARE(editor->shownCount, shown);
        editor->edit(combo(1)); // no attached manager owns the property now
        QCOMPARE(layer.manager.value(layer.property), combo(2));
        QVERIFY(!layer.factory.createEditor(layer.property, nullptr));
    }

    void aPropertyNeverShownStillAnnounces()
    {
        Layer layer;
        QSignalSpy values(&layer.manager, SIGNAL(valueChanged(QtProperty *, QVariant)));
        layer.manager.setValue(layer.property, combo(1));
        QCOMPARE(values.count(), 1);
        QVERIFY(layer.factory.editors(layer.property).isEmpty());
    }

    // The manager is destroyed at the end of the inner scope while the factory and the editor live
    // on; the factory must drop it, and the editor's edit is then sent with no manager left to
    // reach.
    void aDestroyedManagerIsForgottenByItsFactory()
    {
        ProbeFactory factory;
        std::unique_ptr<ProbeEditor> editor;
        {
            VwComboboxProperMananger manager;
            factory.addPropertyManager(&manager);
            QtProperty *property = manager.addProperty();
            editor.reset(static_cast<ProbeEditor *>(factory.createEditor(property, nullptr)));
            QCOMPARE(factory.propertyManagers().size(), 1);
        }
        QVERIFY(factory.propertyManagers().isEmpty());
        editor->edit(combo(1)); // its property is gone with the manager
    }

    // Destroying the factory deletes the editors it still lists, so the QPointer turns null. The
    // later setValue then has no editor to update.
    void theFactoryDeletesTheEditorsItStillLists()
    {
        VwComboboxProperMananger manager;
        QtProperty *property = manager.addProperty();
        QPointer<QWidget> editor;
        {
            ProbeFactory factory;
            factory.addPropertyManager(&manager);
            editor = factory.createEditor(property, nullptr);
        }
        QVERIFY(editor.isNull());
        manager.setValue(property, combo(1));
    }

    // Adding the same child twice inserts it once, and adding a property to itself is ignored.
    // Deleting the child announces one removal, empties the group and leaves the manager holding
    // only the group.
    void subPropertiesAnnounceTheirParent()
    {
        VwComboboxProperMananger manager;
        QtProperty *group = manager.addProperty(QStringLiteral("group"));
        QtProperty *row = manager.addProperty(QStringLiteral("row"));
        QSignalSpy inserted(&manager, &QtAbstractPropertyManager::propertyInserted);
        QSignalSpy removed(&manager, &QtAbstractPropertyManager::propertyRemoved);
        group->addSubProperty(row);
        group->addSubProperty(row); // already there
        group->addSubProperty(group); // never its own child
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(group->subProperties(), QList<QtProperty *>{row});
        delete row;
        QCOMPARE(removed.count(), 1);
        QVERIFY(group->subProperties().isEmpty());
        QCOMPARE(manager.properties().size(), 1);
    }

    // After setValue(4), a click at (30, 30) still announces a choice but keeps index 4, while a
    // click at (95, 95) picks 8. setValue with 9 or -1 is ignored.
    void aClickBetweenHandlesKeepsTheChoiceAndAnnouncesIt()
    {
        RotationCenter picker;
        picker.resize(100, 100);
        picker.setValue(4);
        QSignalSpy chosen(&picker, &RotationCenter::valueChanged);
        QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toInt(), 4);
        QCOMPARE(picker.index(), 4);
        QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(95, 95));
        QCOMPARE(picker.index(), 8);
        picker.setValue(9);
        picker.setValue(-1);
        QCOMPARE(picker.index(), 8);
    }

    // The widget takes its caption and index from the record. When its picker announces 6, it
    // sends a RotateCenterStruct that keeps the caption "Centre" and carries index 6.
    void theCentreEditorSendsItsCaptionWithTheIndex()
    {
        RotationCenterWidget editor;
        RotateCenterStruct record;
        record.caption = QStringLiteral("Centre");
        record.index = 2;
        editor.setValue(QVariant::fromValue(record));
        QCOMPARE(editor.picker()->index(), 2);
        QSignalSpy sent(&editor, &RotationCenterWidget::valueChanged);
        editor.picker()->setValue(6);
        emit editor.picker()->valueChanged(6);
        QCOMPARE(sent.count(), 1);
        const auto out = sent.first().first().value<RotateCenterStruct>();
        QCOMPARE(out.caption, QStringLiteral("Centre"));
        QCOMPARE(out.index, 6);
    }

    // A value of 400 against a maximum of 360 is shown as 400 in the label and the edit, while the
    // QSlider clamps itself to 360. Typing "abc" sends a record whose value is 0.
    void aSliderValueOutsideItsRangeShowsUnchanged()
    {
        RotationSlider editor;
        RotateSliderStruct record;
        record.minimum = 0;
        record.maximum = 360;
        record.value = 400;
        record.pattern = QStringLiteral("^[0-9]{0,3}$");
        editor.setValue(QVariant::fromValue(record));
        QCOMPARE(editor.valueLabel()->text(), QStringLiteral("400"));
        QCOMPARE(editor.edit()->text(), QStringLiteral("400"));
        QCOMPARE(editor.slider()->value(), 360);
        QSignalSpy sent(&editor, &RotationSlider::valueChanged);
        editor.edit()->setText(QStringLiteral("abc"));
        QCOMPARE(sent.last().first().value<RotateSliderStruct>().value, 0);
    }

    // The centre factory's editor starts at the manager's index 5, and the picker announcing 1
    // writes index 1 back into the manager. The slider factory makes a RotationSlider.
    void theRotationPairsFollowThePattern()
    {
        RcWidgetPropertyManager centres;
        RotationCenterFactory centreFactory;
        centreFactory.addPropertyManager(&centres);
        QtProperty *centre = centres.addProperty();
        RotateCenterStruct record;
        record.index = 5;
        centres.setValue(centre, QVariant::fromValue(record));
        std::unique_ptr<QWidget> editor(centreFactory.createEditor(centre, nullptr));
        auto *widget = qobject_cast<RotationCenterWidget *>(editor.get());
        QVERIFY(widget);
        QCOMPARE(widget->picker()->index(), 5);
        emit widget->picker()->valueChanged(1);
        QCOMPARE(centres.value(centre).value<RotateCenterStruct>().index, 1);

        RtSliderProperMananger angles;
        RtSliderFactory angleFactory;
        angleFactory.addPropertyManager(&angles);
        QtProperty *angle = angles.addProperty();
        std::unique_ptr<QWidget> slider(angleFactory.createEditor(angle, nullptr));
        QVERIFY(qobject_cast<RotationSlider *>(slider.get()));
    }

    // A digit typed after a lone "0" replaces it, giving "7"; after that, digits are appended,
    // giving "70". The line edit also has no context menu.
    void aDigitReplacesALoneZero()
    {
        VwBaseLineEdit edit;
        edit.setText(QStringLiteral("0"));
        QTest::keyClick(&edit, Qt::Key_7);
        QCOMPARE(edit.text(), QStringLiteral("7"));
        QTest::keyClick(&edit, Qt::Key_0);
        QCOMPARE(edit.text(), QStringLiteral("70"));
        QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
    }

private:
    // A new guard is created by init for each slot and released by cleanup.
    std::unique_ptr<WarningGuard> m_guard;
};

TESSRA_TEST(PropertyLayerTest)
#include "PropertyLayerTest.moc"
