// The terminal's live-value presets on a running link: the logger's configuration request.
#include "terminal/TTerminal_Form.h"

#include "core/FieldCodecs.h"
#include "sim/VarekSimInstrument.h"
#include "support/EventPump.h"
#include "support/PtyPair.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "terminal/TerminalWindow.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPort = 73;

// Reduces each configured live-value entry to its sBezeichnerStr, in list order and with
// duplicates kept, so that a caller can compare both the number of entries and their sequence.
QStringList EntryNames(const TInterpreterSettings &s)
{
    QStringList names;
    for (const QString &e : s.aConfigInstValues) {
        TInstValueEntryFields f;
        GetFormatEntries(e, f);
        names.append(f.sBezeichnerStr);
    }
    return names;
}

}  // namespace

TEST(TerminalLiveValues, LoggerAnswersItsConfigurationRequestWithItsLiveValues)
{
    // The form is declared after the simulated logger and the pseudo-terminal, so it is destroyed
    // before them, while the other end of its link still exists.
    TempDataHome home;
    ScriptedPrompts prompts;
    PtyPair pty;
    pty.mapToComPort(kPort);
    VarekSimInstrument sim;
    sim.attachFd(pty.master());
    // The literal is split because a hex escape takes in every hex digit that follows: joined up,
    // the C of the unit would be read as part of \xB0.
    sim.setRawAnswer("mm", "\x02" "1;Temp;[\xB0" "C];2;Wind;[m/s];\x03\r");
    sim.start();

    TTerminal_Form form;
    TTerminalDeviceDetails d;
    d.DevPara.sName = QStringLiteral("Datalogger-VKR");
    d.DevPara.sInterpreter = QStringLiteral("VAREK");
    d.DevPara.sPort = QStringLiteral("COM%1").arg(kPort);
    d.DevPara.sBaudrate = QStringLiteral("9600");
    d.DevPara.iDatabits = 8;
    d.DevPara.sId = QStringLiteral("01");
    d.DevPara.sTT = QStringLiteral("0");
    d.iTimeoutRead = 300;
    d.iTimeoutWrite = 300;
    form.SetDeviceDetails(d);
    form.show();
    ASSERT_TRUE(PumpUntil([&] { return sim.requestCount() >= 1; }, 3000));
    EXPECT_EQ(sim.requests().value(0), "01mm CFG \r");
    // The logger ends its answer by falling silent: the read timeout of 4 s counts as success.
    ASSERT_TRUE(PumpUntil([&] { return EntryNames(form.InterpreterSettings()).size() == 5; }, 8000));
    // Only Temp and Wind occur in the logger's answer. The entry ahead of them and the two behind
    // are added around it, which makes the five waited for above, with Uhrzeit counted twice.
    EXPECT_EQ(EntryNames(form.InterpreterSettings()), (QStringList{"Uhrzeit", "Temp", "Wind", "Datum", "Uhrzeit"}));
    EXPECT_TRUE(prompts.Texts(QStringLiteral("message")).isEmpty());
    EXPECT_TRUE(form.HasReaderThread());  // the link was built anew
    form.close();
}
