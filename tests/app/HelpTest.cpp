// Help: the commands open the right document in the help window, a missing
// document gives the command's message, and the shipped documents hold no
// broken links.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/HelpViewer.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>

namespace vq {
namespace {

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::Dialogs().ClearQueue();
        test::Dialogs().ClearShown();
        SetHelpFolder(QString());
        if (HelpViewer* viewer = HelpViewer::Instance(false)) {
            viewer->Browser()->clear();
            viewer->hide();
        }
    }
    void TearDown() override { SetHelpFolder(QString()); }
    static QUrl Shown()
    {
        HelpViewer* viewer = HelpViewer::Instance(false);
        return viewer && viewer->isVisible() ? viewer->Source() : QUrl();
    }
};

TEST_F(HelpTest, HelpFileNamesMapToTheShippedDocuments)
{
    struct Case {
        const char* helpFile;
        const char* document; // empty: none
    };
    const Case cases[] = {
        {"REVOVIZAR.hlp", "revovizar.html"},
        {"REVOVIZAR.HLP", "revovizar.html"},
        {"C:\\Program Files\\Vorqel\\REVOVIZAR.hlp", "revovizar.html"},
        {"/opt/vorqel\\Tutorial.hlp", "tutorial.html"},
        {"tutorial", "tutorial.html"},
        {"Missing.hlp", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString doc = HelpDocument(c.helpFile);
        EXPECT_EQ(QFileInfo(doc).fileName(), QString(c.document)) << c.helpFile;
        if (!doc.isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(doc));
        }
    }
}

TEST_F(HelpTest, MenuCommandsOpenContentsIndexAndTutorial)
{
    mnuHelpContents_Click();
    EXPECT_EQ(Shown().fileName(), "revovizar.html");
    EXPECT_EQ(Shown().fragment(), "contents");
    EXPECT_EQ(HelpViewer::Instance()->windowTitle(), "Vorqel Help");

    mnuHelpSearchForHelpOn_Click();
    EXPECT_EQ(Shown().fileName(), "index.html");

    State().appPath = "/somewhere/else";
    mnuHelpTutorial_Click();
    EXPECT_EQ(Shown().fileName(), "tutorial.html");
    EXPECT_TRUE(HelpViewer::Instance()->Browser()->toPlainText().contains("Lesson 1"));
    EXPECT_TRUE(test::Dialogs().Messages().isEmpty());
}

TEST_F(HelpTest, DefaultTopicKeepsThePlaceContentsGoesToContents)
{
    ASSERT_TRUE(ShowHelp(kAppHelpFile, kHelpFinder));
    QUrl deming = QUrl::fromLocalFile(HelpDocument(kAppHelpFile));
    deming.setFragment("deming");
    HelpViewer::Instance()->Open(deming);
    // The default topic of the file already shown: the reader stays.
    ASSERT_TRUE(ShowHelp(kAppHelpFile, kHelpFinder));
    EXPECT_EQ(Shown().fragment(), "deming");
    ASSERT_TRUE(ShowHelp(kAppHelpFile, kHelpContents));
    EXPECT_EQ(Shown().fragment(), "contents");
    // Another file opens at its beginning.
    ASSERT_TRUE(ShowHelp(kTutorialHelpFile, kHelpFinder));
    EXPECT_EQ(Shown().fileName(), "tutorial.html");
    EXPECT_TRUE(Shown().fragment().isEmpty());
}

TEST_F(HelpTest, MissingDocumentsGiveTheCommandsMessages)
{
    SetHelpFolder(test::TempDir()); // an empty folder
    // The two help items' message carries the main window's caption.
    VbForm* main = Forms::Load("frmMain");
    ASSERT_NE(main, nullptr);
    main->SetCaption("  Vorqel5  Main Window    Study H");
    test::Dialogs().ClearShown();
    mnuHelpContents_Click();
    mnuHelpSearchForHelpOn_Click();
    mnuHelpTutorial_Click();
    EXPECT_FALSE(Shown().isValid());
    const QString noHelp = "Unable to display Help Contents. There is no Help associated with this project.";
    EXPECT_EQ(test::Dialogs().Messages(), (QStringList{noHelp, noHelp, "Error in Tutorial"}));
    const auto& shown = test::Dialogs().Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].style, vbOKOnly + vbInformation);
    EXPECT_EQ(shown[1].style, vbOKOnly + vbInformation);
    EXPECT_EQ(shown[2].style, vbOKOnly);
    EXPECT_EQ(shown[0].title, "  Vorqel5  Main Window    Study H");
    EXPECT_EQ(shown[1].title, "  Vorqel5  Main Window    Study H");
    test::UnloadAllForms();
    EXPECT_FALSE(ShowHelp(kAppHelpFile, kHelpFinder));

    // The program's help without its index: contents open, search does not.
    const QString folder = test::TempDir();
    ASSERT_TRUE(QFile::copy(App::HelpPath() + "/revovizar.html", folder + "/revovizar.html"));
    SetHelpFolder(folder);
    EXPECT_TRUE(ShowHelp(kAppHelpFile, kHelpContents));
    EXPECT_FALSE(ShowHelp(kAppHelpFile, kHelpPartialKey));
}

