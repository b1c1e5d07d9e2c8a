#pragma once
// Records the library's messages for the life of a test (and restores the
// previous sink afterwards).
#include "stats/LibMessage.h"

#include <string>
#include <vector>

namespace vq::test {

class MessageLog {
public:
    MessageLog()
        : previous_(SetLibraryMessageSink([this](const std::string& text) { messages_.push_back(text); }))
    {
    }
    ~MessageLog() { SetLibraryMessageSink(previous_); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    const std::vector<std::string>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }

private:
    std::vector<std::string> messages_;
    LibraryMessageSink previous_;
};

} // namespace vq::test
