/*
 * Registers every panel value record as a Qt meta type under its own type name, each with an
 * equals comparator built from its operator==. It also registers comparators for the integer and
 * boolean lists the items carry. registerAll sends every call through std::call_once, so repeated
 * or concurrent callers run registerEvery once, and each caller returns only after that run has
 * finished.
 */
#include "PanelRecords.h"

#include "AlignmentStruct.h"
#include "CheckBoxStruct.h"
#include "ComboBoxStruct.h"
#include "ContentStruct.h"
#include "FontBIUSStruct.h"
#include "ImageEmbedStruct.h"
#include "ImageWidgetStruct.h"
#include "KeyPromptStruct.h"
#include "LineEditStruct.h"
#include "LocationSizeStruct.h"
#include "MirrorBlackStruct.h"
#include "PromptNameStruct.h"
#include "RichTextButtonStruct.h"
#include "RotateCenterStruct.h"
#include "RotateSliderStruct.h"
#include "ShareFieldProperty.h"
#include "SliderStruct.h"
#include "SpinBoxStruct.h"
#include "TextDataStruct.h"
#include "TypeButtonStruct.h"

#include <mutex>

namespace {

// Both steps are needed: qRegisterMetaType ties the name to the type, and registerEqualsComparator
// makes QVariant equality call the record's operator==, which every listed record type must
// therefore define.
template <typename Record> void registerRecord(const char *name)
{
    qRegisterMetaType<Record>(name);
    QMetaType::registerEqualsComparator<Record>();
}

void registerEvery()
{
    registerRecord<AlignmentStruct>("AlignmentStruct");
    registerRecord<CheckBoxStruct>("CheckBoxStruct");
    registerRecord<ComboBoxStruct>("ComboBoxStruct");
    registerRecord<ContentStruct>("ContentStruct");
    registerRecord<FontBIUSStruct>("FontBIUSStruct");
    registerRecord<ImageEmbedStruct>("ImageEmbedStruct");
    registerRecord<ImageWidgetStruct>("ImageWidgetStruct");
    registerRecord<KeyPromptStruct>("KeyPromptStruct");
    registerRecord<LineEditStruct>("LineEditStruct");
    registerRecord<LocationSizeStruct>("LocationSizeStruct");
    registerRecord<MirrorBlackStruct>("MirrorBlackStruct");
    registerRecord<PromptNameStruct>("PromptNameStruct");
    registerRecord<RichTextButtonStruct>("RichTextButtonStruct");
    registerRecord<SliderStruct>("SliderStruct");
    registerRecord<SpinBoxStruct>("SpinBoxStruct");
    registerRecord<TextDataStruct>("TextDataStruct");
    registerRecord<TypeButtonStruct>("TypeButtonStruct");
    registerRecord<RotateCenterStruct>("RotateCenterStruct");
    registerRecord<RotateSliderStruct>("RotateSliderStruct");
    registerRecord<ShareFieldProperty>("ShareFieldProperty");
    // The items' per-segment lists travel in QVariants that the selection and
    // the undo commands compare; Qt would compare their shared pointers.
    QMetaType::registerEqualsComparator<QList<int>>();
    QMetaType::registerEqualsComparator<QList<bool>>();
}

} // namespace

void PanelRecords::registerAll()
{
    static std::once_flag once;
    // Later calls return at once; if registerEvery throws, the flag stays unset and the next call
    // runs it again.
    std::call_once(once, registerEvery);
}
