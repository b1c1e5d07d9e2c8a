/*
 * Turns ISO 8601 date and time text into a workbook serial number. The small readers below each
 * move a shared position `at` through the trimmed text and return false when the text does not
 * fit, and the caller then gives up. IsoDateSerial chains them and accepts only when the position
 * reaches the text's end. The date is counted as civil days since 1970-01-01 and shifted by the
 * chosen system's epoch, and the time is added as a fraction of a day.
 */
#include "platform/files/ExcelDates.h"

namespace vq::excel {

namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long CivilDays(int year, int month, int day)
{
    // Counting years from March puts the leap day last. Tracing 1970-01-01: y = 1969, era 4, yoe
    // 369, doy 306, doe 135080, and 4 × 146097 + 135080 − 719468 = 0.
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400; // years from 1 on: never negative
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long long>(era) * 146097 + doe - 719468;
}

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `count` digits at `at` into `value`.
bool IsoDigits(QStringView text, qsizetype& at, int count, int& value)
{
    value = 0;
    for (int i = 0; i < count; ++i, ++at) {
        if (at >= text.size() || text[at] < QLatin1Char('0') || text[at] > QLatin1Char('9'))
            return false;
        value = value * 10 + (text[at].unicode() - '0');
    }
    return true;
}

bool IsoChar(QStringView text, qsizetype& at, char c)
{
    if (at >= text.size() || text[at] != QLatin1Char(c))
        return false;
    ++at;
    return true;
}

// "hh:mm", "hh:mm:ss" or "hh:mm:ss.fff" at `at`, as the fraction of a day.
bool IsoTime(QStringView text, qsizetype& at, double& fraction)
{
    int hour = 0, minute = 0, second = 0;
    if (!IsoDigits(text, at, 2, hour) || !IsoChar(text, at, ':') || !IsoDigits(text, at, 2, minute))
        return false;
    double part = 0;
    if (IsoChar(text, at, ':')) {
        if (!IsoDigits(text, at, 2, second))
            return false;
        // Any number of fraction digits is taken, each worth a tenth of the one before, so ".25"
        // adds 0.2 + 0.05; a separator with no digits after it fails.
        if (IsoChar(text, at, '.') || IsoChar(text, at, ',')) {
            double scale = 0.1;
            const qsizetype from = at;
            for (; at < text.size() && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'); ++at) {
                part += scale * (text[at].unicode() - '0');
                scale /= 10;
            }
            if (at == from)
                return false;
        }
    }
    // 24:00:00 is the end of the day; no other time reaches it.
    if (minute > 59 || second > 59 || hour > 24 || (hour == 24 && (minute > 0 || second > 0 || part > 0)))
        return false;
    // "08:30" gives 30600 / 86400 ≈ 0.354, and "24:00" gives exactly 1.
    fraction = ((hour * 60.0 + minute) * 60.0 + second + part) / 86400.0;
    return true;
}

// "Z", "+hh:mm", "-hhmm" or "+hh" at `at`, passed over.
bool IsoZone(QStringView text, qsizetype& at)
{
    if (IsoChar(text, at, 'Z'))
        return true;
    if (!IsoChar(text, at, '+') && !IsoChar(text, at, '-'))
        return false;
    int hour = 0, minute = 0;
    if (!IsoDigits(text, at, 2, hour))
        return false;
    // The colon is optional and minutes are read only if text remains, so "+01" and "+0100" both
    // pass; the offset is checked but never applied to the serial.
    IsoChar(text, at, ':');
    if (at < text.size() && !IsoDigits(text, at, 2, minute))
        return false;
    return hour <= 23 && minute <= 59;
}

} // namespace

bool IsoDateSerial(QStringView text, bool date1904, double& serial)
{
    text = text.trimmed();
    qsizetype at = 0;
    double days = 0;
    double fraction = 0;
    // A date is recognised by a hyphen at index 4 in at least ten characters; any other text must
    // be a bare time.
    const bool hasDate = text.size() >= 10 && text[4] == QLatin1Char('-');
    if (hasDate) {
        int year = 0, month = 0, day = 0;
        if (!IsoDigits(text, at, 4, year) || !IsoChar(text, at, '-') || !IsoDigits(text, at, 2, month)
            || !IsoChar(text, at, '-') || !IsoDigits(text, at, 2, day))
            return false;
        // Four digits bound the year at 9999, and the day is checked against its month, so
        // 2023-02-29 fails.
        if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
            return false;
        const long long civil = CivilDays(year, month, day);
        // In the 1900 system 1900-02-28 counts from 1899-12-31 to day 59, while 1900-03-01 counts
        // from 1899-12-30 to day 61, leaving day 60 unused; in the 1904 system 1904-01-01 is 0.
        if (date1904)
            days = double(civil - CivilDays(1904, 1, 1));
        else if (civil >= CivilDays(1900, 3, 1))
            days = double(civil - CivilDays(1899, 12, 30));
        else
            days = double(civil - CivilDays(1899, 12, 31));
        if (at < text.size() && (text[at] == QLatin1Char('T') || text[at] == QLatin1Char(' '))) {
            ++at;
            if (!IsoTime(text, at, fraction))
                return false;
        }
    } else if (!IsoTime(text, at, fraction)) {
        return false;
    }
    if (at < text.size() && !IsoZone(text, at))
        return false;
    if (at != text.size())
        return false;
    // Before the system's first day a date counts back from it, and its
    // time of day forward.
    serial = days + fraction;
    return true;
}

} // namespace vq::excel
