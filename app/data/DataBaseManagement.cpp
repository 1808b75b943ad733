/*
 * Builds the database dialog in code and drives it. The user picks a kind (Excel or text), a file,
 * a sheet, a field format, a first-line setting and a separator. Each change goes out through
 * loadTempDbFileSignal so that a receiver reads a temporary copy and refills the preview through
 * addTempDbDataSlot, addTableViewData or updateTableViewField. The path label's "filename"
 * property holds the previewed file, and m_confirmedPath holds the file last confirmed. Confirm
 * turns the first into the second; Cancel asks for the temporary read to be deleted and restores
 * the stored first-line setting. Desktop opening and file choosing go through replaceable function
 * objects held in function-local statics.
 */
#include "DataBaseManagement.h"

#include "DatabaseManager.h"
#include "IOManager.h"
#include "Log.h"
#include "MessageWidget.h"
#include "NetworkServer.h"
#include "PathHelpers.h"
#include "TitleWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The preview shows at most this many rows of each column, however many the registry read.
constexpr int previewRowLimit = 50;
// Passed as the message kind for load-failure messages.
constexpr int errorMessageKind = 1;
// Index of the User Defined entry in the separator box; it must match the order filled in
// fillFixedBoxes.
constexpr int userDefinedSeparator = 2;
// Placeholder in field names, replaced by displayFieldNames with the translated word Field.
const char generatedFieldName[] = "$$Field$$";
const char captionStyle[] = "color: rgb(128, 128, 128);";
// Compared after lower-casing, so DATA.CSV passes as well as data.csv.
const char *const openableSuffixes[] = {"txt", "csv", "xls", "xlsx"};

// The opener is a function-local static, so it is built on first use and a replacement set through
// setFileOpener stays in force for the rest of the process.
DataBaseManagement::FileOpener &fileOpener()
{
    static DataBaseManagement::FileOpener opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return opener;
}

DataBaseManagement::FileChooser &fileChooser()
{
    static DataBaseManagement::FileChooser chooser = [](const QString &title, const QString &folder,
                                                        const QString &filter) {
        return QFileDialog::getOpenFileName(nullptr, title, folder, filter);
    };
    return chooser;
}

bool hasOpenableSuffix(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return std::any_of(std::begin(openableSuffixes), std::end(openableSuffixes),
                       [&suffix](const char *allowed) { return suffix == QLatin1String(allowed); });
}

// Starts disabled; setPathLabel enables it once a file name is shown.
QToolButton *underlinedButton(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("ADMUI3Lg"));
    font.setUnderline(true);
    button->setFont(font);
    button->setEnabled(false);
    return button;
}

QComboBox *comboBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumHeight(36);
    // The box takes ownership of the QListView popup it is given.
    box->setView(new QListView(box));
    return box;
}

QLabel *caption(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QLatin1String(captionStyle));
    return label;
}
} // namespace

void DataBaseManagement::setFileOpener(FileOpener opener)
{
    fileOpener() = std::move(opener);
}

void DataBaseManagement::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

bool DataBaseManagement::isOpenableDataFile(const QString &path)
{
    // isRegularFile runs first, so directories and missing paths stop before canonicalFilePath,
    // which gives an empty string for a file that does not exist. For example, a link named
    // report.csv that points at notes.doc is refused, because the target's suffix doc is not
    // listed.
    if (path.isEmpty() || !isRegularFile(path))
        return false;
    // A link is judged by what it points at as well as by its own name.
    const QString target = QFileInfo(path).canonicalFilePath();
    return hasOpenableSuffix(path) && !target.isEmpty() && hasOpenableSuffix(target) && isRegularFile(target);
}

DataBaseManagement::DataBaseManagement(QWidget *parent) : ShadowDialog(parent)
{
    // setupUi must run before the connects, because m_titleWidget and every named child are
    // created there. connectSlotsByName then binds the on_<objectName>_<signal> slots to those
    // children by their object names.
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    connect(m_titleWidget, &TitleWidget::titleMoveSignal, this, &ShadowDialog::moveSlot);
    connect(m_titleWidget, &TitleWidget::onCloseBtnClickedSignal, this, &DataBaseManagement::onClose);
    QMetaObject::connectSlotsByName(this);
    applyKindLayout(0);
    // The sheet box is connected by hand rather than by name, so that addTempDbDataSlot can
    // disconnect it while refilling.
    connectSheetBox();
}

