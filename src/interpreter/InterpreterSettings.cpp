/*
 * Prepares an instrument's settings for one language and converts Modbus register definitions
 * between text and record. Both CopyInterpreterSettings calls run through copyPrepared, which
 * picks a telegram's lists, lets the Modbus status list override them and only then copies the
 * finished record for the terminal. A register definition passes through two stages in either
 * direction: the single entry string, its separate text fields and the typed record. No state is
 * kept between calls; results go into the records passed in.
 */
#include "interpreter/InterpreterSettings.h"

#include "core/ErrorCodes.h"

#include <charconv>

namespace {

// Accepts the text only when from_chars consumes all of it, so "12" gives 12 while "12a", " 12"
// and an empty text give -1, which copyPrepared takes as "no telegram".
int teleNumberOf(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    int value = 0;
    const char *end = bytes.constData() + bytes.size();
    const auto [ptr, ec] = std::from_chars(bytes.constData(), end, value);
    return ec == std::errc() && ptr == end && !bytes.isEmpty() ? value : -1;
}

void copyPrepared(TInterpreterSettings *pSettings, const QString &sInterpreter,
                  TInterpreterSettings *pIntSettings4Terminal, int iTeleNo2Load, bool bEnglish)
{
    if (!pSettings)
        return;
    // A reference suffices here: the assignments below replace other lists of pSettings, not the
    // telegram list being walked.
    const QList<TVarekTelegramm> &telegrams = bEnglish ? pSettings->aConfigTeleValues_ENG
                                                       : pSettings->aConfigTeleValues;
    if (!telegrams.isEmpty()) {
        // An explicit number wins over the configured one: with "3" in the settings, iTeleNo2Load
        // 5 selects telegram 5 and -1 selects telegram 3. If no telegram matches, the current
        // lists stay as they are.
        int teleNo = teleNumberOf(pSettings->sTeleNrMomentanwerte);
        if (iTeleNo2Load >= 0)
            teleNo = iTeleNo2Load;
        if (teleNo != -1) {
            for (const TVarekTelegramm &tele : telegrams) {
                if (tele.iTeleNr != teleNo)
                    continue;
                // Only the first telegram of that number counts.
                if (!tele.aConfigInstValues.isEmpty())
                    pSettings->aConfigInstValues = tele.aConfigInstValues;
                // Value and status lists are replaced independently, so a telegram that defines
                // just one of them leaves the other as it was.
                if (!tele.aConfigSensorStatus.isEmpty())
                    pSettings->aConfigSensorStatus = tele.aConfigSensorStatus;
                break;
            }
        }
    }

    if (sInterpreter == QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_INTERPRETER])
        || sInterpreter == QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_TCP_IP_INTERPRETER])) {
        // Comes after the telegram choice on purpose: for the Modbus protocols a non-empty status
        // list from here overrides one taken from a telegram.
        const QList<TStatusConfig> &status = bEnglish ? pSettings->ModbusRTU.aConfigSensorStatus_ENG
                                                      : pSettings->ModbusRTU.aConfigSensorStatus;
        if (!status.isEmpty())
            pSettings->aConfigSensorStatus = status;
    }

    // Must stay last, since the copy has to contain the lists chosen above. The English register
    // definitions replace aRegisterDef in the copy alone; pSettings keeps its German ones, and
    // passing the same record twice skips this step.
    if (pIntSettings4Terminal && pIntSettings4Terminal != pSettings) {
        // Records are values: the copy owns its lists, later edits of either stay apart.
        *pIntSettings4Terminal = *pSettings;
        if (bEnglish && !pSettings->ModbusRTU.aRegisterDef_ENG.isEmpty())
            pIntSettings4Terminal->ModbusRTU.aRegisterDef = pSettings->ModbusRTU.aRegisterDef_ENG;
    }
}

}  // namespace

void CopyInterpreterSettings_DEU(TInterpreterSettings *pSettings, const QString &sInterpreter,
                                 TInterpreterSettings *pIntSettings4Terminal, int iTeleNo2Load)
{
    copyPrepared(pSettings, sInterpreter, pIntSettings4Terminal, iTeleNo2Load, false);
}

void CopyInterpreterSettings_ENG(TInterpreterSettings *pSettings, const QString &sInterpreter,
                                 TInterpreterSettings *pIntSettings4Terminal, int iTeleNo2Load)
{
    copyPrepared(pSettings, sInterpreter, pIntSettings4Terminal, iTeleNo2Load, true);
}

