// The command sequences around a firmware download, per protocol and device kind.
#include "terminal/TFirmwareUpdate.h"

#include "terminal/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// The code 1234 is what devices outside the family are unlocked with; family devices ignore it and
// use their own access code.
FirmwareUpdateDevice device(const QString &protocol, const QString &id, bool family)
{
    FirmwareUpdateDevice d;
    d.protocol = protocol;
    d.id = id;
    d.family = family;
    d.pwFB = 1234;
    return d;
}

// Joins each command with its error key, so one comparison covers both and the order of the queue.
QStringList texts(const FirmwareSequence &seq)
{
    QStringList out;
    for (const FirmwareQueuedCmd &c : seq.cmds)
        out << c.cmd + QLatin1Char('|') + c.errorKey;
    return out;
}

}  // namespace

TEST(TFirmwareUpdate, SequencesUnlockAndSetTheBootFlagPerProtocol)
{
    struct Case { FirmwareUpdateDevice d; QStringList prep; QStringList close; };
    // KY unlocks and has to come before FB, which is 0 ahead of the download and 1 after it. Over
    // Modbus both are writes of two registers: 40009 is 9C49, 40001 is 9C41, and the codes 8397
    // and 1234 become 20CD and 04D2. The id turns hexadecimal there as well, 17 to 11. ASCII has
    // no closing sequence, and Modbus over TCP has neither.
    const Case cases[] = {
        {device("VAREK", "00", true), {"00KY8397|KY", "00FB0|FB"}, {"00KY8397|KY", "00FB1|FB"}},
        {device("VAREK", "01", false), {"01KY1234|KY", "01FB0|FB"}, {"01KY1234|KY", "01FB1|FB"}},
        {device("MODBUS RTU", "5", true), {"05;9C49;10;02;000020CD;|KY", "05;9C41;10;02;00000000;|FB"},
         {"05;9C49;10;02;000020CD;|KY", "05;9C41;10;02;00000001;|FB"}},
        {device("MODBUS RTU", "17", false), {"11;9C49;10;02;000004D2;|KY", "11;9C41;10;02;00000000;|FB"},
         {"11;9C49;10;02;000004D2;|KY", "11;9C41;10;02;00000001;|FB"}},
        {device("ASCII", "01", false), {"01KY1234|KY", "01FB0|FB"}, {}},
        {device("MODBUS OVER TCP/IP", "01", false), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.d.protocol.toStdString() + " " + c.d.id.toStdString());
        const FirmwareSequence prep = FirmwarePreparation(c.d);
        EXPECT_EQ(texts(prep), c.prep);
        // Without a reset sequence the message stays on, even where no command is queued.
        EXPECT_TRUE(prep.showRestartMsg);
        EXPECT_EQ(texts(FirmwareClosing(c.d)), c.close);
        for (const FirmwareQueuedCmd &cmd : prep.cmds)
            EXPECT_EQ(cmd.interpreterType, -1);
    }
    EXPECT_FALSE(FirmwareUpdateSupported(QStringLiteral("MODBUS OVER TCP/IP")));
    EXPECT_TRUE(FirmwareUpdateSupported(QStringLiteral("ASCII")));
}

TEST(TFirmwareUpdate, FamilyAccessCodeComesFromTheSetting)
{
    FirmwareUpdateDevice d = device("VAREK", "00", true);
    // Replaces the 8397 seen in the family sequences above.
    d.familyAccessCode = 4711;
    EXPECT_EQ(FirmwarePreparation(d).cmds.first().cmd, QStringLiteral("00KY4711"));
}

TEST(TFirmwareUpdate, ResetSequencesFollowTheBootFlagAndSuppressTheRestartMessage)
{
    FirmwareUpdateDevice varek = device("VAREK", "01", false);
    // The reset command gets the device id in front and goes last, after the boot flag is set.
    varek.resetSeqVarek = {"RS"};
    const FirmwareSequence v = FirmwarePreparation(varek);
    EXPECT_EQ(texts(v), (QStringList{"01KY1234|KY", "01FB0|FB", "01RS|RS"}));
    EXPECT_FALSE(v.showRestartMsg);

    FirmwareUpdateDevice rtu = device("MODBUS RTU", "5", false);
    // Register and value come in pairs: 40021 is 9C55, and 1 fills two registers.
    rtu.resetSeqModbusRtu = {"40021", "1"};
    const FirmwareSequence r = FirmwarePreparation(rtu);
    EXPECT_EQ(texts(r).last(), QStringLiteral("05;9C55;10;02;00000001;|FB"));
    EXPECT_FALSE(r.showRestartMsg);
    EXPECT_TRUE(r.notes.isEmpty());

    // An odd item count: the register without its value is skipped and noted, never written with 0.
    rtu.resetSeqModbusRtu = {"40021", "1", "40030"};
    const FirmwareSequence odd = FirmwarePreparation(rtu);
    // Unlocking, boot flag and the one complete pair make three commands.
    EXPECT_EQ(odd.cmds.size(), 3);
    EXPECT_TRUE(odd.notes.contains(QStringLiteral("40030")));
}
