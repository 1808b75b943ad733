/*
 * Declares the base for items whose content is a list of text segments, exposing every segment
 * attribute as a Qt property that can be read and written by name. Each of the 21 per-segment
 * lists starts with one entry and is indexed by currentindex. The scalar properties, such as font,
 * mask and character set, apply to the whole item. Setters emit their change signal only when the
 * value differs; three of them do more: setTextlist refreshes the content, setDatasourcelist may
 * fill a data column, and a repeated setShareFieldNameList shares text out. In-place editing keeps
 * a BaseTextItem in m_textEditor between a double click and finishTextEdit, with m_finishTimer
 * delaying the commit after a focus-out.
 */
#pragma once

#include "BaseItem.h"
#include "BaseTextItem.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QKeyEvent;

// Base of the items that show text: text, barcode and two-dimensional code.
// The text is a sequence of segments held as 21 parallel lists, one entry per
// segment; "currentindex" is the segment the panel and the editor work on. A
// double click edits the current segment in place; a segment may belong to a
// shared field whose text stays the same in every item that lists it.
class BaseTextBarcode : public BaseItem
{
    Q_OBJECT
    Q_PROPERTY(bool firstcreate READ firstcreate WRITE setFirstcreate NOTIFY firstcreateChanged)
    Q_PROPERTY(QString fontfamily READ fontfamily WRITE setFontfamily NOTIFY fontfamilyChanged)
    Q_PROPERTY(double fontsize READ fontsize WRITE setFontsize NOTIFY fontsizeChanged)
    Q_PROPERTY(bool fontbold READ fontbold WRITE setFontbold NOTIFY fontboldChanged)
    Q_PROPERTY(bool fontitalic READ fontitalic WRITE setFontitalic NOTIFY fontitalicChanged)
    Q_PROPERTY(bool fontunderline READ fontunderline WRITE setFontunderline NOTIFY fontunderlineChanged)
    Q_PROPERTY(bool fontstrikeout READ fontstrikeout WRITE setFontstrikeout NOTIFY fontstrikeoutChanged)
    Q_PROPERTY(bool ucc READ ucc WRITE setUcc NOTIFY uccChanged)
    Q_PROPERTY(int characterset READ characterset WRITE setCharacterset NOTIFY charactersetChanged)
    Q_PROPERTY(QString maskcontent READ maskcontent WRITE setMaskcontent NOTIFY maskcontentChanged)
    Q_PROPERTY(QString maskcharacter READ maskcharacter WRITE setMaskcharacter NOTIFY maskcharacterChanged)
    Q_PROPERTY(bool addbarcode READ addbarcode WRITE setAddbarcode NOTIFY addbarcodeChanged)
    Q_PROPERTY(bool hidelanding READ hidelanding WRITE setHidelanding NOTIFY hidelandingChanged)
    Q_PROPERTY(int addtype READ addtype WRITE setAddtype NOTIFY addtypeChanged)
    Q_PROPERTY(int currentindex READ currentindex WRITE setCurrentindex NOTIFY currentindexChanged)
    Q_PROPERTY(QStringList textlist READ textlist WRITE setTextlist NOTIFY textlistChanged)
    Q_PROPERTY(
        QList<int> datasourcelist READ datasourcelist WRITE setDatasourcelist NOTIFY datasourcelistChanged)
    Q_PROPERTY(QList<int> keyinputlist READ keyinputlist WRITE setKeyinputlist NOTIFY keyinputlistChanged)
    Q_PROPERTY(
        QStringList promptnamelist READ promptnamelist WRITE setPromptnamelist NOTIFY promptnamelistChanged)
    Q_PROPERTY(QList<int> promptindexlist READ promptindexlist WRITE setPromptIndexList NOTIFY
                   promptindexlistChanged)
    Q_PROPERTY(QStringList currentdatalist READ currentdatalist WRITE setCurrentdatalist NOTIFY
                   currentdatalistChanged)
    Q_PROPERTY(
        QStringList seriesdatalist READ seriesdatalist WRITE setSeriesdatalist NOTIFY seriesdatalistChanged)
    Q_PROPERTY(QList<int> addorsublist READ addorsublist WRITE setAddorsublist NOTIFY addorsublistChanged)
    Q_PROPERTY(QList<int> repeatlist READ repeatlist WRITE setRepeatlist NOTIFY repeatlistChanged)
    Q_PROPERTY(QList<int> intervallist READ intervallist WRITE setIntervallist NOTIFY intervallistChanged)
    Q_PROPERTY(QList<bool> memorylist READ memorylist WRITE setMemorylist NOTIFY memorylistChanged)
    Q_PROPERTY(
        QStringList seriestextlist READ seriestextlist WRITE setSeriestextlist NOTIFY seriestextlistChanged)
    Q_PROPERTY(
        QList<int> dateformatlist READ dateformatlist WRITE setDateformatlist NOTIFY dateformatlistChanged)
    Q_PROPERTY(QList<int> yearlist READ yearlist WRITE setYearlist NOTIFY yearlistChanged)
    Q_PROPERTY(QList<int> monthlist READ monthlist WRITE setMonthlist NOTIFY monthlistChanged)
    Q_PROPERTY(QList<int> daylist READ daylist WRITE setDaylist NOTIFY daylistChanged)
    Q_PROPERTY(
        QList<int> timeformatlist READ timeformatlist WRITE setTimeformatlist NOTIFY timeformatlistChanged)
    Q_PROPERTY(QList<int> hourlist READ hourlist WRITE setHourlist NOTIFY hourlistChanged)
    Q_PROPERTY(QList<int> minutelist READ minutelist WRITE setMinutelist NOTIFY minutelistChanged)
    Q_PROPERTY(QList<int> secondlist READ secondlist WRITE setSecondlist NOTIFY secondlistChanged)
    Q_PROPERTY(QStringList sharefieldnamelist READ sharefieldnamelist WRITE setShareFieldNameList NOTIFY
                   sharefiedldlistNameChanged)

public:
    // The smallest font size the item keeps, in points: smaller ones (and 0)
    // are raised to it.
    static constexpr double kMinFontSize = 1.0;