// Every link of every document reaches an existing document and anchor.
TEST_F(HelpTest, ShippedDocumentsHaveNoBrokenLinks)
{
    const QDir dir(App::HelpPath());
    const QStringList files = dir.entryList({"*.html"}, QDir::Files);
    ASSERT_TRUE(files.contains("revovizar.html"));
    ASSERT_TRUE(files.contains("tutorial.html"));
    ASSERT_TRUE(files.contains("index.html"));
    QHash<QString, QSet<QString>> anchors;
    QHash<QString, QString> texts;
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        texts[f] = QString::fromUtf8(file.readAll());
        for (auto it = QRegularExpression(R"re(\bid="([^"]+)")re").globalMatch(texts[f]); it.hasNext();)
            anchors[f].insert(it.next().captured(1));
    }
    int links = 0;
    for (const QString& f : files) {
        for (auto it = QRegularExpression(R"re(href="([^"]*)")re").globalMatch(texts[f]); it.hasNext();) {
            const QString href = it.next().captured(1);
            const QString target = href.section('#', 0, 0).isEmpty() ? f : href.section('#', 0, 0);
            const QString anchor = href.section('#', 1);
            EXPECT_TRUE(files.contains(target)) << f.toStdString() << ": " << href.toStdString();
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(anchors[target].contains(anchor)) << f.toStdString() << ": " << href.toStdString();
            }
            ++links;
        }
    }
    EXPECT_GT(links, 50);
    // Every analysis of the Statistics menu has its topic.
    for (const char* topic : {"ols", "wls", "deming", "wdeming", "passingbablok", "difference", "refint",
                              "onesample", "twosamples", "severalsamples", "diagnostic", "diacomp", "precision",
                              "precprofile", "trueness", "detlimit", "linearity", "controlchart", "polyreg"})
        EXPECT_TRUE(anchors["revovizar.html"].contains(topic)) << topic;
}

// Search For Help On leaves the cursor in the search box, so that words
// typed at once are found: opened first in a session (no help window yet),
// and again after the reader moved to the document.
TEST_F(HelpTest, SearchForHelpOnPutsTheCursorInTheSearchBox)
{
    delete HelpViewer::Instance(false);
    mnuHelpSearchForHelpOn_Click();
    HelpViewer* viewer = HelpViewer::Instance(false);
    ASSERT_NE(viewer, nullptr);
    QApplication::processEvents();
    auto* box = viewer->findChild<QLineEdit*>("helpSearch");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), box);
    QTest::keyClicks(QApplication::focusWidget(), "deming");
    EXPECT_EQ(box->text(), "deming");

    viewer->Browser()->setFocus();
    mnuHelpContents_Click();
    mnuHelpSearchForHelpOn_Click();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box);
}

TEST_F(HelpTest, SearchListsTheSectionsThatHoldAllWords)
{
    const QString hits = HelpViewer::SearchResults(App::HelpPath(), "passing-bablok median");
    EXPECT_TRUE(hits.contains("revovizar.html#passingbablok"));
    EXPECT_FALSE(hits.contains("#deming\""));
    const QString none = HelpViewer::SearchResults(App::HelpPath(), "zzqqxx");
    EXPECT_TRUE(none.contains("No topic holds these words."));

    HelpViewer* viewer = HelpViewer::Instance();
    viewer->Search("limits of agreement");
    EXPECT_TRUE(viewer->Browser()->toHtml().contains("revovizar.html#difference"));
}

} // namespace
} // namespace vq
