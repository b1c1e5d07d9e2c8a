#pragma once
// Records the messages the statistical library shows while it lives.
#include "stats/LibMessage.h"

#include <string>
#include <vector>

namespace vq::test {

class LibMessageRecorder {
public:
    LibMessageRecorder()
        : previous_(SetLibraryMessageSink([this](const std::string& text) { texts.push_back(text); }))
    {
    }
    ~LibMessageRecorder() { SetLibraryMessageSink(previous_); }
    LibMessageRecorder(const LibMessageRecorder&) = delete;
    LibMessageRecorder& operator=(const LibMessageRecorder&) = delete;

    std::vector<std::string> texts;

private:
    LibraryMessageSink previous_;
};

// A 1-based array: index 0 unused, then the values.
template <typename T>
std::vector<T> OneBased(std::initializer_list<T> values)
{
    std::vector<T> out{T{}};
    out.insert(out.end(), values.begin(), values.end());
    return out;
}

} // namespace vq::test
