/*
 * Brings an instrument's settings into the state for one language by moving the chosen lists into
 * the fields that hold the active ones. The two public functions differ only in a language flag
 * passed to one shared routine. It applies the telegram first, then the Modbus status list, and
 * copies the finished record last, so the order decides which list wins. The source record is
 * changed in place, and an empty list replaces nothing, so what an earlier call put there can
 * remain.
 */
#include "logger/model/VkrInterpreterSettings.h"

#include <charconv>

namespace {

// The whole text must be a number: an empty text, "5a", " 5", "+5" or a value too large for int
// gives -1, which the caller takes as "no telegram chosen".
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
    // A reference into pSettings itself; the loop below writes to other lists of the record, so
    // the one being walked stays intact.
    const QList<TVarekTelegramm> &telegrams = bEnglish ? pSettings->aConfigTeleValues_ENG
                                                       : pSettings->aConfigTeleValues;
    if (!telegrams.isEmpty()) {
        int teleNo = teleNumberOf(pSettings->sTeleNrMomentanwerte);
        // An explicit number, including 0, takes precedence over the one named in the settings.
        if (iTeleNo2Load >= 0)
            teleNo = iTeleNo2Load;
        if (teleNo != -1) {
            for (const TVarekTelegramm &tele : telegrams) {
                if (tele.iTeleNr != teleNo)
                    continue;
                // Only the first telegram of that number counts.
                if (!tele.aConfigInstValues.isEmpty())
                    pSettings->aConfigInstValues = tele.aConfigInstValues;
                if (!tele.aConfigSensorStatus.isEmpty())
                    pSettings->aConfigSensorStatus = tele.aConfigSensorStatus;
                break;
            }
        }
    }

    // Runs after the telegram, so a non-empty Modbus status list replaces the telegram's status
    // list, while its value list stays.
    if (sInterpreter == QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_INTERPRETER])
        || sInterpreter == QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_TCP_IP_INTERPRETER])) {
        const QList<TStatusConfig> &status = bEnglish ? pSettings->ModbusRTU.aConfigSensorStatus_ENG
                                                      : pSettings->ModbusRTU.aConfigSensorStatus;
        if (!status.isEmpty())
            pSettings->aConfigSensorStatus = status;
    }

    if (pIntSettings4Terminal && pIntSettings4Terminal != pSettings) {
        // Records are values: the copy owns its lists, later edits of either stay apart.
        *pIntSettings4Terminal = *pSettings;
        // The English register definitions go only into the terminal copy; pSettings keeps its
        // own, and without a separate copy this step does not happen.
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