void DataBaseManagement::setupUi()
{
    setObjectName(QStringLiteral("DataBaseManagement"));
    resize(883, 462);
    Frame frame = buildFrame(QStringLiteral("verticalLayout"), QStringLiteral("verticalLayout_2"));
    // The title widget is kept so the constructor can wire window moving and closing to it.
    m_titleWidget = frame.titleWidget;

    auto *content = new QWidget(frame.backGroundWidget);
    content->setObjectName(QStringLiteral("contentWidget"));
    frame.backgroundLayout->addWidget(content);
    auto *columns = new QHBoxLayout(content);
    columns->setContentsMargins(20, 16, 20, 16);
    columns->setSpacing(24);
    columns->addWidget(buildLeftColumn(content));
    // Stretch 1 gives all spare width to the preview column.
    columns->addWidget(buildRightColumn(content), 1);
    // Runs last because it sets texts on widgets from both columns and refills their fixed boxes.
    retranslateUi();
}

QWidget *DataBaseManagement::buildLeftColumn(QWidget *parent)
{
    auto *left = new QWidget(parent);
    left->setObjectName(QStringLiteral("leftWidget"));
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    m_label_63 = caption(left, "label_63");
    column->addWidget(m_label_63);
    auto *kindRow = new QHBoxLayout();
    m_styleCombox = comboBox(left, "styleCombox");
    kindRow->addWidget(m_styleCombox, 1);
    m_chooseFileToolButton = new QToolButton(left);
    m_chooseFileToolButton->setObjectName(QStringLiteral("chooseFileToolButton"));
    m_chooseFileToolButton->setMinimumHeight(36);
    kindRow->addWidget(m_chooseFileToolButton);
    column->addLayout(kindRow);

    auto *pathRow = new QHBoxLayout();
    m_pathLabel = new QLabel(left);
    m_pathLabel->setObjectName(QStringLiteral("pathLabel"));
    m_pathLabel->setTextFormat(Qt::PlainText);
    // The full path lives in this property, not in the label text, which shows only a file name or
    // a download name.
    m_pathLabel->setProperty("filename", QString());
    pathRow->addWidget(m_pathLabel, 1);
    m_delDataToolButton = underlinedButton(left, "delDataToolButton");
    pathRow->addWidget(m_delDataToolButton);
    m_searchFile = underlinedButton(left, "searchFile");
    pathRow->addWidget(m_searchFile);
    column->addLayout(pathRow);

    m_label_64 = caption(left, "label_64");
    column->addWidget(m_label_64);
    m_firstFieldCheckBox = new QCheckBox(left);
    m_firstFieldCheckBox->setObjectName(QStringLiteral("firstFieldCheckBox"));
    // Checked by default; setDatabaseData replaces this with the stored setting when a source path
    // exists.
    m_firstFieldCheckBox->setChecked(true);
    column->addWidget(m_firstFieldCheckBox);

    auto *separatorRow = new QHBoxLayout();
    m_symbolLabel = new QLabel(left);
    m_symbolLabel->setObjectName(QStringLiteral("symbolLabel"));
    separatorRow->addWidget(m_symbolLabel);
    m_symbolComboBox = comboBox(left, "symbolComboBox");
    m_symbolComboBox->setMaximumWidth(137);
    separatorRow->addWidget(m_symbolComboBox);
    m_symbolLineEdit = new QLineEdit(left);
    m_symbolLineEdit->setObjectName(QStringLiteral("symbolLineEdit"));
    // At most one character, so a user-defined separator is always a single character.
    m_symbolLineEdit->setMaxLength(1);
    m_symbolLineEdit->setMaximumWidth(32);
    // Matches the comma that m_separator starts with.
    m_symbolLineEdit->setText(QStringLiteral(","));
    separatorRow->addWidget(m_symbolLineEdit);
    separatorRow->addStretch(1);
    column->addLayout(separatorRow);
    column->addStretch(1);

    auto *buttonRow = new QHBoxLayout();
    buttonRow->setSpacing(16);
    m_sureToolBtn = new QToolButton(left);
    m_sureToolBtn->setObjectName(QStringLiteral("sureToolBtn"));
    m_sureToolBtn->setMinimumSize(88, 36);
    buttonRow->addWidget(m_sureToolBtn);
    m_cancleToolBtn = new QToolButton(left);
    m_cancleToolBtn->setObjectName(QStringLiteral("cancleToolBtn"));
    m_cancleToolBtn->setMinimumSize(88, 36);
    buttonRow->addWidget(m_cancleToolBtn);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
    return left;
}

