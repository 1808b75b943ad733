#include "ItemManager.h"

#include "CommonHelpers.h"
#include "DateConversion.h"
#include "ItemProWidget.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QMutex>
#include <QMutexLocker>

namespace {

const char *const kDateFormats[] = {
    "yyyy年MM月dd日(数字)", "yyyy年MM月(数字)",     "MM月dd日(数字)",       "yyyy-MM-dd(年-月-日)",
    "yyyy-MM(年-月)",       "MM-dd(月-日)",         "yyyy/MM/dd(年-月-日)", "yyyy/MM(年-月)",
    "MM/dd(月-日)",         "yyyyMMdd(年-月-日)",   "yyMMdd(年-月-日)",     "dd(日期)",
    "MMddyyyy(月-日-年)",   "MM/dd/yyyy(月-日-年)", "MM-dd-yyyy(月-日-年)", "MM.dd.yyyy(月-日-年)",
    "MMddyy(月-日-年)",     "MM/dd/yy(月-日-年)",   "MM-dd-yy(月-日-年)",   "MM.dd.yy(月-日-年)",
    "ddMMyyyy(日-月-年)",   "dd/MM/yyyy(日-月-年)", "dd-MM-yyyy(日-月-年)", "dd.MM.yyyy(日-月-年)",
    "ddMMyy(日-月-年)",     "dd/MM/yy(日-月-年)",   "dd-MM-yy(日-月-年)",   "dd.MM.yy(日-月-年)",
    "yyyy年MM月dd日(汉字)", "yyyy年MM月(汉字)",
};
const char *const kOldDateFormats[] = {
    "yyyy年MM月dd日(数字)", "yyyy年MM月(数字)",     "yyyy年MM月dd日(汉字)",
    "yyyy年MM月(汉字)",     "yyyyMMdd(年-月-日)",   "yyyy/MM/dd(年-月-日)",
    "yyyy-MM-dd(年-月-日)", "yyyy.MM.dd(年-月-日)", "yyMMdd(年-月-日)",
    "yy/MM/dd(年-月-日)",   "yy-MM-dd(年-月-日)",   "yy.MM.dd(年-月-日)",
    "MMddyyyy(月-日-年)",   "MM/dd/yyyy(月-日-年)", "MM-dd-yyyy(月-日-年)",
    "MM.dd.yyyy(月-日-年)", "MMddyy(月-日-年)",     "MM/dd/yy(月-日-年)",
    "MM-dd-yy(月-日-年)",   "MM.dd.yy(月-日-年)",   "ddMMyyyy(日-月-年)",
    "dd/MM/yyyy(日-月-年)", "dd-MM-yyyy(日-月-年)", "dd.MM.yyyy(日-月-年)",
    "ddMMyy(日-月-年)",     "dd/MM/yy(日-月-年)",   "dd-MM-yy(日-月-年)",
    "dd.MM.yy(日-月-年)",   "dddd(星期)",           "dd(日期)",
};
const char *const kTimeFormats[] = {
    "hh:mm:ss",
    "hh:mm",
    "mm:ss",
    "h:m:s",
    "h:m",
    "hh-mm-ss",
    "h-m-s",
    "hh-mm",
    "h-m",
    "hh/mm/ss",
    "h/m/s",
    "hh/mm",
    "h/m",
    "hh:mm:ss ap(上午,下午)",
    "h:m:s ap(上午,下午)",
    "hh:mm ap(上午,下午)",
    "h:m ap(上午,下午)",
    "hh-mm-ss ap(上午,下午)",
    "h-m-s ap(上午,下午)",
    "hh-mm ap(上午,下午)",
    "h-m ap(上午,下午)",
    "hh/mm/ss ap(上午,下午)",
    "h/m/s ap(上午,下午)",
    "hh/mm ap(上午,下午)",
};
const char *const kOldTimeFormats[] = {
    "hh:mm:ss",
    "h:m:s",
    "hh:mm",
    "h:m",
    "hh-mm-ss",
    "h-m-s",
    "hh-mm",
    "h-m",
    "hh/mm/ss",
    "h/m/s",
    "hh/mm",
    "h/m",
    "hh:mm:ss ap(上午,下午)",
    "h:m:s ap(上午,下午)",
    "hh:mm ap(上午,下午)",
    "h:m ap(上午,下午)",
    "hh-mm-ss ap(上午,下午)",
    "h-m-s ap(上午,下午)",
    "hh-mm ap(上午,下午)",
    "h-m ap(上午,下午)",
    "hh/mm/ss ap(上午,下午)",
    "h/m/s ap(上午,下午)",
    "hh/mm ap(上午,下午)",
    "h/m ap(上午,下午)",
};

template <std::size_t N> QStringList formatList(const char *const (&formats)[N])
{
    QStringList list;
    for (const char *format : formats)
        list.append(QString::fromUtf8(format));
    return list;
}

bool usesOldFormats(const QString &version)
{
    return compareVersion(version, QStringLiteral("3.2.1")) < 0;
}

} // namespace

ItemManager *ItemManager::getInstance()
{
    static QMutex mutex;
    static ItemManager *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance)
        instance = new ItemManager;
    return instance;
}

void ItemManager::refreshPanelValue(const QString &key) const
{
    if (m_itemProWidget)
        m_itemProWidget->updatePropertyValue(key, true);
}

QString ItemManager::getFontFamily(int index) const
{
    return QFontDatabase().families().value(index);
}

QStringList ItemManager::getDateFormatList() const
{
    return formatList(kDateFormats);
}

QStringList ItemManager::getTimeFormatList() const
{
    return formatList(kTimeFormats);
}

QString ItemManager::getDateFormat(int index, const QString &version) const
{
    return (usesOldFormats(version) ? formatList(kOldDateFormats) : getDateFormatList()).value(index);
}

QString ItemManager::getTimeFormat(int index, const QString &version) const
{
    return (usesOldFormats(version) ? formatList(kOldTimeFormats) : getTimeFormatList()).value(index);
}

QString ItemManager::getOffsetDate(const QString &format, int years, int months, int days) const
{
    const QDate date = QDate::currentDate().addYears(years).addMonths(months).addDays(days);
    return DateConversion::instance()->dateToString(date, format);
}

QString ItemManager::getOffsetTime(const QString &format, int hours, int minutes, int seconds) const
{
    const QTime time = QTime::currentTime().addSecs((hours * 60 + minutes) * 60 + seconds);
    return DateConversion::instance()->timeToString(time, format);
}
