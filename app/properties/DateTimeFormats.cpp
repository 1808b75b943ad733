/*
 * Provides four fixed label lists, and each call rebuilds them from UTF-8 literals. Stored
 * segments hold positions in these lists, so each position means one format. The two generations
 * share many entries at different positions: the yyyy-MM-dd entry is index 3 of the current date
 * list and index 6 of the old one. The same holds for time: index 2 is mm:ss in the current list
 * and hh:mm in the old one. The date lists hold 30 entries each and the time lists 24 each. Each
 * generation has entries the other lacks; for example, only the old time list ends with the h/m
 * entry with the morning/afternoon marker.
 */
#include "DateTimeFormats.h"

namespace DateTimeFormats {
namespace {

// Converts each literal as UTF-8 so that the non-ASCII annotations come through intact.
QStringList listOf(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

} // namespace

QStringList currentDateFormats()
{
    return listOf(
        {"yyyy年MM月dd日(数字)", "yyyy年MM月(数字)",     "MM月dd日(数字)",       "yyyy-MM-dd(年-月-日)",
         "yyyy-MM(年-月)",       "MM-dd(月-日)",         "yyyy/MM/dd(年-月-日)", "yyyy/MM(年-月)",
         "MM/dd(月-日)",         "yyyyMMdd(年-月-日)",   "yyMMdd(年-月-日)",     "dd(日期)",
         "MMddyyyy(月-日-年)",   "MM/dd/yyyy(月-日-年)", "MM-dd-yyyy(月-日-年)", "MM.dd.yyyy(月-日-年)",
         "MMddyy(月-日-年)",     "MM/dd/yy(月-日-年)",   "MM-dd-yy(月-日-年)",   "MM.dd.yy(月-日-年)",
         "ddMMyyyy(日-月-年)",   "dd/MM/yyyy(日-月-年)", "dd-MM-yyyy(日-月-年)", "dd.MM.yyyy(日-月-年)",
         "ddMMyy(日-月-年)",     "dd/MM/yy(日-月-年)",   "dd-MM-yy(日-月-年)",   "dd.MM.yy(日-月-年)",
         "yyyy年MM月dd日(汉字)", "yyyy年MM月(汉字)"});
}

QStringList oldDateFormats()
{
    return listOf({"yyyy年MM月dd日(数字)", "yyyy年MM月(数字)",     "yyyy年MM月dd日(汉字)",
                   "yyyy年MM月(汉字)",     "yyyyMMdd(年-月-日)",   "yyyy/MM/dd(年-月-日)",
                   "yyyy-MM-dd(年-月-日)", "yyyy.MM.dd(年-月-日)", "yyMMdd(年-月-日)",
                   "yy/MM/dd(年-月-日)",   "yy-MM-dd(年-月-日)",   "yy.MM.dd(年-月-日)",
                   "MMddyyyy(月-日-年)",   "MM/dd/yyyy(月-日-年)", "MM-dd-yyyy(月-日-年)",
                   "MM.dd.yyyy(月-日-年)", "MMddyy(月-日-年)",     "MM/dd/yy(月-日-年)",
                   "MM-dd-yy(月-日-年)",   "MM.dd.yy(月-日-年)",   "ddMMyyyy(日-月-年)",
                   "dd/MM/yyyy(日-月-年)", "dd-MM-yyyy(日-月-年)", "dd.MM.yyyy(日-月-年)",
                   "ddMMyy(日-月-年)",     "dd/MM/yy(日-月-年)",   "dd-MM-yy(日-月-年)",
                   "dd.MM.yy(日-月-年)",   "dddd(星期)",           "dd(日期)"});
}

QStringList currentTimeFormats()
{
    return listOf({"hh:mm:ss",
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
                   "hh/mm ap(上午,下午)"});
}

QStringList oldTimeFormats()
{
    return listOf({"hh:mm:ss",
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
                   "h/m ap(上午,下午)"});
}

} // namespace DateTimeFormats