    // Wires key relaying and the edit-commit signal only when the parent is already in a
    // GraphicsScene.
    explicit BaseTextBarcode(QGraphicsItem *parent);
    // Deletes an editor that is still open, without committing its text.
    ~BaseTextBarcode() override;

    bool firstcreate() const { return m_firstcreate; }
    QString fontfamily() const { return m_fontfamily; }
    double fontsize() const { return m_fontsize; }
    bool fontbold() const { return m_fontbold; }
    bool fontitalic() const { return m_fontitalic; }
    bool fontunderline() const { return m_fontunderline; }
    bool fontstrikeout() const { return m_fontstrikeout; }
    bool ucc() const { return m_ucc; }
    int characterset() const { return m_characterset; }
    QString maskcontent() const { return m_maskcontent; }
    QString maskcharacter() const { return m_maskcharacter; }
    bool addbarcode() const { return m_addbarcode; }
    bool hidelanding() const { return m_hidelanding; }
    int addtype() const { return m_addtype; }
    int currentindex() const { return m_currentindex; }
    // Getters return the lists by value. To change a segment, write the whole list back through
    // its setter, as setCurrentListEntry does at currentindex.
    QStringList textlist() const { return m_textlist; }
    QList<int> datasourcelist() const { return m_datasourcelist; }
    QList<int> keyinputlist() const { return m_keyinputlist; }
    QStringList promptnamelist() const { return m_promptnamelist; }
    QList<int> promptindexlist() const { return m_promptindexlist; }
    QStringList currentdatalist() const { return m_currentdatalist; }
    QStringList seriesdatalist() const { return m_seriesdatalist; }
    QList<int> addorsublist() const { return m_addorsublist; }
    QList<int> repeatlist() const { return m_repeatlist; }
    QList<int> intervallist() const { return m_intervallist; }
    QList<bool> memorylist() const { return m_memorylist; }
    QStringList seriestextlist() const { return m_seriestextlist; }
    QList<int> dateformatlist() const { return m_dateformatlist; }
    QList<int> yearlist() const { return m_yearlist; }
    QList<int> monthlist() const { return m_monthlist; }
    QList<int> daylist() const { return m_daylist; }
    QList<int> timeformatlist() const { return m_timeformatlist; }
    QList<int> hourlist() const { return m_hourlist; }
    QList<int> minutelist() const { return m_minutelist; }
    QList<int> secondlist() const { return m_secondlist; }
    QStringList sharefieldnamelist() const { return m_sharefieldnamelist; }

