/*
 * Builds a dialog of four labelled drop-down lists from the Rows table, receives the caller's
 * current settings through the setters, and on Confirm reports the chosen values. retranslateUi
 * translates each row's caption and refills its list, so changeEvent saves and restores the
 * selections around that call. The language list works in list entries while the settings use
 * language codes, and languageEntry and languageCode convert between them through LanguageCodes.
 * The dialog deletes itself when closed.
 */
#include "OptionsDialog.h"

#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "IUserOptionService.h"
#include "TitleWidget.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One grid row: the object names for its label and list, its caption, and its two list entries,
// all kept as untranslated source text.
struct RowSpec
{
    const char *labelName;
    const char *listName;
    const char *caption;
    const char *entries[2];
};

// The order must follow the Row enum, because setupUi and retranslateUi index this table by row
// and the setters index m_lists by the same values. QT_TRANSLATE_NOOP only marks the strings for
// extraction under the "OptionsDialog" context; they are translated when retranslateUi passes them
// to tr.
const RowSpec Rows[] = {
    {"label",
     "LanguageComboBox",
     QT_TRANSLATE_NOOP("OptionsDialog", "Language:"),
     {QT_TRANSLATE_NOOP("OptionsDialog", "简体中文"), QT_TRANSLATE_NOOP("OptionsDialog", "English")}},
    {"label_6",
     "printComBox",
     QT_TRANSLATE_NOOP("OptionsDialog", "Preview page:"),
     {QT_TRANSLATE_NOOP("OptionsDialog", "Print close"),
      QT_TRANSLATE_NOOP("OptionsDialog", "Print not close")}},
    {"label_7",
     "printQuantityComBox",
     QT_TRANSLATE_NOOP("OptionsDialog", "Print quantity:"),
     {QT_TRANSLATE_NOOP("OptionsDialog", "Not Record"), QT_TRANSLATE_NOOP("OptionsDialog", "Record")}},
    {"label_8",
     "unitComBox",
     QT_TRANSLATE_NOOP("OptionsDialog", "Unit of Measurement:"),
     {QT_TRANSLATE_NOOP("OptionsDialog", "Metric (mm)"),
      QT_TRANSLATE_NOOP("OptionsDialog", "Imperial (in)")}},
};

// Language code -> list entry; code 3 has none.
const int LanguageCodes[] = {0, 1, 2, 4, 5, 6, 7};
const int LanguageCodeCount = int(sizeof(LanguageCodes) / sizeof(LanguageCodes[0]));

} // namespace

OptionsDialog::OptionsDialog(QWidget *parent) : ShadowDialog(parent)
{
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // With WA_DeleteOnClose, each close() below deletes the dialog, so callers must not use its
    // pointer after it closes.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *title = findChild<TitleWidget *>(QStringLiteral("titleWidget"));
    title->setTitleText(tr("Option"));
    connectTitleBar(title);

    // Each list gets its own QListView parented to that list, so the popup view is destroyed with
    // the list.
    for (QComboBox *list : m_lists)
        list->setView(new QListView(list));
}

void OptionsDialog::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OptionsDialog"));
    resize(555, 359);

    Frame frame = buildFrame(QStringLiteral("verticalLayout"), QStringLiteral("verticalLayout_2"));

    auto *content = new QWidget(frame.backGroundWidget);
    content->setObjectName(QStringLiteral("contentWidget"));
    frame.backgroundLayout->addWidget(content);

    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    contentLayout->setSpacing(4);
    contentLayout->setContentsMargins(10, 32, 24, 24);

    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(0, 4, 0, grid->contentsMargins().bottom());
    // One row per Rows entry, with the caption label in column 0 and the drop-down list in column
    // 1.
    for (int row = 0; row < RowCount; ++row) {
        m_labels[row] = new QLabel(content);
        m_labels[row]->setObjectName(QLatin1String(Rows[row].labelName));
        m_labels[row]->setMinimumSize(70, 20);
        m_labels[row]->setMaximumWidth(160);
        m_labels[row]->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        grid->addWidget(m_labels[row], row, 0);

        m_lists[row] = new QComboBox(content);
        m_lists[row]->setObjectName(QLatin1String(Rows[row].listName));
        m_lists[row]->setMinimumSize(140, 40);
        grid->addWidget(m_lists[row], row, 1);
    }
    contentLayout->addLayout(grid);

    auto *saveWidget = new QWidget(content);
    saveWidget->setObjectName(QStringLiteral("saveWidget"));
    contentLayout->addWidget(saveWidget);
    auto *buttonRow = new QHBoxLayout(saveWidget);
    buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    buttonRow->setSpacing(16);
    buttonRow->setContentsMargins(buttonRow->contentsMargins().left(), 24, 24, 0);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_saveButton = new QPushButton(saveWidget);
    m_saveButton->setObjectName(QStringLiteral("saveBtn"));
    m_cancelButton = new QPushButton(saveWidget);
    m_cancelButton->setObjectName(QStringLiteral("cancelBtn"));
    for (QPushButton *button : {m_saveButton, m_cancelButton}) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setMinimumSize(88, 36);
        buttonRow->addWidget(button);
    }

    retranslateUi();
    // This must run after the buttons exist: it connects on_saveBtn_clicked and
    // on_cancelBtn_clicked to the buttons named "saveBtn" and "cancelBtn".
    QMetaObject::connectSlotsByName(this);
}

