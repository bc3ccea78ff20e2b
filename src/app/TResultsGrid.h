#pragma once
#include "core/AutoDetectResult.h"
#include "core/TypesUnit.h"

#include <QList>
#include <QObject>

#include <functional>

class QTableWidget;
class QWidget;
class TMyButton;
class TResultsGridDelegate;

// The results grid of the device search: one row per found instrument with its picture and
// properties drawn by a delegate, and real buttons per row (local and web manual, terminal, and
// for the logger the configuration) that scroll with their row. No limit on the number of rows.
class TResultsGrid : public QObject
{
    Q_OBJECT
public:
    enum class Button { Pdf, WebPdf, Terminal, Config };

    // grid: the window's table of four columns; rows: the results it shows; comInterface: whether
    // the COM interface is chosen.
    TResultsGrid(QTableWidget *grid, const QList<TAutoDetectDevPara> *rows, std::function<bool()> comInterface,
                 QObject *parent = nullptr);

    // Brings the grid's rows and buttons in line with the results (after rows were added or the
    // results were emptied) and repaints.
    void ManageButtons();
    // Buttons of rows added during a search stay disabled until the search ends.
    void SetButtonsEnabled(bool enabled);
    bool ButtonsEnabled() const { return m_enabled; }

    // The button of a row, nullptr when the row has none of that kind.
    TMyButton *RowButton(Button kind, int row) const;
    QTableWidget *Grid() const { return m_grid; }

signals:
    // The row index comes from the clicked button's sFctName.
    void PdfButtonClick(int row);
    void PdfWebButtonClick(int row);
    void TerminalButtonClick(int row);
    void ConfigButtonClick(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct RowButtons {
        TMyButton *pdf = nullptr;
        TMyButton *webPdf = nullptr;
        TMyButton *terminal = nullptr;
        TMyButton *config = nullptr;
    };

    void CreateRowButtons(int row);
    TMyButton *MakeButton(const QString &caption, int row, void (TResultsGrid::*signal)(int), QWidget *parent);
    QWidget *ButtonCell(const QList<TMyButton *> &buttons);

    QTableWidget *m_grid;
    QObject *m_viewport = nullptr;
    const QList<TAutoDetectDevPara> *m_rows;
    TResultsGridDelegate *m_delegate;
    QList<RowButtons> m_buttons;
    bool m_enabled = true;
};