QWidget *DataBaseManagement::buildRightColumn(QWidget *parent)
{
    auto *right = new QWidget(parent);
    right->setObjectName(QStringLiteral("rightWidget"));
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *boxRow = new QHBoxLayout();
    boxRow->setSpacing(26);
    m_tabHeaderCombox = comboBox(right, "tabHeaderCombox");
    boxRow->addWidget(m_tabHeaderCombox, 1);
    m_fieldFormatComboBox = comboBox(right, "fieldFormatComboBox");
    boxRow->addWidget(m_fieldFormatComboBox, 1);
    column->addLayout(boxRow);
    m_tableView = new QTableView(right);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setMinimumSize(428, 328);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(m_tableView, 1);
    m_sampleText = new QLabel(right);
    m_sampleText->setObjectName(QStringLiteral("sampleText"));
    column->addWidget(m_sampleText);
    m_cutLabel = new QLabel(right);
    m_cutLabel->setObjectName(QStringLiteral("cutLabel"));
    m_cutLabel->setWordWrap(true);
    // Hidden until showCut(true) reports that a read left lines out.
    m_cutLabel->hide();
    column->addWidget(m_cutLabel);
    return right;
}

void DataBaseManagement::retranslateUi()
{
    setWindowTitle(tr("Database"));
    m_titleWidget->setTitleText(tr("Database"));
    m_label_63->setText(tr("Import"));
    m_chooseFileToolButton->setText(tr("Select File"));
    m_delDataToolButton->setText(tr("Delete Data"));
    m_searchFile->setText(tr("Check File"));
    m_label_64->setText(tr("Setting"));
    m_firstFieldCheckBox->setText(tr("The first line contains the field name"));
    m_symbolLabel->setText(tr("Character Segmentation"));
    m_sureToolBtn->setText(tr("Confirm"));
    m_cancleToolBtn->setText(tr("Cancel"));
    m_sampleText->setText(tr("Sample data"));
    // Both %1 markers take the same limit, because arg fills every occurrence of the lowest
    // marker.
    m_cutLabel->setText(tr("This file has more than %1 lines: only the first %1 are used.")
                            .arg(DatabaseManager::readLineLimit()));
    // Because the boxes are refilled here, a language change also resets kind and separator to
    // their first entries.
    fillFixedBoxes();
}

// Refilled boxes start at their first entry; what each first entry means is
// applied here rather than through the change handlers half-way through.
void DataBaseManagement::fillFixedBoxes()
{
    // Blocked so that clear() and addItems do not run the by-name handlers, which would send loads
    // while the boxes are half filled.
    const QSignalBlocker kindBlock(m_styleCombox);
    const QSignalBlocker separatorBlock(m_symbolComboBox);
    const QSignalBlocker formatBlock(m_fieldFormatComboBox);
    m_styleCombox->clear();
    m_styleCombox->addItems({tr("Excel"), tr(".txt")});
    m_symbolComboBox->clear();
    m_symbolComboBox->addItems({tr("Comma"), tr("Tab"), tr("User Defined")});
    m_fieldFormatComboBox->clear();
    m_fieldFormatComboBox->addItems({tr("Default"), tr("Date"), tr("Numerical")});
    // Set by hand because the blocked handlers cannot run: kind 0 is Excel and separator 0 is
    // Comma, the new first entries.
    m_kindPosition = 0;
    m_separator = QStringLiteral(",");
    applyKindLayout(0);
}

void DataBaseManagement::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ShadowDialog::changeEvent(event);
}

QString DataBaseManagement::shownFile() const
{
    return m_pathLabel->property("filename").toString();
}

int DataBaseManagement::firstLineValue() const
{
    return m_firstFieldCheckBox->isChecked() ? 1 : 0;
}

int DataBaseManagement::formatValue() const
{
    // currentIndex is -1 while the box is empty; qMax turns that into format 0, Default.
    return qMax(m_fieldFormatComboBox->currentIndex(), 0);
}

// ---- Opening ---------------------------------------------------------------

