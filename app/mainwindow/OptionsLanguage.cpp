/*
 * Serves MainWidget, which is also its parent. openOptions shows a self-deleting dialog filled
 * from the stored options, and the dialog's save reaches the window's optionDialogSaveSlot.
 * saveOptions writes four edited values back and keeps the rest of the record. It then switches
 * OptionManager's language, refreshes the foot bar and emits the old and new records. The
 * remaining methods react to a change of language or a custom value, build a quick label from a
 * map and prompt for a restart.
 */
#include "OptionsLanguage.h"

#include "GraphicsScene.h"
#include "IOManager.h"
#include "ImageEmbedStruct.h"
#include "ItemManager.h"
#include "Log.h"
#include "MainWidget.h"
#include "MainWindowSupport.h"
#include "OptionManager.h"
#include "OptionsDialog.h"
#include "PrinterManager.h"
#include "UnitConversion.h"
#include "WndManager.h"

#include <QCoreApplication>
#include <QtMath>

using namespace mainwindow;

OptionsLanguage::OptionsLanguage(MainWidget *window) : QObject(window), m_window(window) {}

void OptionsLanguage::openOptions()
{
    const OptionConfig options = IOManager::instance()->readOptionConfig();
    auto *dialog = new OptionsDialog(m_window);
    // No pointer to the dialog is kept; the dialog frees itself when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setLanguage(options.language);
    dialog->setPrintOperate(options.printoperate);
    dialog->setPrintNumRecord(options.printnumrecord);
    dialog->setUnitMeasurement(options.unitMeasurement);
    connect(dialog, &OptionsDialog::onSaveBtnSignal, m_window, &MainWidget::optionDialogSaveSlot);
    WndManager::centerOnScreen(dialog);
    dialog->setModal(true);
    // open returns at once, so the result arrives only through onSaveBtnSignal.
    dialog->open();
}

void OptionsLanguage::saveOptions(QMap<QString, int> values)
{
    IOManager *io = IOManager::instance();
    const OptionConfig old = io->readOptionConfig();
    OptionConfig options = old;
    // A missing key yields 0 from QMap::value.
    options.language = values.value(QStringLiteral("language"));
    options.printoperate = values.value(QStringLiteral("printoperate"));
    options.printnumrecord = values.value(QStringLiteral("printnumrecord"));
    options.unitMeasurement = values.value(QStringLiteral("unitmeasurement"));
    // savepath and printtablechecked are written back unchanged from the record that was read.
    io->writeOptionConfig(options.language, options.savepath, options.printoperate, options.printnumrecord,
                          options.printtablechecked, options.unitMeasurement);
    OptionManager::instance()->setLanguage(options.language);
    m_window->refreshFootBar();
    // Both records are sent so that listeners can compare the old values with the new ones.
    emit m_window->optionChangeSignal(old, options);
}

void OptionsLanguage::languageChanged()
{
    // The foot bar retranslates to its empty texts; the tab's come back
    // once every widget has had its language change.
    QMetaObject::invokeMethod(m_window, &MainWidget::refreshFootBar, Qt::QueuedConnection);
    ItemManager::getInstance()->retranslate();
    GraphicsScene *scene = GraphicsScene::currentScene();
    // The property panel is rebuilt only when there is a selection, so its texts pick up the new
    // language.
    if (scene && !scene->selectedItems().isEmpty())
        ItemManager::getInstance()->showItemsProperty(scene->selectedItems());
}

void OptionsLanguage::customValueChanged(const char *key, const QVariant &value)
{
    // Only the "browserfile" key with an ImageEmbedStruct value is handled. The window opens local
    // file kind 3 only when image equals a non-empty imageUrl.
    if (qstrcmp(key, "browserfile") != 0 || !value.canConvert<ImageEmbedStruct>())
        return;
    const auto record = value.value<ImageEmbedStruct>();
    if (!record.imageUrl.isEmpty() && record.image == record.imageUrl)
        m_window->openLocalFileSlot(3);
}

void OptionsLanguage::quicklyNewLabel(const QVariant &data)
{
    const QVariantMap map = data.toMap();
    if (map.isEmpty()) {
        LOG_ERROR("Null data.");
        return;
    }
    bool wideOk = false;
    bool highOk = false;
    const double width = map.value(QStringLiteral("width")).toDouble(&wideOk);
    const double height = map.value(QStringLiteral("height")).toDouble(&highOk);
    // A size that is not a positive number makes no label.
    if (!wideOk || !highOk || !(width > 0) || !(height > 0) || !qIsFinite(width) || !qIsFinite(height)) {
        LOG_ERROR("no label of size %s x %s", qUtf8Printable(map.value(QStringLiteral("width")).toString()),
                  qUtf8Printable(map.value(QStringLiteral("height")).toString()));
        return;
    }
    PaperProperty paper;
    // The conversion truncates: 50.7 becomes 50, and 0.9 becomes 0, which the next check rejects.
    paper.w = static_cast<int>(width);
    paper.h = static_cast<int>(height);
    if (paper.w <= 0 || paper.h <= 0) {
        LOG_ERROR("no label below a millimetre: %f x %f", width, height);
        return;
    }
    // A missing column value reads as 0. Only more than one column turns on the multi-column
    // setting with a spacing of 2.0.
    paper.colcount = map.value(QStringLiteral("column")).toInt();
    if (paper.colcount > 1) {
        paper.moreselect = true;
        paper.colspacing = 2.0;
    }
    paper.shapeindex = 0;
    paper.horoffset = 0;
    paper.veroffset = 0;
    paper.version = QStringLiteral("3.2.5");
    paper.dpi = UnitConversion::getSystemDpi();
    paper.fontdpi = UnitConversion::getSystemDpi();
    paper.databasefile.clear();
    paper.printerdpi = PrinterManager::getInstance()->getCurrentPrinterDpi();
    m_window->newLabelToolButtonClickedSlot(paper);
    m_window->setActionStateChanged({{4, true}});
}

int OptionsLanguage::promptRestart()
{
    // Returns the message box's answer for kind 2.
    return showMessage(QCoreApplication::translate("MainWidget", "Restart the software to take effect!"), 2);
}
