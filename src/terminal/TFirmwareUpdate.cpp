/*
 * Turns a device's protocol, bus ID and passwords into the request texts that go around a firmware
 * transfer. FirmwarePreparation and FirmwareClosing pick the steps by protocol and share
 * addUnlockAndBootFlag, which words them as Modbus writes or as plain text commands. The order of
 * the list matters: the unlock goes before the boot flag, and a reset comes last.
 */
#include "terminal/TFirmwareUpdate.h"

#include "core/FieldCodecs.h"

#include <QCoreApplication>

namespace {

const QString kVarek = QStringLiteral("VAREK");
const QString kModbusRtu = QStringLiteral("MODBUS RTU");
const QString kAscii = QStringLiteral("ASCII");

constexpr int32_t kRegUnlock = 40009;
constexpr int32_t kRegBootFlag = 40001;

QString modbusWrite(const FirmwareUpdateDevice &d, int32_t reg, int64_t value)
{
    return ModbusWrite32Request(BusIdNumber(d.id, 1), reg, value);
}

int32_t unlockCode(const FirmwareUpdateDevice &d) { return d.family ? d.familyAccessCode : d.pwFB; }

// The value on the wire is the inverse of bootFlagOn on both kinds of link: 0 switches the flag on
// and 1 switches it off.
void addUnlockAndBootFlag(const FirmwareUpdateDevice &d, bool bootFlagOn, FirmwareSequence &seq)
{
    if (d.protocol == kModbusRtu) {
        seq.cmds.append({modbusWrite(d, kRegUnlock, unlockCode(d)), -1, QStringLiteral("KY")});
        seq.cmds.append({modbusWrite(d, kRegBootFlag, bootFlagOn ? 0 : 1), -1, QStringLiteral("FB")});
        return;
    }
    seq.cmds.append({d.id + QStringLiteral("KY") + QString::number(unlockCode(d)), -1, QStringLiteral("KY")});
    seq.cmds.append({d.id + (bootFlagOn ? QStringLiteral("FB0") : QStringLiteral("FB1")), -1, QStringLiteral("FB")});
}

void addModbusResetSequence(const FirmwareUpdateDevice &d, FirmwareSequence &seq)
{
    const QStringList &items = d.resetSeqModbusRtu;
    // Items alternate register, value. The i + 1 bound stops before an unpaired last item: three
    // items give one write, and the third goes to notes.
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        const int32_t reg = StrToIntDef(items[i], 1);
        const int64_t value = StrToIntDef(items[i + 1], 0);
        seq.cmds.append({modbusWrite(d, reg, value), -1, QStringLiteral("FB")});
    }
    // A register without its value is never written with an invented one.
    if (items.size() % 2 != 0)
        seq.notes += QCoreApplication::translate("TFirmwareUpdate",
                                                 "Rücksetzsequenz: Register %1 ohne Wert, nicht geschrieben")
                         .arg(items.last()) +
                     QStringLiteral("\r\n");
}

}  // namespace

// Works on the low 32 bits, so -1 with 8 digits gives FFFFFFFF. Padding first and then cutting
// from the right gives exactly the asked width: 40001 with 4 digits is 9C41, 5 with 2 digits is
// 05.
QString HexDigits(int64_t value, int digits)
{
    return QString::number(uint32_t(value), 16).toUpper().rightJustified(digits, QLatin1Char('0')).right(digits);
}

int32_t BusIdNumber(const QString &id, int32_t fallback)
{
    // The flag tells a real 0 from text that is no number: "00" gives 0, an empty ID the fallback.
    bool ok = false;
    const int32_t v = id.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// Slave 1, register 40001 and value 1 give "01;9C41;10;02;00000001;". The 10 is hexadecimal, so
// function 16, and the eight digits fill the two registers.
QString ModbusWrite32Request(int32_t slave, int32_t reg, int64_t value)
{
    return HexDigits(slave, 2) + QLatin1Char(';') + HexDigits(reg, 4) + QStringLiteral(";10;02;") +
           HexDigits(value, 8) + QLatin1Char(';');
}

bool FirmwareUpdateSupported(const QString &protocol)
{
    return protocol == kVarek || protocol == kModbusRtu || protocol == kAscii;
}

FirmwareSequence FirmwarePreparation(const FirmwareUpdateDevice &d)
{
    FirmwareSequence seq;
    if (d.protocol == kVarek) {
        addUnlockAndBootFlag(d, true, seq);
        if (!d.resetSeqVarek.isEmpty()) {
            seq.showRestartMsg = false;
            for (const QString &item : d.resetSeqVarek)
                seq.cmds.append({d.id + item, -1, item});
        }
    } else if (d.protocol == kModbusRtu) {
        addUnlockAndBootFlag(d, true, seq);
        // A family device gets no Modbus reset sequence, so its restart message stays on.
        if (!d.family && !d.resetSeqModbusRtu.isEmpty()) {
            seq.showRestartMsg = false;
            addModbusResetSequence(d, seq);
        }
    } else if (d.protocol == kAscii) {
        seq.cmds.append({d.id + QStringLiteral("KY") + QString::number(d.pwFB), -1, QStringLiteral("KY")});
        seq.cmds.append({d.id + QStringLiteral("FB0"), -1, QStringLiteral("FB")});
    }
    return seq;
}

FirmwareSequence FirmwareClosing(const FirmwareUpdateDevice &d)
{
    FirmwareSequence seq;
    if (d.protocol == kVarek || d.protocol == kModbusRtu)
        addUnlockAndBootFlag(d, false, seq);
    return seq;
}
