#pragma once

#include <QObject>
#include <QString>
#include <functional>

class DataBaseManagement;
class DataController;
class MainWidget;

// The current label's data source and its records: the data-source dialog,
// made once on first use, the choice and removal of a data file, the refresh
// of the loaded data, stepping through the records and the share-copy of a
// cloud workbook.
class DataSourceRecords : public QObject
{
    Q_OBJECT

public:
    explicit DataSourceRecords(MainWidget *window);

    DataBaseManagement *databaseDialog() const { return m_databaseDialog; }
    void createDatabaseDialog();
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    void showDatabaseDialog();
    void chooseFile();
    void refresh();
    void setButtonsState(int state);
    void loadFinished(const QString &id);
    void confirmUse(const QString &id, const QString &filename, int sheet, int containFirstRowField,
                    const QString &spliter, int format);
    void deleteData(const QString &id, const QString &filename, bool isTmpDb);
    void firstRecord();
    void previousRecord();
    void nextRecord();
    void lastRecord();
    void labelPageChanged();
    void variableIndexChanged();
    void copyShareExcel(const QString &keyword);
    void copyShareExcelReply(int code, const char *data);

private:
    // Moves the current label's data source one way and shows that record.
    void stepRecord(void (DataController::*step)(const QString &));

    MainWidget *m_window;
    DataBaseManagement *m_databaseDialog = nullptr;
    std::function<qint64()> m_clock;
    qint64 m_lastRefresh = 0;
    bool m_refreshedOnce = false;
};
