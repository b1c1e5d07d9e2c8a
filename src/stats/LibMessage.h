#pragma once
// How the statistical library shows its messages. The library has no user
// interface of its own: the application installs a sink that puts the text
// into a modal message box; tests install one that records the texts.
#include "platform/basic/MessageLines.h"

#include <functional>
#include <string>
#include <vector>

namespace vq {

using LibraryMessageSink = std::function<void(const std::string& text)>;

// Installs the sink and returns the previous one.
LibraryMessageSink SetLibraryMessageSink(LibraryMessageSink sink);
// Shows a message of the library (OK button, application title).
void LibraryMessage(const std::string& text);

// Holds the library's messages while it lives, in place of showing them:
// a caller that knows the one cause behind the failures of several routines
// tells it in one message of its own. The sink before it comes back at its
// end.
class HeldLibraryMessages {
public:
    HeldLibraryMessages();
    ~HeldLibraryMessages();
    HeldLibraryMessages(const HeldLibraryMessages&) = delete;
    HeldLibraryMessages& operator=(const HeldLibraryMessages&) = delete;

    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
    LibraryMessageSink previous_;
};

// The one place where a caller goes on after a library routine failed: the
// routine has shown its own message and left its outputs as it documents,
// and the caller's run goes on with what it left, as the program always has.
// Every other failure a caller receives is acted on.
inline void GoOnAfterShownFailure(bool /*succeeded*/) {}

// The box after which a run goes on past a failure it lets pass (the
// outlier screen of values that are all equal, say) is a note, never the
// library's error text: its first line says what the results leave out,
// its second names the cause in the data (ShowRunNote shows it).
//   RunNote("skewness, kurtosis and the outlier test", "Column 2: every value is 5.")
//   -> "Left out: skewness, kurtosis and the outlier test.\nColumn 2: every value is 5."
std::string RunNote(const std::string& leftOut, const std::string& cause);

// The note a message of the library becomes when the run goes on past the
// failure it tells: what the results leave out (by the message's first
// line), with the message's cause line. "" for a message no run goes on
// past.
//   LibraryFailureNote("Error in outlier evaluation\nColumn 2: ...")
//   -> "Left out: the outlier test.\nColumn 2: ..."
std::string LibraryFailureNote(const std::string& message);

} // namespace vq
