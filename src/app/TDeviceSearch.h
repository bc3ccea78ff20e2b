#pragma once
#include "app/TSearchController.h"
#include "app/TSearchLinks.h"

#include <QObject>

#include <memory>

class TMainForm;
class TResultsGrid;
class TIoDataPanesSink;

// The device search and its results grid in the main window: starts and stops the search, turns
// its answers into rows and runs the row buttons. The main window owns it and drives it with its
// search timer.
class TDeviceSearch : public QObject, public ISearchWindow
{
    Q_OBJECT
public:
    // factory: the links of the search; nullptr takes the program's own.
    explicit TDeviceSearch(TMainForm &form, ISearchLinkFactory *factory = nullptr);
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
    void EnsureIoMonitor();
    void UnlockWindow();
    bool RowIndexValid(int row) const;
    void CloseIoDataWindow();

    TMainForm &m_form;
    std::unique_ptr<TIoDataPanesSink> m_ioSink;
    TSearchLinks m_ownLinks;
    ISearchLinkFactory *m_links;
    TResultsGrid *m_grid;
    TSearchController m_controller;
    bool m_bCursorSet = false;
};
