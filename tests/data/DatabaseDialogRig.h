/*
 * Builds a DataBaseManagement dialog connected to the DatabaseManager singleton and spies on its
 * confirm, delete and temporary-read signals. Helpers open the dialog from what the registry
 * holds, confirm a source by a full read, and find widgets by object name. The destructor removes
 * both the temporary and the confirmed parser for sourceId, so later tests do not find a source
 * left behind.
 */
#pragma once

#include "DataBaseManagement.h"
#include "DataFiles.h"
#include "DatabaseManager.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

// As an inline variable, this id is the same object in every test that includes the header.
inline const QString sourceId = QStringLiteral("label-1");

// The dialog wired to the real registry as the main window wires it; the host's
// answers to Confirm and Delete Data are played here.
struct WiredDialog
{
    DataBaseManagement dialog;
    DatabaseManager *registry = DatabaseManager::instance();
    // Members are initialized in declaration order, so the dialog exists before the spies attach
    // to its signals.
    QSignalSpy sure{&dialog, &DataBaseManagement::onSureToolBtnClickedSignal};
    QSignalSpy deleted{&dialog, &DataBaseManagement::onDelDataClickedSignal};
    QSignalSpy reads{&dialog, &DataBaseManagement::loadTempDbFileSignal};

    WiredDialog()
    {
        // A direct connection makes the registry's temporary read run inside the emit, before the
        // emitting dialog call returns.
        QObject::connect(&dialog, &DataBaseManagement::loadTempDbFileSignal, registry,
                         &DatabaseManager::loadTempDbFileSlot, Qt::DirectConnection);
        QObject::connect(&dialog, &DataBaseManagement::onFirstLineState, registry,
                         &DatabaseManager::setContainFirstRowField);
        QObject::connect(registry, &DatabaseManager::addTempDbDataSignal, &dialog,
                         &DataBaseManagement::addTempDbDataSlot);
        QObject::connect(registry, &DatabaseManager::updateTableViewFieldSignal, &dialog,
                         &DataBaseManagement::updateTableViewField);
        QObject::connect(registry, &DatabaseManager::clearTableViewDataSignal, &dialog,
                         &DataBaseManagement::clearTableViewData);
        QObject::connect(registry, &DatabaseManager::excelPages, &dialog, &DataBaseManagement::addTabHeaderCombox);
        QObject::connect(registry, &DatabaseManager::datapathChanged, &dialog, &DataBaseManagement::setPathLabel);
        QObject::connect(&dialog, &DataBaseManagement::dataBaseChooseFileSignal, &dialog,
                         &DataBaseManagement::chooseDatabaseFile);
        // This plays the host's Delete Data answer. Only a non-temporary source is deleted from
        // the registry; a temporary one is left alone.
        QObject::connect(&dialog, &DataBaseManagement::onDelDataClickedSignal, registry,
                         [this](const QString &id, const QString &file, bool isTmpDb) {
                             if (!isTmpDb)
                                 registry->deleteData(id, file, false);
                         });
    }
    ~WiredDialog()
    {
        registry->removeTempParser(sourceId);
        registry->removeParser(sourceId);
    }

    // The main window's opening, from what the registry holds for the id.
    void open(const QString &path)
    {
        dialog.setTmpDb(false);
        dialog.setDataSourceId(sourceId);
        // With an empty path the dialog gets empty lists and map, a first-row flag of 1 and file
        // type 0, and the registry is not queried.
        const bool none = path.isEmpty();
        dialog.setDatabaseData(path, none ? QStringList() : registry->getSheetList(sourceId),
                               none ? QMap<QString, QStringList>() : registry->getMapColumnData(sourceId),
                               none ? QStringList() : registry->getFieldNameList(sourceId),
                               none ? 1 : registry->getFirstRowIsField(sourceId));
        dialog.setFileType(none ? 0 : registry->getFileType(sourceId));
        dialog.show();
    }

    // A full read of the file made the document's source, as a confirmed one is.
    bool confirmSource(const QString &path)
    {
        QSignalSpy finished(registry, &DatabaseManager::loadDatabaseFinishedSignal);
        // Returns true only when the load call returns 0 and the finished signal arrives within 30
        // s.
        return registry->loadDbFileSlot(sourceId, path) == 0 && finished.wait(30000);
    }

    template <typename T> T *child(const char *name) const
    {
        return dialog.findChild<T *>(QLatin1String(name));
    }
    QStandardItemModel *preview() const
    {
        // If the table's model is not a QStandardItemModel this yields null, and previewHeader
        // then returns an empty string.
        return qobject_cast<QStandardItemModel *>(child<QTableView>("tableView")->model());
    }
    QString previewHeader(int column) const
    {
        return preview() ? preview()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString pathText() const { return child<QLabel>("pathLabel")->text(); }
    void click(const char *name) { child<QToolButton>(name)->click(); }
};

inline void chooseFile(const QString &path)
{
    // The next file prompt returns path and ignores the caption, folder and filter arguments.
    DataBaseManagement::setFileChooser([path](const QString &, const QString &, const QString &) { return path; });
}
