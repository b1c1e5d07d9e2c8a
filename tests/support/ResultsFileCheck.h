#pragma once
// Whether the results file of a results grid opens again: saved as
// File > Save As saves it, then read into a grid of the worksheet's size.
#include "platform/grid/VaSpread.h"
#include "windows/ResultsFile.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace vq::test {

inline void ExpectResultsFileReopens(const VaSpread& results)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("results.vqr");
    QString error;
    ASSERT_TRUE(SaveResultsFile(results, path, &error)) << error.toStdString();
    VaSpread worksheet;
    QVariantMap fields;
    EXPECT_TRUE(worksheet.GridLoadFile(path, &fields, &error)) << error.toStdString();
    EXPECT_TRUE(IsResultsFile(fields));
}

} // namespace vq::test
