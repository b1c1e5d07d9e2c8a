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

} // namespace vq
