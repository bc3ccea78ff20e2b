#pragma once
#include "app/TSearchController.h"
#include "app/TSearchLinks.h"

#include "app/SearchResultRows.h"
#include "devicefiles/IniDevice.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class QPlainTextEdit;
class QTableWidget;
class QWidget;
class TResultsGrid;
class TIoDataPanesSink;

// The settings panel's values at the start of a search or at a row button's click.
struct TSearchFormValues {
    TSearchChoice Choice;
    TModbusTcpIds ModbusTcpIds;
    TRowTimeouts Timeouts;
    bool bSettingsShown = false;
    bool bSerNoPageVisible = false;
    QString sExecPath;  // the program folder, with a trailing separator
};

// What the device search takes from its window.
struct TDeviceSearchInputs {
    QWidget *pWindow = nullptr;  // the Escape shortcut and the close watch belong to it
    QTableWidget *pResultsGrid = nullptr;
    QPlainTextEdit *pStatusMemo = nullptr;
    QList<TAutoDetectDevPara> *pDevParaDetails = nullptr;  // the results, kept by the window
    std::function<const QList<TIniDevice> &()> IniDevices;
    // The settings panel now; takes the Modbus TCP header from its edits into the window's settings.
    std::function<TSearchFormValues()> ReadForm;
    std::function<bool()> IsComInterface;  // the results grid's port column follows it
    std::function<bool()> StopAfterFirstFoundDevice;  // read on every tick
    // Locks the window for a search (true) and unlocks it again (false).
    std::function<void(bool)> LockWindow;
    // A search without a port opens the settings panel.
    std::function<void()> ShowSettings;
    // A refused IP address: the settings panel opens with the address edit in focus.
    std::function<void()> ShowIpAddress;
    // Results are shown in place of the large search button.
    std::function<void()> ShowResults;
    // The settings the terminal gets for a results row.
    std::function<void(const TInterpreterSettings &)> KeepTerminalSettings;
    std::function<void(const QString &)> OpenDocument;
};

// The device search and its results grid in the main window: starts and stops the search, turns
// its answers into rows and runs the row buttons. The main window owns it and drives it with its
// search timer.
class TDeviceSearch : public QObject, public ISearchWindow
{
    Q_OBJECT
public:
    // factory: the links of the search; nullptr takes the program's own.
    explicit TDeviceSearch(TDeviceSearchInputs inputs, ISearchLinkFactory *factory = nullptr);
    ~TDeviceSearch() override;

    // Validates the interface choice, empties the results and arms the search.
    void StartSearch();
    void SearchTimerTimer();
    // Ends a running search at once, frees its threads and links and unlocks the window.
    void StopSearch();
    // The window closes: threads and links go, the window is left as it is.
    void FreeAndNil_DynamicComResources();
    bool IsRunning() const { return m_controller.IsRunning(); }

    // Row buttons; row is the results index, -1 for the toolbar's offline configuration.
    void PdfButtonClick(int row);
    void PdfWebButtonClick(int row);
    void TerminalButtonClick(int row);
    void ConfigButtonClick(int row);
    // The test button's sample rows.
    void AddSampleRows();

    TSearchController &Controller() { return m_controller; }
    TResultsGrid &Grid() { return *m_grid; }

    // ISearchWindow
    void AddStatusLine(const QString &line) override;
    void AddDevice2StringGrid(const QByteArray &sFoundDevice) override;
    void ManageButtons() override;
    int ResultRowCount() const override;
    bool StopAfterFirstFoundDevice() const override;
    void SearchEnded() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool HasPortsToSearch(const TSearchFormValues &form);
    bool HasAddressToSearch(const TSearchFormValues &form);
    void LockWindow();
    void ClearResults();
    void EnsureIoMonitor();
    void UnlockWindow();
    bool RowIndexValid(int row) const;
    void CloseIoDataWindow();

    QList<TAutoDetectDevPara> &rows() const { return *m_in.pDevParaDetails; }

    TDeviceSearchInputs m_in;
    std::unique_ptr<TIoDataPanesSink> m_ioSink;
    TSearchLinks m_ownLinks;
    ISearchLinkFactory *m_links;
    TResultsGrid *m_grid;
    TSearchController m_controller;
    bool m_bCursorSet = false;
};
