/*
 * Fills a new settings record on each call; fields not assigned here keep what
 * TInterpreterSettings gives them.
 */
#include "interpreter/SearchProtocolSettings.h"

TInterpreterSettings SearchProtocolSettings()
{
    TInterpreterSettings v;
    v.uNumRetries = 0;
    v.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[enVAREK_INTERPRETER]);
    v.sEndeKennung = QStringLiteral("\r");
    v.sEndeKennungAntwort = QStringLiteral("\r");
    v.sIdentifikationsNummer = QStringLiteral("99");
    v.sTeleNrMomentanwerte = QStringLiteral("1");
    v.sCmdMomentanwerte = QStringLiteral("TR");
    v.iNumCharsPerCmd = 2;
    v.bSTX_ETX_Frame_4_Cmds_Req = false;
    v.bSTX_ETX_Frame_4_Cmds_Answer = false;
    v.bSTX_ETX_Frame_4_InstValues = false;
    v.bChecksum4TeleOnly = true;
    // Keeps the reader thread from sending live-value requests between the posted search commands.
    v.bPollInstValues = false;
    v.iTimeoutRead = 500;
    v.iTimeoutWrite = 500;
    v.iDelayTimeAfterCmd = 20;
    // Makes iTimeoutRead the length of each read, answered or not: doubling 500 doubles the wait.
    v.bAlwaysWaitUntilTimeout = true;
    return v;
}