    // The segments joined without separator: what the item shows.
    QString displayedText() const { return m_textlist.join(QString()); }

    // Resizes only itemtype 5 items, to fit their displayed text.
    void adjustSizeToText() override;

    // The segment's shared field gives it its kind; its text goes to the items
    // that share the field.
    void updateShareFieldDataSource(const QStringList &shareFieldNames);
    // Copies the current segment's text to every item sharing its field.
    void syncShareFieldText(const QStringList &texts);
    // Ends an open in-place edit: the text goes to the current segment as one
    // undoable change.
    void finishTextEdit();
    // Null while no in-place edit is open, and once the editor has been deleted.
    BaseTextItem *textEditor() const { return m_textEditor; }

public slots:
    // Each setter stores and emits only on a real change. The setters for fontsize, textlist,
    // datasourcelist and sharefieldnamelist do more; see their definitions.
    void setFirstcreate(bool value);
    void setFontfamily(const QString &value);
    void setFontsize(double value);
    void setFontbold(bool value);
    void setFontitalic(bool value);
    void setFontunderline(bool value);
    void setFontstrikeout(bool value);
    void setUcc(bool value);
    void setCharacterset(int value);
    void setMaskcontent(const QString &value);
    void setMaskcharacter(const QString &value);
    void setAddbarcode(bool value);
    void setHidelanding(bool value);
    void setAddtype(int value);
    // No range check is made. An index past the lists makes editing and sharing do nothing and
    // leaves chooseDataColumn with nothing to fill.
    void setCurrentindex(int value);
    // Also reruns updateContent and clears firstcreate.
    void setTextlist(const QStringList &value);
    // May fill the current segment's column and text from the data file before the kinds are
    // stored.
    void setDatasourcelist(const QList<int> &value);
    void setKeyinputlist(const QList<int> &value);
    void setPromptnamelist(const QStringList &value);
    void setPromptIndexList(const QList<int> &value);
    void setCurrentdatalist(const QStringList &value);
    void setSeriesdatalist(const QStringList &value);
    void setAddorsublist(const QList<int> &value);
    void setRepeatlist(const QList<int> &value);
    void setIntervallist(const QList<int> &value);
    void setMemorylist(const QList<bool> &value);
    void setSeriestextlist(const QStringList &value);
    void setDateformatlist(const QList<int> &value);
    void setYearlist(const QList<int> &value);
    void setMonthlist(const QList<int> &value);
    void setDaylist(const QList<int> &value);
    void setTimeformatlist(const QList<int> &value);
    void setHourlist(const QList<int> &value);
    void setMinutelist(const QList<int> &value);
    void setSecondlist(const QList<int> &value);
    // Writing the list that is already stored shares the current segment's text instead of
    // emitting.
    void setShareFieldNameList(const QStringList &value);
    // Both relay a scene key event on to the open editor.
    void onKeyPressEvent(QKeyEvent *event);
    void onKeyReleaseEvent(QKeyEvent *event);
    // Connected to the editor's focus-out; it defers finishTextEdit through m_finishTimer.
    void textEditFocusOutSlot();
    void seriesTextListSlot(const QStringList &value);

signals:
    void firstcreateChanged(bool value);
    void fontfamilyChanged(const QString &value);
    void fontsizeChanged(double value);
    void fontboldChanged(bool value);
    void fontitalicChanged(bool value);
    void fontunderlineChanged(bool value);
    void fontstrikeoutChanged(bool value);
    void uccChanged(bool value);
    void charactersetChanged(int value);
    void maskcontentChanged(const QString &value);
    void maskcharacterChanged(const QString &value);
    void addbarcodeChanged(bool value);
    void hidelandingChanged(bool value);
    void addtypeChanged(int value);
    void currentindexChanged(int value);
    void textlistChanged(const QStringList &value);
    void datasourcelistChanged(const QList<int> &value);
    void keyinputlistChanged(const QList<int> &value);
    void promptnamelistChanged(const QStringList &value);
    void promptindexlistChanged(const QList<int> &value);
    void currentdatalistChanged(const QStringList &value);
    void seriesdatalistChanged(const QStringList &value);
    void addorsublistChanged(const QList<int> &value);
    void repeatlistChanged(const QList<int> &value);
    void intervallistChanged(const QList<int> &value);
    void memorylistChanged(const QList<bool> &value);
    void seriestextlistChanged(const QStringList &value);
    void dateformatlistChanged(const QList<int> &value);
    void yearlistChanged(const QList<int> &value);
    void monthlistChanged(const QList<int> &value);
    void daylistChanged(const QList<int> &value);
    void timeformatlistChanged(const QList<int> &value);
    void hourlistChanged(const QList<int> &value);
    void minutelistChanged(const QList<int> &value);
    void secondlistChanged(const QList<int> &value);
    // The NOTIFY signal of sharefieldnamelist, spelled as declared; it is emitted only for a new
    // list.
    void sharefiedldlistNameChanged(const QStringList &value);
    void onKeyPressEventSignal(QKeyEvent *event);
    void onKeyReleaseEventSignal(QKeyEvent *event);
    // Carries the finished edit's text and segment index to the scene slot connected in the
    // constructor.
    void onEditFocusOutTextChanged(QGraphicsItem *item, int index, const QString &text);

protected:
    // Commits the open edits in the scene, then opens an editor for the current segment unless the
    // document is a preview.
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    // The item's font at a point size: its family when installed, else the
    // default one, with the fallback family behind it.
    QFont textFont(double pointSize) const;

private:
    // Runs from setDatasourcelist before the new kinds are stored.
    void chooseDataColumn(const QList<int> &kinds);
    void openTextEditor();
    QFont editorFont() const;
    void placeEditor(BaseTextItem *editor) const;
    // Static, so it can commit editors owned by other items in the same scene.
    static void finishOpenEditors(QGraphicsScene *scene, const BaseTextBarcode *except);