void DataBaseManagement::setDatabaseData(const QString &path, const QStringList &sheetList,
                                         const QMap<QString, QStringList> &mapColumnData,
                                         const QStringList &fieldNameList, int firstRowIsField)
{
    m_confirmedPath = path;
    m_storedFirstRow = firstRowIsField != 0;
    // With no source path the box shows its default checked state, while m_storedFirstRow still
    // keeps the value passed in for Cancel.
    m_firstFieldCheckBox->setChecked(path.isEmpty() ? true : m_storedFirstRow);
    addTempDbDataSlot(mapColumnData, fieldNameList, sheetList);
    // The cut state comes from the confirmed read (isCutAtLimit), not the temporary one that
    // loadDatabase checks.
    showCut(!path.isEmpty() && DatabaseManager::instance()->isCutAtLimit(m_dataSourceId));
    setPathLabel(m_confirmedPath);
    const bool cloud = isCloudDownload(m_confirmedPath);
    // A cloud download is forced to the Excel kind and the kind box is locked until Delete Data or
    // a new choice.
    if (cloud)
        m_styleCombox->setCurrentIndex(0);
    m_styleCombox->setEnabled(!cloud);
}

void DataBaseManagement::setFileType(int kind)
{
    // 1 selects the text kind, 2 and 3 select Excel, and any other value leaves the box unchanged.
    if (kind == 1)
        m_styleCombox->setCurrentIndex(1);
    else if (kind == 2 || kind == 3)
        m_styleCombox->setCurrentIndex(0);
}

// ---- Kind and separator ----------------------------------------------------

void DataBaseManagement::on_styleCombox_currentIndexChanged(int index)
{
    // Compared with m_kindPosition, so selecting the current kind again emits nothing. An index of
    // -1 from a clear is stored, but it is neither laid out nor emitted.
    if (index == m_kindPosition)
        return;
    m_kindPosition = index;
    if (index != 0 && index != 1)
        return;
    applyKindLayout(index);
    emit onStyleComboxCurrentIndexChangedSignal(index);
}

void DataBaseManagement::applyKindLayout(int index)
{
    // The text kind shows the separator controls and disables the sheet box; Excel does the
    // opposite.
    const bool text = index == 1;
    m_symbolLabel->setHidden(!text);
    m_symbolComboBox->setHidden(!text);
    m_tabHeaderCombox->setEnabled(!text);
    updateSeparatorField();
}

void DataBaseManagement::updateSeparatorField()
{
    // The edit shows only when the kind is text and the separator index is 2. For example, text
    // with index 2 shows it, while Excel hides it whatever the separator index is.
    m_symbolLineEdit->setHidden(m_symbolComboBox->isHidden()
                                || m_symbolComboBox->currentIndex() != userDefinedSeparator);
    updateConfirmEnabled();
}

// An empty user-defined separator would split a text file between every
// character: Confirm waits for one, and the last separator stays in force.
void DataBaseManagement::updateConfirmEnabled()
{
    const bool waitingForSeparator = !m_symbolLineEdit->isHidden() && m_symbolLineEdit->text().isEmpty();
    m_sureToolBtn->setEnabled(!waitingForSeparator);
}

void DataBaseManagement::on_symbolComboBox_currentIndexChanged(int index)
{
    // Choosing User Defined while the edit is empty keeps the previous separator. So after Tab,
    // the tab stays in force until a character is typed.
    if (index == 0)
        m_separator = QStringLiteral(",");
    else if (index == 1)
        m_separator = QStringLiteral("\t");
    else if (index == userDefinedSeparator && !m_symbolLineEdit->text().isEmpty())
        m_separator = m_symbolLineEdit->text();
    updateSeparatorField();
}

void DataBaseManagement::on_symbolLineEdit_textChanged(const QString &text)
{
    if (!text.isEmpty())
        m_separator = text;
    updateConfirmEnabled();
}

// ---- Files -----------------------------------------------------------------

void DataBaseManagement::on_chooseFileToolButton_clicked()
{
    // The text kind opens the file chooser here; for Excel, choosing is left to receivers of
    // dataBaseChooseFileSignal.
    if (m_styleCombox->currentIndex() == 1)
        chooseDatabaseFile();
    else
        emit dataBaseChooseFileSignal();
}

