#include "support/TestEnv.h"
#include "TestPaths.h"

#include "app/AppState.h"
#include "app/ProjectFiles.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "platform/files/ExcelReadXls.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Dialogs.h"
#include "platform/print/PrintTarget.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/GuardedApplication.h"
#include "platform/runtime/ProgramFault.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace vq::test {

namespace {
std::unique_ptr<QTemporaryDir>& Root()
{
    static std::unique_ptr<QTemporaryDir> root;
    return root;
}
} // namespace

ScriptedDialogs& Dialogs()
{
    static ScriptedDialogs dialogs;
    return dialogs;
}

QString TempDir()
{
    static int n = 0;
    const QString path = Root()->path() + "/t" + QString::number(++n);
    QDir().mkpath(path);
    return path;
}

void UnloadAllForms()
{
    // What a test left in the project is no work of a user's to keep.
    RememberProjectAsSaved();
    for (int pass = 0; pass < 3; ++pass) {
        const auto forms = Forms::Loaded();
        for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
            if (Forms::Unload(*it))
                continue;
            // A window that asks before it drops what was typed into it (a
            // changed note) is told to drop it.
            ScopedScriptedDialogs drop;
            drop.Queue(QStringLiteral("No"));
            Forms::Unload(*it);
        }
        Forms::FlushDeletes();
    }
}

QString FailureLogText()
{
    QFile log(FailureLogPath());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

namespace {
// The observer of the whole run: a program fault fails the running test.
void FailTheTest(const QString& text)
{
    ADD_FAILURE() << "program fault: " << text.toStdString();
}

XlsReaderOptions& RunXlsReaderOptions()
{
    static XlsReaderOptions options;
    return options;
}

// What the program keeps for the whole process, as the run set it up.
void ResetProcessState()
{
    Dialogs().ClearQueue();
    Dialogs().ClearShown();
    SetFaultObserver(FailTheTest);
    SetPrintToFile(QString());
    SetXlsReaderOptions(RunXlsReaderOptions());
    // The results' decimals as the program first shows them: a test that
    // typed into the decimals box leaves them to no other.
    State().decimalsText = AppState().decimalsText;
}

// Before each test and after it: no test sees what another left behind,
// whatever their order. Each test has a settings store of its own.
class FreshStateForEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        Settings::SetLocation(TempDir() + QStringLiteral("/settings"));
        ResetProcessState();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetProcessState(); }
};
} // namespace

ExpectedFaults::ExpectedFaults()
{
    SetFaultObserver([this](const QString& text) { texts_ << text; });
}
ExpectedFaults::~ExpectedFaults() { SetFaultObserver(FailTheTest); }

FaultsAsTheUserSeesThem::FaultsAsTheUserSeesThem() { SetFaultObserver(nullptr); }
FaultsAsTheUserSeesThem::~FaultsAsTheUserSeesThem() { SetFaultObserver(FailTheTest); }

} // namespace vq::test

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vq::GuardedApplication app(argc, argv);
    vq::test::Root() = std::make_unique<QTemporaryDir>();
    vq::Settings::SetLocation(vq::test::Root()->path() + "/settings");
    vq::App::SetDataPath(vq::test::Root()->path() + "/data");
    vq::SetDialogBackend(&vq::test::Dialogs());
    vq::RegisterAllWindows();
    vq::App::UseProgramFont();
    vq::App::KeepNoPictureCache();
    vq::InstallLibraryMessageSink();
    vq::InstallColumnGapSource();
    vq::test::RunXlsReaderOptions().program = QStringLiteral(VORQEL_XLS_READER);
    vq::SetXlsReaderOptions(vq::test::RunXlsReaderOptions());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new vq::test::FreshStateForEachTest);
    const int rc = RUN_ALL_TESTS();
    vq::test::UnloadAllForms();
    return rc;
}
