#include "windows/SampleColumnsFrame.h"

#include "platform/runtime/Controls.h"
#include "stats/Readers.h"

#include <QGroupBox>

namespace vq {

QGroupBox* AddSampleColumnsFrame(QWidget* area)
{
    QGroupBox* columns = AddFrame(area, "Frame1", "Select Data Columns:", 120, 720, 3255, 1575);
    AddLabel(columns, "Label5", "No.:", 2040, 300, 735, 255);
    AddLabel(columns, kFirstSampleLabel, kFirstSampleCaption, 240, 630, 1700, 255);
    AddTextBox(columns, kFirstSampleBox, "2", 2040, 600, 735, 285);
    AddLabel(columns, kSecondSampleLabel, kSecondSampleCaption, 240, 1050, 1700, 255);
    AddTextBox(columns, kSecondSampleBox, "3", 2040, 1020, 735, 285);
    return columns;
}

std::vector<BoxRule> SampleColumnBoxes(const std::string& unreadable, const std::string& firstCaption,
                                       const std::string& secondCaption)
{
    const auto column = [&unreadable](const char* box, const char* label, const std::string& caption) {
        const BoxRule rule =
            ColumnBox(box, label, kReaderMaxColumn).Refusals(unreadable, ReaderColumnRangeMessage());
        return caption.empty() ? rule : rule.Captioned(caption);
    };
    return {column(kFirstSampleBox, kFirstSampleLabel, firstCaption),
            column(kSecondSampleBox, kSecondSampleLabel, secondCaption)};
}

} // namespace vq
