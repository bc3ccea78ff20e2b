#pragma once
// The archive window: the archives of the working configuration with their storing interval and
// channels, the interval editable in place, and a pie of how they share the archive memory.

#include "logger/editor/VkrArchiveShares.h"

#include <QLocale>
#include <QWidget>

class QChartView;
class QComboBox;
class QLabel;
class QPieSeries;
class QSplitter;
class QTableWidget;
class QTimer;

class TArchCfg_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TArchCfg_Form(QWidget *parent = nullptr);

    // Fills grid and chart from the list; with none, from the list given last. Interval changes
    // are written into that list.
    void SetChDescTab(tChannelDescList *pChDescList = nullptr);

    // The text under the pie: storage period and bytes per day.
    QString FooterText() const;
    QComboBox *StoreIntBox(int iRow) const;
    bool SelCellLocked() const { return bSelCellLocked; }

    QTableWidget *ArchCfg_StringGrid = nullptr;
    QSplitter *Splitter1 = nullptr;
    QChartView *ArchCfg_Chart = nullptr;
    QLabel *ArchCfg_Footer = nullptr;
    QTimer *Timer1 = nullptr;
    QPieSeries *s = nullptr;

public slots:
    // The deferred refill after an interval change.
    void Timer1Timer();
    // A row's box chose the interval code.
    void ComboBoxChange(int iRow, int iCode);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Fill();
    void FillGrid();
    void FillChart();
    QComboBox *CreateStoreIntBox(int iRow);
    void ScaleColSize();
    void SetTexts();
    QString RowHint(const TArchRow &row) const;

    tChannelDescList *pLocChDescList = nullptr;
    TArchShares m_shares;
    bool bSelCellLocked = false;
    bool bFilling = false;
    QLocale formatSettings = QLocale::c();
};
