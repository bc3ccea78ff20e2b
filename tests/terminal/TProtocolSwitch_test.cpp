// The protocol switch's command sequences in both directions.
#include "terminal/TProtocolSwitch.h"

#include "terminal/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

ProtocolSwitchDevice device(const QString &protocol, const QString &id, bool family)
{
    ProtocolSwitchDevice d;
    d.protocol = protocol;
    d.id = id;
    d.family = family;
    d.pwCI = 861;
    return d;
}

// Flattens each command to "command|interpreter type|error key", so a whole sequence compares as
// one list and a mismatch prints readably.
QStringList texts(const QList<FirmwareQueuedCmd> &cmds)
{
    QStringList out;
    for (const FirmwareQueuedCmd &c : cmds)
        out << QStringLiteral("%1|%2|%3").arg(c.cmd).arg(c.interpreterType).arg(c.errorKey);
    return out;
}

}  // namespace

TEST(TProtocolSwitch, SequencesPerDirectionAndDeviceKind)
{
    ProtocolSwitchDevice withSave = device("VAREK", "00", false);
    withSave.saveCmd = "SP";
    withSave.saveValue = 1;
    withSave.saveRegister = 40100;
    ProtocolSwitchDevice noRegister = withSave;
    noRegister.id = "03";
    noRegister.saveRegister = 0;
    ProtocolSwitchDevice toVarekSave = device("MODBUS RTU", "5", false);
    toVarekSave.saveCmd = "SP";
    toVarekSave.saveValue = 0;

    struct Case { ProtocolSwitchDevice d; std::optional<int32_t> newId; QStringList cmds; };
    // In the first case the commands after ID5 already address 05, and the save goes out as a
    // Modbus write to 0x9CA4 = 40100 with value 1. A save register of 0 drops that step, and
    // without a new ID the old one stays. The family uses 8397 in place of pwCI, as 0x20CD in the
    // other direction, where ID 120 becomes 78 and the text command with type 2 comes last. ASCII
    // yields an empty list.
    const Case cases[] = {
        {withSave, 5, {"00KY861|-1|KY", "00ID5|-1|ID", "05CI1|-1|CI", "05;9CA4;10;02;00000001;|4|SP1"}},
        {noRegister, std::nullopt, {"03KY861|-1|KY", "03CI1|-1|CI"}},
        {device("VAREK", "00", true), 12, {"00KY8397|-1|KY", "00ID12|-1|ID", "12CI1|-1|CI", "0C;9C49;10;02;00000000;|4|KY0"}},
        {device("MODBUS RTU", "120", true), std::nullopt,
         {"78;9C49;10;02;000020CD;|-1|KY", "78;9C4D;10;02;00000000;|-1|CI", "KY0|2|KY0"}},
        {toVarekSave, std::nullopt, {"05;9C49;10;02;0000035D;|-1|KY", "05;9C4D;10;02;00000000;|-1|CI", "SP0|2|SP0"}},
        {device("ASCII", "01", false), std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.d.protocol.toStdString() + " " + c.d.id.toStdString());
        EXPECT_EQ(texts(ProtocolSwitchCmds(c.d, c.newId)), c.cmds);
    }
    EXPECT_FALSE(ProtocolSwitchSupported(QStringLiteral("MODBUS OVER TCP/IP")));
    EXPECT_FALSE(ProtocolSwitchSupported(QStringLiteral("ASCII")));
}