    // Set to false by every change of textlist.
    bool m_firstcreate = false;
    // When this family is not installed, textFont swaps in its own default.
    QString m_fontfamily = QStringLiteral("微软雅黑");
    // In points; kMinFontSize is the floor.
    double m_fontsize = 6.0;
    bool m_fontbold = false;
    bool m_fontitalic = false;
    bool m_fontunderline = false;
    bool m_fontstrikeout = false;
    bool m_ucc = false;
    int m_characterset = 0;
    QString m_maskcontent;
    QString m_maskcharacter;
    bool m_addbarcode = false;
    bool m_hidelanding = false;
    int m_addtype = 0;
    // The segment the panel and the editor act on; see setCurrentindex for what happens when it is
    // out of range.
    int m_currentindex = 0;
    // Every segment list starts with exactly one entry, so index 0 is valid from construction.
    QStringList m_textlist = {QString()};
    // Segment kinds: 1 marks a data column, and 0 and 2 are the kinds openTextEditor lets the user
    // type.
    QList<int> m_datasourcelist = {0};
    QList<int> m_keyinputlist = {0};
    QStringList m_promptnamelist = {QString()};
    QList<int> m_promptindexlist = {0};
    // Column key per segment, filled by chooseDataColumn when a segment becomes kind 1 with no
    // key.
    QStringList m_currentdatalist = {QString()};
    QStringList m_seriesdatalist = {QStringLiteral("001")};
    QList<int> m_addorsublist = {0};
    QList<int> m_repeatlist = {1};
    QList<int> m_intervallist = {1};
    QList<bool> m_memorylist = {false};
    QStringList m_seriestextlist = {QStringLiteral("001")};
    QList<int> m_dateformatlist = {0};
    QList<int> m_yearlist = {0};
    QList<int> m_monthlist = {0};
    QList<int> m_daylist = {0};
    QList<int> m_timeformatlist = {0};
    QList<int> m_hourlist = {0};
    QList<int> m_minutelist = {0};
    QList<int> m_secondlist = {0};
    // Shared-field name per segment; an empty name means the segment shares nothing.
    QStringList m_sharefieldnamelist = {QString()};

    // A QPointer, so it reads null once the editor has been deleted by anyone.
    QPointer<BaseTextItem> m_textEditor;
    // Single-shot with a 100 ms interval, set up in the constructor; its timeout runs
    // finishTextEdit.
    QTimer m_finishTimer;
};