void DataBaseManagement::chooseDatabaseFile()
{
    QString filter;
    // The filter follows m_kindPosition; for any other value it stays empty.
    if (m_kindPosition == 0)
        filter = tr("Excel file(*.xlsx *.xls)");
    else if (m_kindPosition == 1)
        filter = tr("Text file(*.txt *.csv)");
    // The default chooser returns an empty path when cancelled, and loadDatabase ignores an empty
    // path.
    const QString path = fileChooser()(tr("Open Database"), dialogStartPath(IOManager::instance()->databaseFilePath()), filter);
    loadDatabase(path);
    // Re-enabled even when nothing was chosen, which lifts the lock that a cloud file sets.
    m_styleCombox->setEnabled(true);
}

void DataBaseManagement::loadDownloadedDatabase(const QString &path)
{
    loadDatabase(path);
    m_styleCombox->setCurrentIndex(0);
    // A downloaded file is shown as Excel, and its kind cannot be changed.
    m_styleCombox->setEnabled(false);
}

void DataBaseManagement::loadDatabase(const QString &path)
{
    if (path.isEmpty())
        return;
    // A new file is read at its first sheet, and that is the sheet Confirm hands on.
    const int previousSheet = m_sheetPosition;
    m_sheetPosition = 0;
    // Without a registry to answer, nothing was read.
    const int result = receivers(SIGNAL(loadTempDbFileSignal(QString, QString, int, int, QString, int))) > 0
                           ? emit loadTempDbFileSignal(m_dataSourceId, path, 0, firstLineValue(), m_separator,
                                                       formatValue())
                           : -1;
    if (result != 0) {
        // The previous sheet comes back so that m_sheetPosition still matches the last preview
        // that loaded.
        m_sheetPosition = previousSheet;
        showLoadFailure(path);
        return;
    }
    // The cut state comes from the temporary read that was just made.
    showCut(DatabaseManager::instance()->isTempCutAtLimit(m_dataSourceId));
    // Marks the preview as unconfirmed, so Confirm hands it on and Cancel deletes it.
    m_isTmpDb = true;
    setPathLabel(path);
    // Stores the file's folder as the next start folder for the chooser.
    IOManager::instance()->writeDatabaseFilePath(dirOfPath(path));
}

void DataBaseManagement::showLoadFailure(const QString &path)
{
    const QString name = fileNameOfPath(path);
    const QString reason = DatabaseManager::instance()->tempError(m_dataSourceId);
    // Without a reason from the registry, only the file name is shown.
    MessageWidget::instance()->showMessage(reason.isEmpty()
                                               ? tr("Failed to load database %1.").arg(name)
                                               : tr("Failed to load database %1: %2.").arg(name, reason),
                                           errorMessageKind);
}

void DataBaseManagement::showCut(bool cut)
{
    m_cutLabel->setVisible(cut);
}

bool DataBaseManagement::isCloudDownload(const QString &path) const
{
    if (path.isEmpty())
        return false;
    // A path counts as a cloud download only when NetworkServer knows both an id and a name for
    // it.
    const DownLoadFileInfo info = NetworkServer::getInstance()->getDownloadFileInfo(path);
    return !info.id.isEmpty() && !info.name.isEmpty();
}

void DataBaseManagement::setPathLabel(const QString &path)
{
    QString display;
    if (isCloudDownload(path)) {
        const DownLoadFileInfo info = NetworkServer::getInstance()->getDownloadFileInfo(path);
        // Shows the download's own name, for example name report and extension xlsx give
        // report.xlsx, instead of the local file name.
        display = info.name + QLatin1Char('.') + info.extension;
    } else {
        display = fileNameOfPath(path);
    }
    m_pathLabel->setText(display);
    const bool shown = !display.isEmpty();
    // The property is set only when the display is non-empty, so an empty path leaves the old
    // value; on_delDataToolButton_clicked resets it explicitly.
    if (shown)
        m_pathLabel->setProperty("filename", path);
    m_delDataToolButton->setEnabled(shown);
    m_searchFile->setEnabled(shown);
}

void DataBaseManagement::on_delDataToolButton_clicked()
{
    clearTableViewData();
    showCut(false);
    m_tableView->reset();
    // Only the text is cleared here. The property is still read by shownFile below, so the delete
    // signal names the file being removed.
    m_pathLabel->clear();
    if (m_isTmpDb)
        emit onDelDataClickedSignal(m_dataSourceId, shownFile(), true);
    m_pathLabel->setProperty("filename", QString());
    setPathLabel(QString());
    m_isTmpDb = true;
    m_styleCombox->setEnabled(true);
}

