// The field-string codecs over any text of a description or a request: register definitions,
// live-value and command entries, Modbus request strings and the small text routines. What a
// writer gives back reads again into the same fields.
#include "core/FieldCodecs.h"
#include "core/Win1252.h"
#include "interpreter/InterpreterSettings.h"

#include <cstdint>
#include <cstdlib>

namespace {

void registerDefinitionRoundTrip(const QString &text)
{
    TModbusRTU_RegisterDef def;
    QString error;
    SetModbusRTUSingleFormatEntry2Record(def, text, error);
    QString written;
    if (SetModbusRTURecord2SingleFormatEntry(def, written) != 0)
        return;  // too long for one entry: reported, nothing to compare
    TModbusRTU_RegisterDef back;
    SetModbusRTUSingleFormatEntry2Record(back, written, error);
    QString again;
    SetModbusRTURecord2SingleFormatEntry(back, again);
    if (again != written)
        std::abort();
}

void modbusRequestRoundTrip(const QString &text)
{
    uint8_t slave = 0, fct = 0;
    uint16_t addr = 0, count = 0;
    QString data;
    if (GetModbusEntries(text, slave, fct, addr, count, data) != 0)
        return;
    QString request;
    SetModbusEntries(request, slave, fct, addr, count, data);
    if (fct == 6 || fct == 16)
        request += data + QLatin1Char(';');
    uint8_t slave2 = 0, fct2 = 0;
    uint16_t addr2 = 0, count2 = 0;
    QString data2;
    GetModbusEntries(request, slave2, fct2, addr2, count2, data2);
    if (slave2 != slave || fct2 != fct || addr2 != addr || count2 != count)
        std::abort();

    uint16_t transaction = 0, protocol = 0;
    uint8_t unit = 0;
    GetModbusMBAPEntries(text, transaction, protocol, unit, fct, addr, count, data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = Win1252::toUnicode(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));

    registerDefinitionRoundTrip(text);
    modbusRequestRoundTrip(text);

    TInstValueEntryFields value;
    GetFormatEntries(text, value);
    QString entry;
    SetFormatEntries2String(entry, value);
    TCmdEntryFields cmd;
    GetCmdFormatEntries(text, cmd);
    SetCmdFormatEntries2String(entry, cmd);

    QStringList parts;
    DecodeNameStr(text, parts);
    QString parsed;
    ParseString(text, parsed);
    CheckIntArg(text);
    StrToIntDef(text, 0);
    StrToInt64Def(text, 0);
    HexStrToIntDef(text, 0);
    const double d = StrToFloatDef(text, 0.0);
    FloatToStrGeneral(d);
    return 0;
}
