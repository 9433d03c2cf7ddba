// The connection record: the dictionary a finished dial-up session leaves in
// "dialRecordData.plist", and the rules for reading it back on the records page.
//
// Threads: any thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/plist.h"

namespace connection {

// The keys a session needs before it becomes a record, in column order.
inline constexpr std::array<std::string_view, 6> RecordFileHeaderKeys{
    "connectname", "starttime", "disconnecttime", "connecttime", "receivebyte", "sendbyte"};

// Appends session to records when it holds every header key; false (nothing appended) when a
// key is missing, which is the case for a session whose traffic was never read.
bool appendSessionRecord(platform::PlistValue::Array& records, const platform::PlistValue& session);

// The megabyte text of a byte counter: the counter in single precision times 1/1024, then times
// 1/1024 in double precision, formatted "%0.3f".
std::string megabyteText(double bytes);
// The same for received plus sent, the two kilobyte values added in single precision.
std::string totalMegabyteText(double receivedBytes, double sentBytes);

// "%02d:%02d:%02d" of a duration in whole seconds; hours are not limited to 24.
std::string durationText(std::int64_t seconds);

// "YYYY-MM-DD" (UTC) of a date.
std::string dayText(const platform::PlistDate& date);
// The date at 00:00:00 UTC of the given calendar day; none for an impossible day.
std::optional<platform::PlistDate> dayStart(int year, int month, int day);

// The text of a record's cell in the column with the given key.
std::string recordCellText(const platform::PlistValue& record, std::string_view column);

struct RecordTotals {
  double received = 0;
  double sent = 0;
  double total = 0;
};

// Sums of the megabyte texts; a record lacking any of the three adds nothing to any sum.
RecordTotals recordTotals(const platform::PlistValue::Array& records);

// The records, in order, whose "starttime" lies from the start of the day of start to the end of
// the day of end.
platform::PlistValue::Array recordsInPeriod(const platform::PlistValue::Array& records,
                                            const platform::PlistDate& start,
                                            const platform::PlistDate& end);

}  // namespace connection
