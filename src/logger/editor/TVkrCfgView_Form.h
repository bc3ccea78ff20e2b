#pragma once
// The terminal-strip view beside the configuration window: a picture of the logger's 52 screw
// terminals with those of the selected channel or device in yellow and the sensor supplies in red.

#include "logger/editor/VkrCfgViewLayout.h"
#include "logger/editor/VkrTerminalMarks.h"

#include <QWidget>

#include <optional>

class QTableWidget;
class TTerminalStripImage;

class TVkrCfgView_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TVkrCfgView_Form(QWidget *parent = nullptr);

    // A channel node passes (channel, -1), a device node (-1, device), a root node (-1, -1).
    void SetSelTerminalIndex(int iChInd, int iDevInd, const tChannelDescList *pChList,
                             const tDeviceDescList *pDevList, const tVKR_GeneralSettings *pGenSett);
    // Top, left, width and height of the configuration window.
    void SetPosition(int iTop, int iLeft, int iWidth, int iHeight);
    // Places the view beside the configuration window as SetPosition does, but where that would
    // cover the window, off its title bar and the widgets in keepClear; once the user has moved
    // the view, it stays where it was put until it is shown again.
    void PlaceBeside(const QWidget &cfgWindow, const QList<const QWidget *> &keepClear);
    void ResetAllTerminalInd();

    const TTerminalMarks &Marks() const { return m_marks; }
    // Terminal n's cell in the view's coordinates.
    QRect TerminalRect(int iTerminal) const;
    // The bridges of a half-duplex COM2 wiring, in the view's coordinates (empty without).
    QList<QPolygon> Bridges() const;

    QTableWidget *Klemmen1_26_StringGrid = nullptr;
    QTableWidget *Klemmen27_52_StringGrid = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QTableWidget *CreateGrid(const char *name, int iFirstTerminal);
    void PlaceGrids();
    void RepaintAll();

    TTerminalMarks m_marks;
    TTerminalStripImage *Image1 = nullptr;
    int iNewFormWidth = 0;
    int iWidthDiff = 0;
    std::optional<QPoint> m_placedAt;  // where PlaceBeside put the view in this showing
};
