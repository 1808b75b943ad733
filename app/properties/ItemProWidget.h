#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

class GraphicsScene;
class PanelValueManager;
class QGraphicsItem;
class QGridLayout;
class QScrollArea;
class QtAbstractEditorFactoryBase;
class QtButtonPropertyBrowser;
class QtGroupPropertyManager;
class QtProperty;
struct TextDataStruct;

// The property panel beside the design view: the selection's properties in
// titled groups of editors. It reads the items and never changes them itself:
// every edit leaves as the value signals below, which the current scene relays
// to the selected items (the key is the property key's text, valid only during
// the emission), and is recorded as one undo step.
class ItemProWidget : public QWidget
{
    Q_OBJECT

public:
    using PropertyPairs = QList<QPair<QString, QVariant>>;

    // The value managers in the order the panel pairs them with their factories.
    enum Manager
    {
        LocationSizeManager = 0,
        TypeButtonManager,
        AlignmentManager,
        PromptNameManager,
        ComboBoxManager,
        SpinBoxManager,
        LineEditManager,
        CheckBoxManager,
        ContentManager,
        ImageManager,
        SliderManager,
        RichTextManager,
        ManagerCount
    };

    explicit ItemProWidget(QWidget *parent = nullptr);
    ~ItemProWidget() override;

    // Makes the groups and editors of the selection's (key, value) pairs.
    void buildProperties(const PropertyPairs &pairs);
    // Shows the current value of one key, read from the first selected item;
    // "enabled" switches the letter-spacing, line-spacing and stretch boxes.
    // Within a selection batch the key is only noted and read once when the
    // batch closes.
    void updatePropertyValue(const QString &key, bool enabled);
    // Reads the keys noted during a selection batch, each once.
    void runHeldRefreshes();
    // The key's value of every selected item, in selection order, as an undo
    // command keeps it; empty for keys that are not recorded.
    QList<QVariant> collectPropertyValues(QtProperty *property) const;
    void setManagersConnected(bool connect);
    // Keeps the geometry rows true to the items shown: whatever moves or
    // resizes one of them (its content, a drag, undo, its own layout), the
    // rows are read again once the change is over.
    void followGeometry(const QList<QGraphicsItem *> &items);

    // What the panel holds, for the main window and the tests.
    QtButtonPropertyBrowser *browser() const { return m_browser; }
    QtProperty *propertyOf(const QString &key) const { return m_handles.value(key); }
    // The record last handed to the key's manager; invalid for a key without an editor.
    QVariant keptRecord(const QString &key) const { return m_kept.value(key); }
    // The keys that got an editor, in build order.
    QStringList builtKeys() const { return m_builtKeys; }
    QList<QtProperty *> groups() const { return m_groups; }
    // The editors of the key's property in the browser.
    QList<QWidget *> editorsOf(const QString &key) const;
    PanelValueManager *manager(Manager which) const { return m_managers[which]; }

public slots:
    void variantPropertyValueChangedSlot(QtProperty *property, const QVariant &value);
    // Reads the geometry rows once when the change under way is over: at
    // the end of a selection batch, else on the next turn of the event loop.
    void scheduleGeometryRefresh();

signals:
    void boolValueChanged(const char *key, bool value);
    void intValueChanged(const char *key, int value);
    void doubleValueChanged(const char *key, double value);
    void stringValueChanged(const char *key, const QString &value);
    void boolListValueChanged(const char *key, QList<bool> value);
    void intListValueChanged(const char *key, QList<int> value);
    void stringListValueChanged(const char *key, QStringList value);
    void customValueChanged(const char *key, const QVariant &value);
    // A key was read again from the selection and shown.
    void valueRefreshed(const QString &key);

private:
    struct BuildState;

    void createGroups();
    void buildPair(const QString &key, const QVariant &value, BuildState &state);
    QtProperty *addProperty(Manager which, const QString &key, int group, const QVariant &record);
    void refreshNow(const QString &key, bool enabled);
    void holdRefresh(const QString &key, bool enabled);
    void refreshGeometry();
    void refreshKey(const QString &key, bool enabled, QObject *source, GraphicsScene *scene);
    void handOn(const QString &key, const QVariant &record);

    void applyEdit(Manager which, const QString &key, const QVariant &value, GraphicsScene *scene);
    void applyComboBox(const QString &key, const QVariant &value, GraphicsScene *scene);
    void applyLineEdit(const QString &key, const QVariant &value);
    void applyPrompt(const QVariant &value, GraphicsScene *scene);
    void applyShareField(const QVariant &value, GraphicsScene *scene);
    void applyContent(const QVariant &value, GraphicsScene *scene);
    void spreadContentLists(const TextDataStruct &data, GraphicsScene *scene);
    void rebuild(GraphicsScene *scene);

    PanelValueManager *m_managers[ManagerCount] = {};
    QtAbstractEditorFactoryBase *m_factories[ManagerCount] = {};
    std::function<QList<QWidget *>(QtProperty *)> m_editorLists[ManagerCount];
    QtButtonPropertyBrowser *m_browser = nullptr;
    QtGroupPropertyManager *m_groupManager = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QGridLayout *m_layout = nullptr;
    QList<QtProperty *> m_groups;

    QMap<QtProperty *, QString> m_propertyKeys;
    QMap<QString, QtProperty *> m_handles;
    QMap<QString, QVariant> m_kept;
    QStringList m_builtKeys;
    bool m_geometryRefreshPending = false;
    // What a selection batch asked for: the geometry rows, and the other
    // keys in the order first asked with the last "enabled" given.
    bool m_geometryHeld = false;
    QList<QPair<QString, bool>> m_heldRefreshes;
    // Set while the user's own geometry edit applies: its field keeps what was typed.
    bool m_editingGeometry = false;

    // The content editor's segments as the panel last saw them.
    QStringList m_segmentTexts{QString()};
    QList<int> m_segmentKinds{0};
    QStringList m_segmentData{QString()};
    int m_currentSegment = 0;
    QStringList m_segmentShareNames{QString()};
    // The record the content editor was last given, to see what an edit changed.
    QVariant m_lastContent;
    QVariant m_lastPrompt;
};
