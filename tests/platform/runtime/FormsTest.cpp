#include "platform/runtime/Forms.h"
#include "platform/runtime/ProgramFault.h"
#include "support/TestEnv.h"

#include <QLineEdit>

namespace vq {

// A window whose unload counts, may cancel, and refers to itself.
class TestFormA : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "TestFormA";
    TestFormA() : VbForm(kWindowName)
    {
        auto* box = new QLineEdit(this);
        box->setObjectName("Text1");
        box->setText("design");
    }
    void Form_Load() override { ++loads; }
    void Form_Unload(int& cancel) override
    {
        ++unloads;
        cancel = keep ? 1 : 0;
        // A handler that unloads its own window again does nothing more.
        Forms::Unload(this);
    }
    static inline int loads = 0;
    static inline int unloads = 0;
    static inline bool keep = false;
};

namespace {

// The test window is registered as the program registers its own.
void RegisterTestForm() { Forms::Register<TestFormA>("TestFormA"); }

TEST(Forms, CreatedOnFirstUseOnceAndFreshAfterUnload)
{
    RegisterTestForm();
    TestFormA::loads = TestFormA::unloads = 0;
    auto* a = Forms::Get<TestFormA>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->objectName(), "TestFormA");
    EXPECT_EQ(Forms::Get<TestFormA>(), a);
    EXPECT_EQ(TestFormA::loads, 1);

    auto* box = qobject_cast<QLineEdit*>(a->Control("Text1"));
    ASSERT_NE(box, nullptr);
    box->setText("changed");

    EXPECT_TRUE(Forms::Unload(a));
    EXPECT_EQ(TestFormA::unloads, 1);
    EXPECT_FALSE(Forms::IsLoaded("TestFormA"));
    Forms::FlushDeletes();

    auto* b = Forms::Get<TestFormA>();
    EXPECT_EQ(TestFormA::loads, 2);
    EXPECT_EQ(qobject_cast<QLineEdit*>(b->Control("Text1"))->text(), "design");
    Forms::Unload(b);
    Forms::FlushDeletes();
}

TEST(Forms, UnloadThatCancelsKeepsTheWindow)
{
    RegisterTestForm();
    TestFormA::keep = true;
    auto* a = Forms::Get<TestFormA>();
    EXPECT_FALSE(Forms::Unload(a));
    EXPECT_TRUE(Forms::IsLoaded("TestFormA"));
    TestFormA::keep = false;
    EXPECT_TRUE(Forms::Unload(a));
    Forms::FlushDeletes();
}

TEST(Forms, AWindowNameNoWindowHasIsAProgramFault)
{
    RegisterTestForm();
    EXPECT_THROW(Forms::Load("NoSuchWindow"), ProgramFault);
    EXPECT_THROW(Forms::Find("NoSuchWindow"), ProgramFault);
    EXPECT_THROW(Forms::IsLoaded("NoSuchWindow"), ProgramFault);
    EXPECT_THROW(Forms::Unload(QStringLiteral("NoSuchWindow")), ProgramFault);
    // A known window that is not loaded is no fault.
    EXPECT_EQ(Forms::Find("TestFormA"), nullptr);
}

TEST(Forms, TwipsConvertAtFifteenPerPixel)
{
    EXPECT_EQ(TwipsToPixels(1500), 100);
    EXPECT_EQ(TwipsToPixels(7), 0);
    EXPECT_EQ(TwipsToPixels(8), 1);
    EXPECT_DOUBLE_EQ(PixelsToTwips(10), 150);
}

TEST(Dialogs, ScriptedBoxesAreRecordedAndAnsweredFromTheQueue)
{
    ScopedScriptedDialogs dialogs;
    dialogs.Queue("Yes");
    EXPECT_EQ(MsgBox("Still proceed?", vbYesNo + vbCritical), vbYes);
    EXPECT_EQ(MsgBox("Again?", vbYesNo), vbNo); // nothing queued: No
    EXPECT_EQ(MsgBox("Done"), vbOK);
    ASSERT_EQ(dialogs.Shown().size(), 3u);
    EXPECT_EQ(dialogs.Shown()[0].title, "Vorqel5");
    EXPECT_EQ(dialogs.Shown()[0].style, vbYesNo + vbCritical);
    EXPECT_EQ(dialogs.Messages(), QStringList({"Still proceed?", "Again?", "Done"}));

    dialogs.Queue("/tmp/x.vqr");
    EXPECT_EQ(ShowOpenDialog({"Open", "Vorqel|*.vqr", {}, {}, {}}), "/tmp/x.vqr");
    EXPECT_EQ(ShowSaveDialog({"Save", "Vorqel|*.vqr", {}, {}, {}}), ""); // cancelled
    int copies = 1;
    dialogs.Queue("3");
    EXPECT_TRUE(ShowPrinterDialog(copies));
    EXPECT_EQ(copies, 3);
    dialogs.Queue("Cancel");
    EXPECT_FALSE(ShowPrinterDialog(copies));
}

TEST(Dialogs, OldFiltersBecomeQtFilters)
{
    EXPECT_EQ(ConvertFilter("Vorqel Files (*.vqr)|*.vqr|All|*.*"), "Vorqel Files (*.vqr);;All (*.*)");
    EXPECT_EQ(ConvertFilter("Excel|*.xls;*.xlsx"), "Excel (*.xls *.xlsx)");
}

} // namespace
} // namespace vq

#include "FormsTest.moc"
