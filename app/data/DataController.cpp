#include "DataController.h"

#include "DatabaseManager.h"
#include "Log.h"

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
