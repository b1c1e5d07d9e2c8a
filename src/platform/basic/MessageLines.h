#pragma once
// The lines of a message box: a message with the line that names its cause,
// and the cause lines of a dialog's boxes and column ranges.
#include <string>

namespace vq {

// A message with the line that names its cause under it (the message alone
// when the cause is empty).
std::string WithCause(const std::string& message, const std::string& cause);
// A message told again with a cause the caller knows better: its first line
// with `cause` under it in place of any it had; the message as it is when
// `cause` is empty.
std::string WithCauseInstead(const std::string& message, const std::string& cause);
// A text the user typed as a message quotes it: whole up to
// kQuotedCharacters characters; a longer one its first characters and
// "…" (a cell of 3,000 characters does not fill the box).
constexpr int kQuotedCharacters = 80;
std::string QuotedText(const std::string& text);
// The cause line of an option box, naming the box by its caption (ending in
// a colon), its text in quotes (QuotedText) and what is wrong with it:
// `Outlier limit: "abc" is not a number.`
std::string BoxLine(const std::string& caption, const std::string& text, const std::string& wrong);
// A box's caption as a line about the column it names starts with it
// ("x: column 9 ..."): without the blanks and colons at its end.
std::string BareCaption(std::string caption);
// The column-range messages, stating the highest column the check allows:
// " Selected column no. < 1 or > 500: No analysis " (a run's stop) and
// "Selected column no. < 1 or > 500!" (a dialog's refusal).
std::string ColumnRangeStop(int highest);
std::string ColumnRangeRefusal(int highest);
// The cause line of a column range whose first column comes after its last
// (or, where two columns at least are needed, is also the last).
std::string FirstAfterLastLine(int first, int last);

} // namespace vq
