#pragma once
// Dates and times as a workbook counts them: serial numbers, days since the
// start of the workbook's date system, the time of day as the fraction of a
// day. Workbooks in the 1900 system count 1900-01-01 as day 1 and keep the
// day 1900-02-29 that never was (day 60), so that from 1900-03-01 on a date
// is its days since 1899-12-30; workbooks in the 1904 system count from
// 1904-01-01 as day 0.
#include <QStringView>

namespace vq::excel {

// The serial number of an ISO 8601 date, date and time, or time of day
// ("2024-03-15", "2024-03-15T08:30:00.5", "08:30"), taken as written: a
// zone ("Z", "+01:00") is passed over. False for any other text, an hour,
// minute or day that does not exist, and a year outside 1 to 9999.
bool IsoDateSerial(QStringView text, bool date1904, double& serial);

} // namespace vq::excel
