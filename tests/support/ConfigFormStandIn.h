#pragma once
// A configuration window that keeps the calls' arguments, for the tests of the main window.
#include "app/ConfigWindowHook.h"

#include <QList>

class TConfigFormStandIn : public IConfigWindow
{
public:
    void SetDeviceDetails(const TConfigDeviceDetails &details) override { Calls.append(details); }
    int ShowModal() override
    {
        ++iShown;
        return 0;
    }

    QList<TConfigDeviceDetails> Calls;
    int iShown = 0;
};
