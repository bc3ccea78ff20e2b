#pragma once
// The online values window: the logger's time, the current value, raw value and status of every
// channel, and, when ticked, the traffic of the logger's ports COM1 and COM2. Not modal; online
// mode's cycle fills it with the received bytes of each answer, and closing it ends online mode.

#include "logger/transfer/TVkrOnlineCycle.h"

#include <QByteArray>
#include <QWidget>

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QTableWidget;

class TVkr_OnlineMode_Form : public QWidget, public IVkrOnlineSink
{
    Q_OBJECT
public:
    explicit TVkr_OnlineMode_Form(QWidget *parent = nullptr);

    // IVkrOnlineSink
    void SetActual_OM_Data(const QByteArray &data) override;
    void SetActual_COM1_OM_Data(const QByteArray &data) override;
    void SetActual_COM2_OM_Data(const QByteArray &data) override;
    bool Get_COM1_ActState() const override;
    bool Get_COM2_ActState() const override;
    void CloseOnlineWindow() override { close(); }

    // Status bits of each channel row (entry row - 1).
    const std::vector<uint32_t> &ChannelStatus() const { return caSts; }

    QLabel *VKR_OM_DateTime_Label = nullptr;
    QTableWidget *OM_Data_StringGrid = nullptr;
    QCheckBox *Enable_COM1_CheckBox = nullptr;
    QTableWidget *OM_COM1_StringGrid = nullptr;
    QCheckBox *Enable_COM2_CheckBox = nullptr;
    QTableWidget *OM_COM2_StringGrid = nullptr;

signals:
    // The close handler: online mode stops.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void Show_OM_Data();
    void Decode_OM_COM_Data(const QByteArray &data, int port);
    void ClearComGrids();

    // The COM grids were emptied since the window was shown.
    bool bFirstValues = false;
    std::vector<uint32_t> caSts;
    QByteArray sOM_Data;
};
