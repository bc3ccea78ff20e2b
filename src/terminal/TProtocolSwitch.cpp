/*
 * Builds the ordered command list for a protocol switch and sends nothing itself. The current
 * protocol picks the direction, and an unsupported one gives an empty list. The steps up to the
 * interpreter change are worded in the old protocol and the closing lock or save in the new one,
 * so their order must stay.
 */
#include "terminal/TProtocolSwitch.h"

#include "core/TypesUnit.h"

namespace {

const QString kVarek = QStringLiteral("VAREK");
const QString kModbusRtu = QStringLiteral("MODBUS RTU");
constexpr int32_t kRegUnlock = 40009;
constexpr int32_t kRegInterpreter = 40013;

// Both parts are needed: a command name without a value, or with a negative one, counts as no
// save.
bool hasSave(const ProtocolSwitchDevice &d) { return !d.saveCmd.isEmpty() && d.saveValue >= 0; }

QList<FirmwareQueuedCmd> towardsModbus(const ProtocolSwitchDevice &d, std::optional<int32_t> newId)
{
    QList<FirmwareQueuedCmd> cmds;
    const int32_t code = d.family ? d.familyAccessCode : d.pwCI;
    cmds.append({d.id + QStringLiteral("KY") + QString::number(code), -1, QStringLiteral("KY")});
    QString target = d.id;
    int32_t targetNo = BusIdNumber(d.id, 1);
    if (newId) {
        // Still addressed to the old ID; the commands after it must use the new one. With newId 7,
        // the target becomes "07", the next command "07CI1", and the Modbus write goes to slave 7.
        cmds.append({d.id + QStringLiteral("ID") + QString::number(*newId), -1, QStringLiteral("ID")});
        target = QString::number(*newId).rightJustified(2, QLatin1Char('0'));
        targetNo = *newId;
    }
    cmds.append({target + QStringLiteral("CI1"), -1, QStringLiteral("CI")});
    if (d.family) {
        cmds.append({ModbusWrite32Request(targetNo, kRegUnlock, 0), enMODBUS_RTU_INTERPRETER, QStringLiteral("KY0")});
    } else if (hasSave(d) && d.saveRegister >= 1) {
        cmds.append({ModbusWrite32Request(targetNo, d.saveRegister, d.saveValue), enMODBUS_RTU_INTERPRETER,
                     d.saveCmd + QString::number(d.saveValue)});
    }
    return cmds;
}

QList<FirmwareQueuedCmd> towardsVarek(const ProtocolSwitchDevice &d)
{
    QList<FirmwareQueuedCmd> cmds;
    const int32_t slave = BusIdNumber(d.id, 1);
    const int32_t code = d.family ? d.familyAccessCode : d.pwCI;
    // The unlock precedes the write to the interpreter register, as KY precedes CI in the other
    // direction.
    cmds.append({ModbusWrite32Request(slave, kRegUnlock, code), -1, QStringLiteral("KY")});
    cmds.append({ModbusWrite32Request(slave, kRegInterpreter, 0), -1, QStringLiteral("CI")});
    if (d.family) {
        cmds.append({QStringLiteral("KY0"), enVAREK_INTERPRETER, QStringLiteral("KY0")});
    } else if (hasSave(d)) {
        const QString save = d.saveCmd + QString::number(d.saveValue);
        cmds.append({save, enVAREK_INTERPRETER, save});
    }
    return cmds;
}

}  // namespace

bool ProtocolSwitchSupported(const QString &protocol) { return protocol == kVarek || protocol == kModbusRtu; }

QList<FirmwareQueuedCmd> ProtocolSwitchCmds(const ProtocolSwitchDevice &device, std::optional<int32_t> newId)
{
    if (device.protocol == kVarek)
        return towardsModbus(device, newId);
    if (device.protocol == kModbusRtu)
        return towardsVarek(device);
    return {};
}
