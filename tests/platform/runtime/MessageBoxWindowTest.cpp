// A message box is wide enough for its title bar to show the whole title,
// however short its text, and keeps the old style's icon and buttons.
#include "platform/runtime/MessageBoxWindow.h"
#include "platform/runtime/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTextLayout>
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

// Where the lines of a box end: a file name the user is to type (the last
// part of a path, or a name with hyphens in it) is never broken across
// lines where it fits on one, however narrow the box; a path may end a
// line after one of its slashes. What is copied from it is the text as it
// was given.
TEST(MessageBoxWindowTest, AFileNameStaysWholeOnItsLine)
{
    struct Case {
        QString text;
        QStringList names;
    };
    const Case cases[] = {
        {"Gerinnung-Validierung-2026/INR-Methodenvergleich/p.vqr may have been left incomplete by a save that was "
         "stopped before it ended, but the copy of its old content, "
         "Gerinnung-Validierung-2026/INR-Methodenvergleich/.p.vqr.vorqel-kept, cannot be used: its header is damaged.",
         {"Gerinnung-Validierung-2026/", "INR-Methodenvergleich/", ".p.vqr.vorqel-kept,"}},
        {"It was set aside as /home/lab/shared/Lipid-Studie/p.vqr.vorqel-set-aside-2.",
         {"Lipid-Studie/", "p.vqr.vorqel-set-aside-2."}},
        {"Copies made by a save: .Kreatinin-Enzymatisch-vs-Jaffe.vqr.vorqel-kept-1 and the read-only one.",
         {".Kreatinin-Enzymatisch-vs-Jaffe.vqr.vorqel-kept-1", "read-only"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        std::unique_ptr<QMessageBox> box = BuildMessageBox(nullptr, "Vorqel5", c.text, vbInformation);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        const QString shown = label->text();
        const QFontMetrics metrics(label->font());
        for (int width = 60; width <= 900; width += 7) {
            // The label's lines at that width, as a word-wrapped label
            // lays them out; where each ends in the text as given.
            QTextLayout layout(shown, label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            QList<int> ends;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                const int end = line.textStart() + line.textLength();
                if (end < shown.size())
                    ends << int(QStringView(shown).left(end).toString().remove(QChar(0x2060)).remove(QChar(0x200B)).size());
            }
            layout.endLayout();
            for (const QString& name : c.names) {
                if (metrics.horizontalAdvance(name) + 2 > width)
                    continue;
                const int from = int(c.text.indexOf(name));
                ASSERT_GE(from, 0) << name.toStdString();
                for (const int end : ends)
                    EXPECT_FALSE(end > from && end < from + name.size())
                        << name.toStdString() << " broken at " << end - from << " in a width of " << width;
            }
        }
        // All of it selected and copied: the text as given, no mark of
        // the layout in it.
        box->show();
        QApplication::processEvents();
        QApplication::clipboard()->clear();
        label->setSelection(0, int(shown.size()));
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::clipboard()->text(), c.text);
        box->hide();
    }
}

} // namespace
} // namespace vq