void DataBaseManagement::on_searchFile_clicked()
{
    const QString path = shownFile();
    // A refused path is logged and nothing is opened.
    if (!isOpenableDataFile(path)) {
        LOG_ERROR("Refused to open a file that is not a data file. %s", path.toUtf8().constData());
        return;
    }
    // A failed open is only traced.
    if (!fileOpener()(QUrl::fromLocalFile(path)))
        LOG_TRACE("Failed to open file. %s", path.toUtf8().constData());
}

// ---- Preview ---------------------------------------------------------------

void DataBaseManagement::connectSheetBox()
{
    // Connecting only when no connection is held keeps the slot from being bound twice, which
    // would send two loads per sheet change.
    if (!m_sheetConnection)
        m_sheetConnection = connect(m_tabHeaderCombox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                                    &DataBaseManagement::onTabHeaderComboxCurrentIndexChanged);
}

void DataBaseManagement::disconnectSheetBox()
{
    disconnect(m_sheetConnection);
    // Clearing the handle lets connectSheetBox connect again.
    m_sheetConnection = {};
}

void DataBaseManagement::addTempDbDataSlot(const QMap<QString, QStringList> &mapColumnData,
                                           const QStringList &firstRowList, const QStringList &sheetList)
{
    // Disconnected during the refill because clear() moves the index to -1, addItems moves it to 0
    // and setCurrentIndex to m_sheetPosition, and none of these should start a new load.
    disconnectSheetBox();
    m_tableView->reset();
    m_tabHeaderCombox->clear();
    m_tabHeaderCombox->addItems(sheetList);
    clearTableViewData();
    addTableViewData(mapColumnData, firstRowList);
    // With an empty sheet list the box stays at -1.
    if (!sheetList.isEmpty())
        m_tabHeaderCombox->setCurrentIndex(m_sheetPosition);
    connectSheetBox();
}

QStringList DataBaseManagement::displayFieldNames(const QStringList &names) const
{
    QStringList shown;
    // name is a copy, so the caller's list is untouched. For example, "$$Field$$3" becomes
    // "Field3".
    for (QString name : names)
        shown.append(name.replace(QLatin1String(generatedFieldName), tr("Field")));
    return shown;
}

void DataBaseManagement::addTableViewData(const QMap<QString, QStringList> &mapColumnData,
                                          const QStringList &fieldNameList)
{
    clearTableViewData();
    // With no column data the header still gets one column per field name, and there are zero
    // rows.
    const int columns = mapColumnData.isEmpty() ? fieldNameList.size() : mapColumnData.size();
    // The row count comes from the first column in key order, capped at previewRowLimit. For
    // example, 120 values give 50 rows.
    const int rows = mapColumnData.isEmpty() ? 0 : qMin(mapColumnData.first().size(), previewRowLimit);
    // The model is parented to the table view, and clearTableViewData deletes it.
    auto *model = new QStandardItemModel(rows, columns, m_tableView);
    m_tableView->setModel(model);
    model->setHorizontalHeaderLabels(displayFieldNames(fieldNameList));
    for (auto column = mapColumnData.cbegin(); column != mapColumnData.cend(); ++column) {
        // Keys are 1-based column numbers in text, so key "1" fills column 0. A key that is not a
        // number gives 0 and then -1, and is skipped, as is any key past the column count.
        const int index = column.key().toInt() - 1;
        if (index < 0 || index >= columns)
            continue;
        const QStringList &values = column.value();
        const int count = qMin(int(values.size()), rows);
        for (int row = 0; row < count; ++row)
            model->setItem(row, index, new QStandardItem(values.at(row)));
    }
}

void DataBaseManagement::clearTableViewData()
{
    QAbstractItemModel *model = m_tableView->model();
    if (!model)
        return;
    for (int column = model->columnCount() - 1; column >= 0; --column)
        model->removeColumn(column);
    // The view is detached before the delete, so it never holds a deleted model.
    m_tableView->setModel(nullptr);
    delete model;
}

void DataBaseManagement::updateTableViewField(bool useFirstLine, const QStringList &firstLineData,
                                              const QStringList &fieldNameList)
{
    auto *model = qobject_cast<QStandardItemModel *>(m_tableView->model());
    if (!model)
        return;
    // Grows the model so that every field name gets a header.
    if (model->columnCount() < fieldNameList.size())
        model->setColumnCount(fieldNameList.size());
    model->setHorizontalHeaderLabels(displayFieldNames(fieldNameList));
    // When the first line becomes field names, its row leaves the preview. Otherwise it is put
    // back as row 0 from firstLineData, cut to the column count.
    if (useFirstLine) {
        model->removeRow(0);
        return;
    }
    model->insertRow(0);
    for (int column = 0; column < firstLineData.size() && column < model->columnCount(); ++column)
        model->setItem(0, column, new QStandardItem(firstLineData.at(column)));
}

