/*
 * Keeps, per data-source id, the record the designer shows and pushes that record's values into
 * bound items. Each move reads the source's columns from DatabaseManager and picks a record
 * between 1 and the first column's length. It stores that record, then refreshes every child of
 * the current scene's paper item. getCurrentText reads the same stored record for one column,
 * pulling it back when the data has shrunk.
 */
#include "DataController.h"

#include "DatabaseManager.h"
#include "GraphicsScene.h"
#include "Log.h"
#include "PaperItem.h"

#include <QGraphicsObject>
#include <algorithm>

namespace {

// Text, image, barcode and two-dimensional code items carry bound segments.
constexpr int firstBoundItemType = 5;
constexpr int lastBoundItemType = 8;
constexpr int dataSourceSegment = 1;

} // namespace

// Created on the first call and never deleted; a function-local static is initialised once even
// when first calls race.
DataController *DataController::instance()
{
    static DataController *controller = new DataController;
    return controller;
}

QString DataController::getCurrentText(const QString &id, const QString &columnKey)
{
    const QMap<QString, QStringList> columns = DatabaseManager::instance()->getMapColumnData(id);
    const auto column = columns.constFind(columnKey);
    if (column != columns.constEnd()) {
        int record = getCurrentIndex(id);
        // A stored record past the column's end is pulled back and saved: with 3 values and record
        // 5, record becomes 3 and the third value is returned. An empty column leaves record 0,
        // which falls through to the log and an empty result.
        if (column->size() < record) {
            record = column->size();
            setCurrentIndex(id, record);
        }
        if (record > 0)
            return column->at(record - 1);
    }
    LOG_ERROR("!mapData.isEmpty() && mapData.contains(columnName). columnName = %s",
              columnKey.toLocal8Bit().constData());
    return QString();
}

QString DataController::currentText(const QString &id, const QString &columnKey)
{
    return instance()->getCurrentText(id, columnKey);
}

void DataController::firstRecord(const QString &id)
{
    move(id, Move::First);
}

void DataController::lastRecord(const QString &id)
{
    move(id, Move::Last);
}

void DataController::nextRecord(const QString &id)
{
    move(id, Move::Next);
}

void DataController::previousRecord(const QString &id)
{
    move(id, Move::Previous);
}

void DataController::move(const QString &id, Move move)
{
    const QMap<QString, QStringList> columns = DatabaseManager::instance()->getMapColumnData(id);
    if (columns.isEmpty())
        return;
    // The first column in key order sets the record count for every move.
    const int count = int(columns.first().size());
    const int current = getCurrentIndex(id);
    int record = 1;
    switch (move) {
    case Move::First:
        record = 1;
        break;
    case Move::Last:
        record = count;
        break;
    // From a never-set record (0), Next lands on 1; at the last record it stays put, and Previous
    // stops at 1.
    case Move::Next:
        record = std::min(current + 1, count);
        break;
    case Move::Previous:
        record = std::max(current - 1, 1);
        break;
    }
    // The record is stored before the refresh, so getCurrentText afterwards agrees with what the
    // items show.
    setCurrentIndex(id, record);
    refreshItems(columns, record);
}

void DataController::refreshItems(const QMap<QString, QStringList> &columns, int record)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    if (const PaperItem *paper = scene->getPaperItem()) {
        for (QGraphicsItem *item : paper->getAllChildItems())
            refreshItem(item, columns, record);
    }
    scene->update();
}

bool DataController::refreshItem(QGraphicsItem *item, const QMap<QString, QStringList> &columns, int record)
{
    QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
    if (!object)
        return false;
    // Only items whose itemtype property lies in the bound range carry segments; other items, null
    // items and items that are not QGraphicsObjects report no change.
    const int itemType = object->property("itemtype").toInt();
    if (itemType < firstBoundItemType || itemType > lastBoundItemType)
        return false;
    QStringList texts = object->property("textlist").toStringList();
    const QList<int> kinds = object->property("datasourcelist").value<QList<int>>();
    const QStringList keys = object->property("currentdatalist").toStringList();
    // The lists should be parallel; only positions all three have are visited.
    const int segments = std::min({int(texts.size()), int(kinds.size()), int(keys.size())});
    bool changed = false;
    for (int i = 0; i < segments; ++i) {
        // Only segments of the data-source kind are tied to a column; other segments keep their
        // text.
        if (kinds.at(i) != dataSourceSegment)
            continue;
        const auto column = columns.constFind(keys.at(i));
        QString text;
        if (column != columns.constEnd()) {
            // A column shorter than record leaves the segment as it was, while a key missing from
            // the map blanks it: with record 4, a 3-value column keeps the old text and an unknown
            // key gives "".
            if (record < 1 || record > column->size())
                continue;
            text = column->at(record - 1);
        }
        if (texts.at(i) != text) {
            texts[i] = text;
            changed = true;
        }
    }
    // The property is written back only when some segment differs, so unchanged items get no
    // write.
    if (changed)
        object->setProperty("textlist", texts);
    return changed;
}