// Texts that are no number fall back to a default instead of failing. An address of 70000 ends up
// as 4464 (70000 - 65536).
int32_t SetModbusRTUFormatEntries2Record(TModbusRTU_RegisterDef &def,
                                         const TModbusRTU_RegisterDefFields &fields)
{
    // Higher bits of an address outside 16 bits are dropped, as the record's width demands.
    def.uRegAddr = static_cast<uint16_t>(StrToIntDef(fields.sRegAddress, 0));
    def.sName = CutText255(fields.sName);
    def.sParaName = CutText255(fields.sParaName);
    def.sUnit = CutText255(fields.sUnit);
    // The default is 1 and not 0 because this value serves as a divisor of the raw integer.
    def.iMultiplikator = StrToIntDef(fields.sMultiplier, 1);
    // The loop index is itself the stored type code, so the rows of the name table must stay in
    // the order of the enum. The comparison is exact, including upper and lower case.
    for (int type = enU8; type <= enMB_DOUBLE; ++type) {
        if (fields.sType == QLatin1String(aMODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES[type])) {
            def.uDataType = static_cast<uint8_t>(type);
            break;
        }
    }
    def.sByteOrder = CutText255(fields.sByteOrder);
    def.iTX83_TypeID = StrToIntDef(fields.sTx83_TypeID, 0);
    def.iTX83_UnitID = StrToIntDef(fields.sTx83_UnitID, 0);
    def.bVkrAdd2ChList = StrToIntDef(fields.sVkrAdd2Archive, 0) != 0;
    // An unreadable limit becomes STR_TO_FLOAT_DEF_VALUE, which keeps it apart from a limit
    // entered as 0 as long as that constant is not 0.
    def.dVkrMIN = StrToFloatDef(fields.sVkrMIN, STR_TO_FLOAT_DEF_VALUE);
    def.dVkrMAX = StrToFloatDef(fields.sVkrMAX, STR_TO_FLOAT_DEF_VALUE);
    return ERROR_NO_ERROR;
}

// Splits the entry into its text fields first and then converts them; errorText is handed to the
// splitting step alone.
int32_t SetModbusRTUSingleFormatEntry2Record(TModbusRTU_RegisterDef &def, const QString &entry,
                                             QString &errorText)
{
    TModbusRTU_RegisterDefFields fields;
    GetModbusRTUFormatEntries(entry, fields, errorText);
    SetModbusRTUFormatEntries2Record(def, fields);
    return ERROR_NO_ERROR;
}

int32_t SetModbusRTURecord2FormatEntries(const TModbusRTU_RegisterDef &def,
                                         TModbusRTU_RegisterDefFields &fields)
{
    fields.sRegAddress = QString::number(def.uRegAddr);
    fields.sName = def.sName;
    fields.sParaName = def.sParaName;
    fields.sUnit = def.sUnit;
    fields.sMultiplier = QString::number(def.iMultiplikator);
    // The range check protects the table access: a record never given a type still holds 0 and
    // yields an empty text.
    fields.sType = def.uDataType >= enU8 && def.uDataType <= enMB_DOUBLE
                       ? QString::fromLatin1(aMODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES[def.uDataType])
                       : QString();
    fields.sByteOrder = def.sByteOrder;
    fields.sTx83_TypeID = QString::number(def.iTX83_TypeID);
    fields.sTx83_UnitID = QString::number(def.iTX83_UnitID);
    fields.sVkrAdd2Archive = def.bVkrAdd2ChList ? QStringLiteral("1") : QStringLiteral("0");
    fields.sVkrMIN = FloatToStrGeneral(def.dVkrMIN);
    fields.sVkrMAX = FloatToStrGeneral(def.dVkrMAX);
    return ERROR_NO_ERROR;
}

int32_t SetModbusRTURecord2SingleFormatEntry(const TModbusRTU_RegisterDef &def, QString &entry)
{
    TModbusRTU_RegisterDefFields f;
    SetModbusRTURecord2FormatEntries(def, f);
    // The position in this list is the format of the entry, so reordering it changes the stored
    // strings. The type ID precedes the unit ID, the reverse of their declaration order in the
    // record.
    entry = JoinFields({f.sRegAddress, f.sName, f.sParaName, f.sUnit, f.sMultiplier, f.sType,
                        f.sByteOrder, f.sTx83_TypeID, f.sTx83_UnitID, f.sVkrAdd2Archive, f.sVkrMIN,
                        f.sVkrMAX});
    return ERROR_NO_ERROR;
}

// Scalar settings and the whole Modbus part survive, including its status lists, so a later
// CopyInterpreterSettings call for a Modbus protocol can fill aConfigSensorStatus again.
void Cleanup_InterpreterSettings(TInterpreterSettings *settings)
{
    if (!settings)
        return;
    settings->aConfigInstValues.clear();
    settings->aConfigInstValuesEnable.clear();
    // Iterating by non-const reference detaches a shared list first, so other copies of the record
    // keep their telegrams.
    for (auto &tele : settings->aConfigTeleValues) {
        tele.aConfigInstValues.clear();
        tele.aConfigSensorStatus.clear();
    }
    settings->aConfigTeleValues.clear();
    for (auto &tele : settings->aConfigTeleValues_ENG) {
        tele.aConfigInstValues.clear();
        tele.aConfigSensorStatus.clear();
    }
    settings->aConfigTeleValues_ENG.clear();
    settings->aConfigExtraDBaseCols.clear();
    settings->aConfigCmds.clear();
    settings->aConfigCmds_ENG.clear();
    settings->aConfigSensorStatus.clear();
}