void DataBaseManagement::addTabHeaderCombox(const QStringList &list)
{
    // Connected before the refill, so these calls do reach the sheet handler: -1 is ignored, and 0
    // loads sheet 0 only when m_sheetPosition is not already 0.
    connectSheetBox();
    m_tabHeaderCombox->clear();
    m_tabHeaderCombox->addItems(list);
}

void DataBaseManagement::onTabHeaderComboxCurrentIndexChanged(int index)
{
    // The -1 from a clear and a reselection of the current sheet are both ignored, so only a real
    // change reloads.
    if (index == m_sheetPosition || index < 0)
        return;
    m_sheetPosition = index;
    emit loadTempDbFileSignal(m_dataSourceId, shownFile(), index, firstLineValue(), m_separator,
                              formatValue());
    showCut(DatabaseManager::instance()->isTempCutAtLimit(m_dataSourceId));
    m_isTmpDb = true;
}

void DataBaseManagement::on_fieldFormatComboBox_currentIndexChanged(int index)
{
    // With no file shown there is nothing to reload; -1 from a clear is ignored.
    if (shownFile().isEmpty() || index < 0)
        return;
    emit loadTempDbFileSignal(m_dataSourceId, shownFile(), m_sheetPosition, firstLineValue(), m_separator, index);
    m_isTmpDb = true;
}

void DataBaseManagement::on_firstFieldCheckBox_clicked(bool)
{
    // A temporary preview only gets the new setting, with confirmed set to false. Otherwise the
    // confirmed source changes at once, with confirmed set to true, and Cancel restores it from
    // m_storedFirstRow.
    if (m_isTmpDb)
        emit onFirstLineState(m_dataSourceId, shownFile(), firstLineValue(), false);
    else
        emit onFirstLineState(m_dataSourceId, m_confirmedPath, firstLineValue(), true);
}

// ---- Confirm and Cancel ----------------------------------------------------

void DataBaseManagement::on_sureToolBtn_clicked()
{
    // Without a temporary preview nothing has changed since opening, so Confirm only closes.
    if (m_isTmpDb) {
        const QString shown = shownFile();
        // An emptied preview over a confirmed source means Delete Data was used. The confirmed
        // file is deleted with isTmpDb set to false before the empty path becomes the confirmed
        // one.
        if (shown.isEmpty() && !m_confirmedPath.isEmpty())
            emit onDelDataClickedSignal(m_dataSourceId, m_confirmedPath, false);
        m_confirmedPath = shown;
        // The first-line setting is confirmed before the sure signal hands on sheet, separator and
        // format.
        emit onFirstLineState(m_dataSourceId, m_confirmedPath, firstLineValue(), true);
        emit onSureToolBtnClickedSignal(m_dataSourceId, m_confirmedPath, m_sheetPosition, firstLineValue(),
                                        m_separator, formatValue());
    }
    close();
}

void DataBaseManagement::on_cancleToolBtn_clicked()
{
    const QString shown = shownFile();
    // Only a temporary file that differs from the confirmed one is deleted, so cancelling after
    // reloading the confirmed file keeps it.
    if (!shown.isEmpty() && shown != m_confirmedPath && m_isTmpDb)
        emit onDelDataClickedSignal(m_dataSourceId, shown, true);
    // Undoes a first-line change that on_firstFieldCheckBox_clicked applied directly to the
    // confirmed source.
    if (m_firstFieldCheckBox->isChecked() != m_storedFirstRow && !m_confirmedPath.isEmpty())
        emit onFirstLineState(m_dataSourceId, m_confirmedPath, m_storedFirstRow ? 1 : 0, true);
    // Reset so that the dialog starts unconfirmed-free next time unless setTmpDb says otherwise.
    m_isTmpDb = false;
    emit onCancleToolBtnClickedSignal();
    close();
}

void DataBaseManagement::onClose()
{
    // Closing from the title bar behaves exactly like Cancel.
    on_cancleToolBtn_clicked();
}
