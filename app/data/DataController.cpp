#include "DataController.h"

#include "DatabaseManager.h"
#include "Log.h"

DataController *DataController::instance()
{
    static DataController *controller = new DataController;
    return controller;
}

QString DataController::currentText(const QString &id, const QString &columnName)
{
    return instance()->getCurrentText(id, columnName);
}

QString DataController::getCurrentText(const QString &id, const QString &columnName)
{
    const QMap<QString, QStringList> columns = DatabaseManager::instance()->getMapColumnData(id);
    if (!columns.isEmpty() && columns.contains(columnName)) {
        const QStringList &values = columns[columnName];
        int record = getCurrentIndex(id);
        if (values.size() < record) {
            record = int(values.size());
            setCurrentIndex(id, record);
        }
        if (record > 0)
            return values.at(record - 1);
    }
    LOG_ERROR("!mapData.isEmpty() && mapData.contains(columnName). columnName = %s",
              columnName.toUtf8().constData());
    return QString();
}
