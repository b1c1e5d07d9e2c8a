#pragma once
// The main window's commands that other parts of the application supply.
// frmMain's menu and toolbar handlers call these; each group lives in the
// file named beside it.

namespace vq {

class VaSpread;

// The worksheet: the main window's grid vaSpread1 (the main window is
// loaded on first use). ApplicationWindow.cpp
VaSpread* Worksheet();

// Project files. ProjectFiles.cpp
void mnuFileNew_Click();
void mnuFileOpen_Click();
void mnuFileSave_Click();
void mnuFileSaveAs_Click();

// Excel transfer of the worksheet. ExcelTransfer.cpp
void mnuFileImportExcel_Click();
void mnuFileExportExcel_Click();

// Printing of the worksheet. WorksheetPrint.cpp
void mnuFilePrint_Click();
// The toolbar's Print: the worksheet at once, with the grid's print settings.
void PrintWorksheetNow();

// Help. Help.cpp
void mnuHelpContents_Click();
void mnuHelpSearchForHelpOn_Click();
void mnuHelpTutorial_Click();

// Demonstration data. DemoData.cpp
void LoadDemoDetectionLimit();
void LoadDemoPrecisionProfile();
void LoadDemoLinearity();
void LoadDemoControlChart();
void LoadDemoXYSingle();
void LoadDemoXYDuplicate();
void LoadDemoPolynomial();
void LoadDemoReferenceInterval();
void LoadDemoDiaTestSingle();
void LoadDemoDiaTestPaired();

} // namespace vq
