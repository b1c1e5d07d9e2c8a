// A message box is wide enough for its title bar to show the whole title,
// however short its text, and keeps the old style's icon and buttons.
#include "platform/runtime/MessageBoxWindow.h"
#include "platform/runtime/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(MessageBoxWindowTest, ShortTextsLeaveRoomForTheWholeTitle)
{
    const char* titles[] = {"Vorqel5", "Results", "File type", "Select Data Columns",
                            "Reference Interval Result", "Weighted Deming Regression Analysis Result"};
    for (const char* title : titles) {
        std::unique_ptr<QMessageBox> box = BuildMessageBox(nullptr, title, "Error", vbOKOnly);
        box->show();
        QApplication::processEvents();
        EXPECT_GE(box->width(), TitleBarWidth(title)) << title;
        EXPECT_EQ(box->windowTitle(), QString(title));
        box->hide();
    }
}

TEST(MessageBoxWindowTest, StyleGivesIconAndButtons)
{
    struct Case {
        int style;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    const Case cases[] = {
        {vbOKOnly, QMessageBox::NoIcon, QMessageBox::Ok},
        {vbYesNoCancel | vbQuestion, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
        {vbOKCancel | vbExclamation, QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel},
        {vbYesNo | vbCritical, QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No},
        {vbRetryCancel | vbInformation, QMessageBox::Information, QMessageBox::Retry | QMessageBox::Cancel},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QMessageBox> box = BuildMessageBox(nullptr, "Vorqel5", "text", c.style);
        EXPECT_EQ(box->icon(), c.icon) << c.style;
        EXPECT_EQ(box->standardButtons(), c.buttons) << c.style;
    }
}

// Return presses the button the style names (the first where it names
// none or one past the last); Escape presses Cancel where there is one.
TEST(MessageBoxWindowTest, ReturnPressesTheDefaultButtonAndEscapeCancel)
{
    struct Case {
        int style;
        QMessageBox::StandardButton onReturn;
        QMessageBox::StandardButton onEscape;
    };
    const Case cases[] = {
        {vbYesNoCancel, QMessageBox::Yes, QMessageBox::Cancel},
        {vbYesNoCancel + vbDefaultButton2, QMessageBox::No, QMessageBox::Cancel},
        {vbYesNoCancel + vbExclamation + vbDefaultButton3, QMessageBox::Cancel, QMessageBox::Cancel},
        {vbYesNo + vbDefaultButton2, QMessageBox::No, QMessageBox::NoButton},
        {vbOKCancel + vbDefaultButton3, QMessageBox::Ok, QMessageBox::Cancel},
        {vbOKCancel + vbDefaultButton2, QMessageBox::Cancel, QMessageBox::Cancel},
    };
    for (const Case& c : cases) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            const QMessageBox::StandardButton expected = key == Qt::Key_Return ? c.onReturn : c.onEscape;
            if (expected == QMessageBox::NoButton)
                continue;
            std::unique_ptr<QMessageBox> box = BuildMessageBox(nullptr, "Vorqel5", "text", c.style);
            box->open();
            QApplication::processEvents();
            QTest::keyClick(box.get(), key);
            QApplication::processEvents();
            EXPECT_EQ(box->standardButton(box->clickedButton()), expected) << c.style << " key " << key;
            box->hide();
        }
    }
}

} // namespace
} // namespace vq