void OptionsDialog::retranslateUi()
{
    setWindowTitle(tr("Dialog"));
    for (int row = 0; row < RowCount; ++row) {
        m_labels[row]->setText(tr(Rows[row].caption));
        // clear() drops the current selection, so after refilling, each list shows its first
        // entry.
        m_lists[row]->clear();
        for (const char *entry : Rows[row].entries)
            m_lists[row]->addItem(tr(entry));
    }
    m_saveButton->setText(tr("Confirm"));
    m_cancelButton->setText(tr("Cancel"));
}

// Refilling the lists would put each back on its first entry: what the user
// has chosen so far stays chosen.
void OptionsDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        int chosen[RowCount];
        for (int row = 0; row < RowCount; ++row)
            chosen[row] = m_lists[row]->currentIndex();
        retranslateUi();
        for (int row = 0; row < RowCount; ++row)
            m_lists[row]->setCurrentIndex(chosen[row]);
        // The title text is set in the constructor rather than in retranslateUi, so it is set
        // again here.
        findChild<TitleWidget *>(QStringLiteral("titleWidget"))->setTitleText(tr("Option"));
    }
    ShadowDialog::changeEvent(event);
}

// A linear search for the code; an unknown code gives entry 0. For example, code 4 gives entry 3,
// and code 3, which has no entry, gives 0.
int OptionsDialog::languageEntry(int code)
{
    for (int entry = 0; entry < LanguageCodeCount; ++entry) {
        if (LanguageCodes[entry] == code)
            return entry;
    }
    return 0;
}

int OptionsDialog::languageCode(int entry)
{
    // Out-of-range entries, including the -1 of an empty list, give code 0; entry 3 gives code 4.
    return entry >= 0 && entry < LanguageCodeCount ? LanguageCodes[entry] : 0;
}

void OptionsDialog::setLanguage(int code)
{
    m_language = languageEntry(code);
    m_lists[LanguageRow]->setCurrentIndex(m_language);
}

void OptionsDialog::setPrintOperate(int index)
{
    // Each setter both selects the entry and records the value, so Confirm can tell whether
    // anything changed.
    m_lists[PrintRow]->setCurrentIndex(index);
    m_printOperate = index;
}

void OptionsDialog::setPrintNumRecord(int index)
{
    m_lists[QuantityRow]->setCurrentIndex(index);
    m_printNumRecord = index;
}

void OptionsDialog::setUnitMeasurement(int index)
{
    m_lists[UnitRow]->setCurrentIndex(index);
    m_unitMeasurement = index;
}

void OptionsDialog::on_saveBtn_clicked()
{
    const int language = languageCode(m_lists[LanguageRow]->currentIndex());
    const int printOperate = m_lists[PrintRow]->currentIndex();
    const int printNumRecord = m_lists[QuantityRow]->currentIndex();
    const int unit = m_lists[UnitRow]->currentIndex();
    // When all four values match what the setters recorded, the dialog closes without emitting and
    // without calling the user option service.
    if (language == m_language && printOperate == m_printOperate && printNumRecord == m_printNumRecord &&
        unit == m_unitMeasurement) {
        close();
        return;
    }

    // The language goes out as a code from languageCode; the other three go out as list entries.
    QMap<QString, int> options;
    options.insert(QStringLiteral("language"), language);
    options.insert(QStringLiteral("printoperate"), printOperate);
    options.insert(QStringLiteral("printnumrecord"), printNumRecord);
    options.insert(QStringLiteral("unitmeasurement"), unit);
    emit onSaveBtnSignal(options);

    retranslateUi();

    if (language != m_language) {
        // The service is looked up by name; if there is no context or no service, the new language
        // is still emitted but not passed on.
        if (IApplicationContext *context = AppContextLoader::instance()->context()) {
            auto *userOptions =
                static_cast<IUserOptionService *>(context->QueryService("getUserOptionServiceInterface"));
            if (userOptions)
                userOptions->setLanguage(language);
        }
    }
    close();
}

void OptionsDialog::on_cancelBtn_clicked()
{
    // Cancel discards every choice and emits nothing.
    close();
}
