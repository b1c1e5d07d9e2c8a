#pragma once
// What the fuzz targets share. Each target defines LLVMFuzzerTestOneInput:
// libFuzzer drives it in the fuzzing build, and MutationLoop.cpp drives it
// with a fixed series of mutations of the seed corpus in the test suite.
// A target checks what a loader promises, and calls Fault (which aborts)
// when a promise is broken; crashes and sanitizer reports fail by
// themselves.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace vq::fuzz {

// A Qt application (offscreen platform) for the targets that need one.
void EnsureApp();
// Writes the bytes to a scratch file of this process and gives its path;
// each `slot` is a file of its own.
QString ScratchFile(const uint8_t* data, std::size_t size, int slot = 0);
QByteArray ReadAll(const QString& path);
// Reports a broken promise with the input's size and aborts.
[[noreturn]] void Fault(const char* what);

} // namespace vq::fuzz
