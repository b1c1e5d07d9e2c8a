#include "stats/LibMessage.h"

#include <cstdio>
#include <utility>

namespace vq {

namespace {
LibraryMessageSink& Sink()
{
    static LibraryMessageSink sink = [](const std::string& text) {
        std::fprintf(stderr, "%s\n", text.c_str());
    };
    return sink;
}
} // namespace

LibraryMessageSink SetLibraryMessageSink(LibraryMessageSink sink)
{
    return std::exchange(Sink(), std::move(sink));
}

void LibraryMessage(const std::string& text)
{
    if (Sink())
        Sink()(text);
}

HeldLibraryMessages::HeldLibraryMessages()
    : previous_(SetLibraryMessageSink([this](const std::string& text) { messages_.push_back(text); }))
{
}

HeldLibraryMessages::~HeldLibraryMessages() { SetLibraryMessageSink(std::move(previous_)); }

std::string RunNote(const std::string& leftOut, const std::string& cause)
{
    return WithCause("Left out: " + leftOut + ".", cause);
}

std::string LibraryFailureNote(const std::string& message)
{
    // The routines whose failure a run goes on past, by their messages.
    static const std::pair<const char*, const char*> kLeftOut[] = {
        {"Error in outlier evaluation", "the outlier test"},
        {"Error in correlation computation", "the correlation coefficient"},
    };
    const std::size_t end = message.find('\n');
    const std::string first = message.substr(0, end);
    const std::string cause = end == std::string::npos ? std::string() : message.substr(end + 1);
    for (const auto& [text, leftOut] : kLeftOut)
        if (first == text)
            return RunNote(leftOut, cause.substr(0, cause.find('\n')));
    return {};
}

} // namespace vq
