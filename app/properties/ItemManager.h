#pragma once

#include "ItemProWidget.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QGraphicsItem;

// The program-wide property registry between the label items and the panel:
// the translated label of every property key, the choice lists, the font
// families, the date and time formats, the keys and starting values of a
// selection, the document's shared fields, and the panel now showing.
class ItemManager : public QObject
{
    Q_OBJECT

public:
    using PropertyPairs = QList<QPair<QString, QVariant>>;

    static ItemManager *getInstance();

    // The panel belongs to the GUI thread: items filled by a print or export
    // job on its own thread find none.
    ItemProWidget *getItemProWidget() const;
    void setItemProWidget(ItemProWidget *widget) { m_itemProWidget = widget; }
    // Asks the showing panel, when there is one, to re-read a key; nothing
    // happens off the GUI thread, where only job scenes live.
    void refreshPanelValue(const QString &key) const;
    // The same for the position and size rows, read once after the change
    // that moves or resizes items is over, however many it touches.
    void refreshPanelGeometry() const;

    // Rebuilds every table in the current language.
    void retranslate();
    // The content editor calls it on a language change; the tables are rebuilt by retranslate.
    void refreshLanguage() {}

    // The key's translated label; empty for a key without one.
    QString getPropertyName(const QString &key) const;

    // Copies of the key's choice texts and icons; empty without a list.
    QStringList getComboBoxTexts(const QString &key) const;
    QStringList getComboBoxIcons(const QString &key) const;
    // The same; "density" at 12 dots a millimetre or 300 dpi gives the mil list.
    QStringList getComboBoxTexts(const QString &key, int printerDpi) const;
    QStringList getComboBoxIcons(const QString &key, int printerDpi) const;

    // The family at that position of the list; empty outside it.
    QString getFontFamily(int index) const;
    QStringList getFontFamilies() const { return m_fontFamilies; }
    // 0 when the name is not a family.
    int getFontFamilyIndex(const QString &name) const;
    // The family equal to the text, else the first one it begins, else "".
    QString matchFontFamily(const QString &text) const;

    QString getEncodeMode(int index) const;
    int getEncodeModeIndex(const QString &text) const;
    QStringList getSymbolVersions() const { return m_symbolVersions; }
    int getSymbolVersionIndex(const QString &text) const;

    // The formats read only constant tables, so print threads may call them
    // without the registry. Documents below "3.2.1" index the old lists; an
    // index outside the list gives "".
    static QStringList getDateFormatList();
    static QStringList getTimeFormatList();
    static QString getDateFormat(int index, const QString &version);
    static QString getTimeFormat(int index, const QString &version);
    // Today moved by the years, then the months, then the days.
    static QString getOffsetDate(const QString &format, int years, int months, int days);
    // Now moved by the offset as one number of seconds; wraps round midnight.
    static QString getOffsetTime(const QString &format, int hours, int minutes, int seconds);
    static QString formatDate(const QDate &date, const QString &format);

    // The keys of a selection: the class names all items share (most derived
    // first), then the keys of those classes thinned by the items' state.
    QStringList getCommonClassNames(const QList<QGraphicsItem *> &items) const;
    QStringList getPropertyKeys(const QStringList &classNames, const QList<QGraphicsItem *> &items) const;
    // One (key, starting value) pair per key of the selection, in key order.
    PropertyPairs getPropertyValues(const QList<QGraphicsItem *> &items) const;

    // The current scene's shared fields; one empty name without a scene.
    QStringList getShareFieldNames() const;
    int getShareFieldIndex(const QString &name) const;
    void addShareField(const QString &name, int kind);
    void removeShareField(const QString &name);
    // Index 1 and up renames and retypes that field; 0 or less only retypes
    // the field found by name.
    void setShareField(const QString &name, int kind, int index);

    // Replaces the current panel by a new one built for these items, relayed
    // by the current scene and shown in the main window's side stack.
    void showItemsProperty(const QList<QGraphicsItem *> &items);

signals:
    // A new panel was built for a selection and put in the side stack.
    void panelBuilt(ItemProWidget *panel);

private:
    ItemManager();

    void buildLabels();
    void buildLists();
    void storeList(const QString &key, const QStringList &texts, const QStringList &icons = QStringList());

    QPointer<ItemProWidget> m_itemProWidget;
    QMap<QString, QString> m_labels;
    QMap<QString, QStringList> m_choiceIcons;
    QMap<QString, QStringList> m_choiceTexts;
    QStringList m_fontFamilies;
    QStringList m_oldDateFormats;
    QStringList m_oldTimeFormats;
    QStringList m_symbolVersions;
    QStringList m_encodeModes;
};
