#pragma once

#include "TextDataStruct.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QObject;

// The panel's tables: which group and editor each property key gets, how its
// record is filled, how its current value is read back from an item, and how
// an undo command collects it.
namespace PanelKeyTable {

enum Group
{
    PositionSize = 0,
    Prompt,
    FontStyle,
    BarCode,
    Content,
    ImageAdjustment,
    Style,
    Image,
    RichText,
    Table,
    GroupCount
};

inline constexpr char kAnyText[] = "[\\s\\S]*";
inline constexpr char kPositionPattern[] = "^([0-9]|[1-9][0-9]{1,2})(\\.\\d{0,2})?$";
inline constexpr char kSizePattern[] = "^([1-9][0-9]{0,2})(\\.\\d{0,2})?$";

// The translated group title.
QString groupTitle(int group);
// Top to bottom in the browser.
QList<int> displayOrder();
// The help text of the "Prompt" group.
QString promptTips();

struct AlignmentRow
{
    int kind = 0;
    QStringList icons;
    QStringList toolTips;
};
// The picture-button rows: both alignments, both font styles, mirror and black.
std::optional<AlignmentRow> alignmentRow(const QString &key, bool tableSelected);

struct DropDownRow
{
    const char *key;
    Group group;
    int width;
    bool editable;
    const char *pattern;
};
const DropDownRow *dropDownRow(const QString &key);
// The choice a starting value selects, and an editable box's text.
int dropDownIndex(const QString &key, const QVariant &value, int printerDpi);
QString dropDownEditText(const QString &key, const QVariant &value);
// The choice the first selected item's value selects now.
int refreshedDropDownIndex(const QString &key, const QObject *item, int currentIndex, int printerDpi);
// Choices that change which keys the items show.
bool rebuildsPanel(const QString &key);

struct NumberRow
{
    const char *key;
    Group group;
    double minimum;
    double maximum;
    int decimals;
    double step;
    int width;
    const char *suffix;
};
const NumberRow *numberRow(const QString &key);
// Number boxes the alignment switches on and off.
bool switchedByAlignment(const QString &key);

struct TextRow
{
    const char *key;
    Group group;
    const char *pattern;
    int width;
    int height;
    // The per-segment list shown, or null.
    const char *segmentList;
};
const TextRow *textRow(const QString &key);
// Text keys whose text is sent as a whole number.
bool isIntegerText(const QString &key);

// One item's value of the key as an undo command keeps it; invalid when the
// key is not recorded.
QVariant collectedValue(const QString &key, const QObject *item);
// The content of an item: its nineteen lists, current segment and flags.
TextDataStruct segmentsOf(const QObject *item);

} // namespace PanelKeyTable
