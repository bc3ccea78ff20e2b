#pragma once
#include "app/TDeviceSearch.h"
#include "core/AutoDetectResult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The main window's way into the terminal without a search: the user picks interface, port,
// protocol and baud rate in the small choice dialogs and gives bus ID and FB password; the
// terminal then gets a row of its own for that instrument.
class TTerminalLauncher
{
public:
    struct Inputs {
        QStringList slPorts;        // the main window's port list
        int iCurrentPort = -1;      // the port chosen in that list, -1 for none
        TSearchFormValues Form;     // interface choice, framing, TCP fields and timeouts
        QList<TAutoDetectDevPara> *pDevParaDetails = nullptr;  // holds the row while the terminal runs
    };

    explicit TTerminalLauncher(Inputs inputs);
    // Runs the dialogs and shows the terminal; every way out leaves the results as they were.
    void StartTerminalFunc();

private:
    struct PortChoice {
        bool bSerial = true;
        int iPortIndex = 0;
    };

    std::optional<PortChoice> ChooseInterfaceAndPort();
    TAutoDetectDevPara TemporaryRow(int protocol, const PortChoice &port) const;
    void FillLinkValues(TAutoDetectDevPara &row, bool bSerial, int baudrate) const;
    // Bus ID into the row; the FB password comes back (861 unless the user gives another).
    int AskBusIdAndPassword(TAutoDetectDevPara &row, int protocol) const;
    TTerminalDeviceDetails DetailsFor(const TAutoDetectDevPara &row, int fbPassword, int baudrate) const;

    Inputs m_in;
};
