#pragma once
// How the statistical library shows its messages. The library has no user
// interface of its own: the application installs a sink that puts the text
// into a modal message box; tests install one that records the texts.
#include <functional>
#include <string>

namespace vq {

using LibraryMessageSink = std::function<void(const std::string& text)>;

// Installs the sink and returns the previous one.
LibraryMessageSink SetLibraryMessageSink(LibraryMessageSink sink);
// Shows a message of the library (OK button, application title).
void LibraryMessage(const std::string& text);

// The one place where a caller goes on after a library routine failed: the
// routine has shown its own message and left its outputs as it documents,
// and the caller's run goes on with what it left, as the program always has.
// Every other failure a caller receives is acted on.
inline void GoOnAfterShownFailure(bool /*succeeded*/) {}

} // namespace vq
