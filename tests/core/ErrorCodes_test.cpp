/*
 * Holds the error-code catalogue against kExpected, a second table with each constant, its number
 * as a plain literal and its German text. One test walks that table and asks GetErrorString for
 * every number, another compares the set of numbers with what ErrorCodeCatalogue() returns, so a
 * code missing on either side fails. The remaining two probe numbers that have no text of their
 * own and texts that contain an umlaut. The tests share nothing but the constant table, so their
 * order does not matter. Adding, dropping or renumbering a code means changing kExpected together
 * with the catalogue.
 */
#include "core/ErrorCodes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Rows are filled by position. The first two members have the same type, so the compiler accepts
// them in swapped order; keep the named constant first and the literal second, or the roles
// described below are reversed.
struct ExpectedText {
    // Takes its value from the header, so it moves along when a constant is renumbered there.
    int32_t constant;
    // Stays put when the header changes. If ERROR_WRONG_DEVICE_NAME became -2, constant would be
    // -2 while code remained -1, and the first test would fail on that row.
    int32_t code;
    // Zero-terminated UTF-16, because QString::fromUtf16 is called without a length and reads up
    // to the terminator. A row with "Unbekannter Fehler" stands for a code that is named and
    // catalogued but has no message of its own, such as 202.
    const char16_t *text;
};

// Written out apart from the catalogue so a slipped character in either shows up.
constexpr ExpectedText kExpected[] = {
    {ERROR_NO_ERROR, 0, u"Kein Fehler"},
    {WARNING_INTERPRETER_INCOMPLETE_TELE, 201, u"Interpreter: Telegramm ist nicht komplett"},
    {WARNING_INTERPRETER_SEND_XMODEM_PACKET, 202, u"Unbekannter Fehler"},
    {WARNING_INTERPRETER_SEND_XMODEM_COMPLETE, 203, u"Unbekannter Fehler"},
    {ERROR_WRONG_DEVICE_NAME, -1, u"INI-Dateizugriff: Falscher Geraetename"},
    {ERROR_WRONG_DEVICE_INTERPRETER, -3, u"INI-Dateizugriff: Falscher Geraeteinterpreter"},
    {ERROR_WRONG_INTERPRETER_TERMINATION, -4, u"INI-Dateizugriff: Falsche Terminierung"},
    {ERROR_WRONG_INTERPRETER_ID_NO, -5, u"INI-Dateizugriff: Falsche ID-Nummer"},
    {ERROR_WRONG_INTERPRETER_INST_VAL_CMD, -6, u"INI-Dateizugriff: Falsches Kommando zur Abfrage der Momentanwerte"},
    {ERROR_WRONG_INTERPRETER_STX_ETX_FRAME_4_CMD, -7, u"INI-Dateizugriff: Falsche Einstellung fuer STX...ETX Rahmen"},
    {ERROR_WRONG_INTERPRETER_STX_ETX_FRAME_4_INST_VAL, -8, u"INI-Dateizugriff: Falsche Einstellung fuer STX...ETX Rahmen"},
    {ERROR_WRONG_INTERPRETER_MULTIPLE_SEP_CHAR_AS_ONE, -9, u"INI-Dateizugriff: Falsche Einstellung fuer mehrfache Trennzeichen im Telegramm"},
    {ERROR_WRONG_INTERPRETER_SEP_CHAR_TELE_CHECKSUM, -10, u"INI-Dateizugriff: Falsche Einstellung fuer das Trennzeichen zur Pruefsumme im Telegramm"},
    {ERROR_WRONG_INTERPRETER_SEP_CHAR_TELE, -11, u"INI-Dateizugriff: Falsche Einstellung fuer das Trennzeichen im Telegramm"},
    {ERROR_WRONG_INTERPRETER_TERMINATION_ANSWER, -12, u"INI-Dateizugriff: Falsche Terminierung (Antwort)"},
    {ERROR_WRONG_INTERPRETER_CHECKSUM_TYPE, -13, u"INI-Dateizugriff: Falsche Pruefsummenart"},
    {ERROR_WRONG_INTERPRETER_CHECKSUM_4_TELE_ONLY, -14, u"INI-Dateizugriff: Falsche Pruefsummeneinstellung"},
    {ERROR_WRONG_INTERPRETER_TIMEOUT_READ, -15, u"INI-Dateizugriff: Falscher Timeoutwert (Lesen)"},
    {ERROR_WRONG_INTERPRETER_TIMEOUT_WRITE, -16, u"INI-Dateizugriff: Falscher Timeoutwert (Schreiben)"},
    {ERROR_WRONG_INTERPRETER_POLL_INST_VAL, -21, u"INI-Dateizugriff: Falsche Einstellung fuer Momentanwerte pollen"},
    {ERROR_WRONG_INTERPRETER_NUM_CHARS_PER_CMD, -22, u"INI-Dateizugriff: Falsche Einstellung fuer Anzahl Zeichen pro Kommandd"},
    {ERROR_WRONG_INTERPRETER_POLL_INTERVALL, -23, u"INI-Dateizugriff: Falsche Einstellung fuer das Abfrageintervall der Momentanwerte"},
    {ERROR_WRONG_INTERPRETER_TELE_NO_INST_VAL, -24, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_NUM_RETRIES, -25, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_AUTO_INST_VAL, -26, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_MODBUS_SLAVE_ADDRESS, -27, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_MODBUS_MBAP_HEADER_TRANSACTION_ID, -28, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_MODBUS_MBAP_HEADER_PROTOCOL_ID, -29, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_MODBUS_MBAP_HEADER_UNIT_ID, -30, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_DELAY_TIME_AFTER_CMD, -31, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_INST_VAL_HC2_CMD, -32, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_HC2_DEVICE_ID, -33, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_ELKA_KNX_GATEWAY_READ_GROUP_ADDRESS, -34, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_ELKA_KNX_GATEWAY_WRITE_GROUP_ADDRESS, -35, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_WAIT_END_CHARS_4_INST_VAL, -36, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_STX_LAST_CHAR_4_INST_VAL, -37, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_TERMINATION_ANSWER_MULTILINE, -39, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_NUM_DIGITS_PARAMETER_CMDS, -40, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_NUM_DIGITS_PARAMETER_TELE_NO_INST_VAL, -41, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_SEP_CHAR2_TELE, -42, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_SEP_CHAR3_TELE, -43, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_SEP_CHAR4_TELE, -44, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_EXTENDED_VAREK_PROTOCOL, -45, u"Unbekannter Fehler"},
    {ERROR_WRONG_INTERPRETER_SEP_CHAR_CHECKSUM_IN_CALC, -46, u"INI-Dateizugriff: Falsche Einstellung fuer das Trennzeichen zur Pruefsumme in Pruefsummenberechnung"},
    {ERROR_MISSING_MODBUS_REGISTER_ENTRY, -47, u"INI-Dateizugriff: Fehlender Eintrag in Registerliste (MODBUS-RTU)"},
    {ERROR_DEVICE_INI_LIST_TOO_LONG, -48, u"INI-Dateizugriff: Liste zu lang für die Gerätebeschreibung"},
    {ERROR_DEVICE_INI_WRITE_FAILED, -49, u"INI-Dateizugriff: Datei kann nicht geschrieben werden"},
    {ERROR_COM_OBJECT_INVALID_INTERFACE, -100, u"COM-Objekt: Ungueltige Schnittstelle"},
    {ERROR_COM_OBJECT_INIT_SERIAL_FAILED, -101, u"COM-Objekt: Initialisierung der seriellen Schnittstelle ist fehlgeschlagen"},
    {ERROR_COM_OBJECT_OPEN_SERIAL_FAILED, -102, u"COM-Objekt: Serielle Schnittstelle konnte nicht geoeffnet werden"},
    {ERROR_COM_OBJECT_NO_READ_EVENT, -103, u"COM-Objekt: Kein Event fuer Leseoperationen"},
    {ERROR_COM_OBJECT_WAIT_FOR_READ_DATA, -104, u"COM-Objekt: Fehler beim Warten auf ein Leseereignis"},
    {ERROR_COM_OBJECT_INIT_EZCALIBRATION_API_FAILED, -105, u"COM-Objekt: Fehler bei der Initialisierung der EZCalibrationAPI-DLL"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_OPEN_FAILED, -106, u"COM-Objekt: Der Funktionszeiger EZCOpenA kann nicht geladen werden"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_CLOSE_FAILED, -107, u"COM-Objekt: Der Funktionszeiger EZCClose kann nicht geladen werden"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_WRITE_FAILED, -108, u"COM-Objekt: Der Funktionszeiger EZCWriteCalibrationData kann nicht geladen werden"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_READ_FAILED, -109, u"COM-Objekt: Der Funktionszeiger EZCReadCalibrationData kann nicht geladen werden"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_OPEN_FAILED, -110, u"COM-Objekt: Fehler bei der Ausführung der Funktion EZCOpenA"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_CLOSE_FAILED, -111, u"COM-Objekt: Fehler bei der Ausführung der Funktion EZCClose"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_READ_FAILED, -112, u"COM-Objekt: Fehler bei der Ausführung der Funktion EZCReadCalibrationData"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_INIT_FAILED, -113, u"Unbekannter Fehler"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_UNINIT_FAILED, -114, u"Unbekannter Fehler"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_UNINIT_FAILED, -116, u"Unbekannter Fehler"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_PROGRAMMODE_FAILED, -117, u"Unbekannter Fehler"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_DEFINIT_FAILED, -118, u"Unbekannter Fehler"},
    {ERR_COM_NETWORK_IS_DOWN, -119, u"Unbekannter Fehler"},
    {ERR_COM_NETWORK_IS_UNREACHABLE, -120, u"Unbekannter Fehler"},
    {ERR_COM_SW_CAUSED_CONNECTION_ABORT, -121, u"Unbekannter Fehler"},
    {ERR_COM_SOCKET_IS_ALREADY_CONNECTED, -122, u"Unbekannter Fehler"},
    {ERR_COM_SOCKET_IS_NOT_CONNECTED, -123, u"Unbekannter Fehler"},
    {ERR_COM_NO_RESPONSE_FROM_SOCKET, -124, u"Unbekannter Fehler"},
    {ERR_COM_SOCKET_CONNECTION_REFUSED, -125, u"Unbekannter Fehler"},
    {ERR_COM_UNKNOWN_SOCKET_ERROR, -126, u"Unbekannter Fehler"},
    {ERR_COM_CLIENTSOCKET_WAITFORSINGLEOBJECT_FAILED, -127, u"Unbekannter Fehler"},
    {ERRCOM_CLIENTSOCKET_CONNECT_TIMEOUT, -128, u"Unbekannter Fehler"},
    {ERROR_INTERPRETER_READ_BUFFER_OVERFLOW, -200, u"Interpreter: Lesepuffer ist uebergelaufen"},
    {ERROR_INTERPRETER_SEND_STRING, -201, u"Interpreter: Fehler beim Senden des Kommandos"},
    {ERROR_INTERPRETER_CHECKSUM_ERROR, -203, u"Interpreter: falsche Pruefsumme"},
    {ERROR_INTERPRETER_FRAMING_ERROR, -204, u"Interpreter: falscher Datenrahmen"},
    {ERROR_INTERPRETER_CMD_TIMEOUT, -206, u"Interpreter: Timeout"},
    {ERROR_INTERPRETER_INVALID_CHECKSUM_TYPE, -207, u"Interpreter: Falsche Pruefsummenart"},
    {ERROR_INTERPRETER_INVALID_INTERPRETER_TYPE, -208, u"Interpreter: Falscher Interpretertyp"},
    {ERROR_INTERPRETER_INVALID_ANSWER_LENGTH, -209, u"Interpreter: Laenge des Antworttelegramms ist ungueltig"},
    {ERROR_INTERPRETER_VAREK_MISSING_FIRST_CHAR, -210, u"Interpreter: Das erste Zeichen (!) wurde nicht erkannt"},
    {ERROR_INTERPRETER_VAREK_WRONG_ID_NO, -211, u"Interpreter: Falsche ID-Nummer"},
    {ERROR_INTERPRETER_VAREK_WRONG_CMD, -212, u"Interpreter: Falsches Kommando"},
    {ERROR_INTERPRETER_WRONG_CMD_PARAMETER, -213, u"Interpreter: Falscher Parameter"},
    {ERROR_INTERPRETER_WRONG_CMD_RESPONSE_PARAMETER, -214, u"Interpreter: Falscher Parameter im Antworttelegramm"},
    {ERROR_INTERPRETER_PARAMETER_COULD_NOT_BE_SET, -215, u"Interpreter: Wert fuer Parameter konnte nicht gesetzt werden"},
    {ERROR_INTERPRETER_MODBUS_RTU_WRONG_CRC, -216, u"Interpreter: Falsche CRC im MODBUS RTU Frame"},
    {ERROR_INTERPRETER_MODBUS_WRONG_FCT_CODE, -219, u"Interpreter: Falscher bzw. nicht unterstuetzter MODBUS Funktionscode"},
    {ERROR_INTERPRETER_MODBUS_READ_NO_DATA, -223, u"Interpreter: Keine Datenbyte(s) im Antwortframe"},
    {ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH, -224, u"Interpreter: Anzahl Datenbyte(s) im MODBUS Frame ist falsch"},
    {ERROR_INTERPRETER_MODBUS_WRITE_SINGLE_REG_NO_DATA, -225, u"Interpreter: Keine Datenbyte(s) im MODBUS Antwortframe für WriteSingleRegister"},
    {ERROR_INTERPRETER_MODBUS_WRITE_SINGLE_REG_INV_LENGTH, -226, u"Interpreter: Anzahl Datenbyte(s) im MODBUS Antwortframe für WriteSingleRegister ist falsch"},
    {ERROR_INTERPRETER_MODBUS_EXCEPTION, -227, u"Interpreter: MODBUS EXCEPTION empfangen"},
    {ERROR_INTERPRETER_MODBUS_WRONG_ID_NO, -228, u"Unbekannter Fehler"},
    {ERROR_INTERPRETER_ROTRONIC_HC2_WRONG_START_DATA_POS, -229, u"Unbekannter Fehler"},
    {ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_WRONG_ASCII_CHAR, -231, u"Unbekannter Fehler"},
    {ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_ERROR_RECEIVED, -232, u"Unbekannter Fehler"},
    {ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_WRONG_FB_RECEIVED, -233, u"Unbekannter Fehler"},
    {ERROR_INTERPRETER_WRONG_XMODEM_SEND_STRING, -234, u"Unbekannter Fehler"},
    {ERROR_INTERPRETER_MODBUS_READ_DEV_ID_NO_DATA, -235, u"Unbekannter Fehler"},
    {ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_MEI_TYPE, -236, u"Unbekannter Fehler"},
    {ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_DEV_ID_CODE, -237, u"Unbekannter Fehler"},
    {ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_CONF_LEVEL, -238, u"Unbekannter Fehler"},
    {ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_OBJ_LENGTH, -239, u"Unbekannter Fehler"},
    {ERROR_INTERPRETER_DECODE_INST_VAL_DATA, -240, u"Unbekannter Fehler"},
    {ERROR_INTERPRETER_MODBUS_WRONG_REG_ADDR, -241, u"Interpreter: Falsche Registeradresse im Antworttelegramm"},
    {ERROR_INTERPRETER_MODBUS_INVALID_BYTE_ORDER, -242,
     u"Interpreter: Ungueltige Byte-Reihenfolge in der MODBUS Registerdefinition"},
    {ERROR_FORMAT_STRING_TO_SHORT, -301, u"TypesUnit: Zeichenkette fuer Formatangabe ist zu kurz"},
    {ERROR_SCRIPT_INVALID_INT_ARG, -408, u"ScriptInterpreterUnit: Ungueltiges Integer Argument"},
    {ERROR_COM_OBJECT_IS_NIL, -1101, u"ReaderThread: Das Kommunikationsobjekt ist NULL"},
    {ERROR_READER_THREAD_ENDED, -1102, u"ReaderThread: Der Thread wurde beendet"},
};

}  // namespace

// Checks number and text separately for each row, so a failure tells whether a constant moved or a
// message changed. The EXPECT macros let the loop go on after a mismatch, and one run therefore
// lists all the rows that differ.
TEST(ErrorCodes, EveryNamedCodeHasItsValueAndExactGermanText)
{
    for (const ExpectedText &e : kExpected) {
        // Needs no extra message: on failure both numbers are printed, and the literal one
        // identifies the row.
        EXPECT_EQ(e.constant, e.code);
        // Looks the text up by the literal and not by the constant, which ties the message to the
        // number itself. Even if a constant were renumbered, this line would still report what the
        // old number yields. The comparison is exact, including case, punctuation and the spelling
        // of umlauts. The code is appended because several rows share one text, so the text alone
        // would not name the row.
        EXPECT_EQ(GetErrorString(e.code), QString::fromUtf16(e.text)) << e.code;
    }
}

// Compares codes only, since the test above covers the texts. It closes the gap that test leaves:
// a code that is in the catalogue but not in kExpected is never visited by a loop over kExpected.
TEST(ErrorCodes, CatalogueHoldsEachNamedCodeOnce)
{
    std::set<int32_t> catalogued;
    // std::set::insert returns a pair whose second member is false when the value is already
    // present. That makes the insertion itself the duplicate check; comparing the finished sets
    // could not show a repeat, because a set keeps one copy.
    for (const ErrorCodeEntry &e : ErrorCodeCatalogue())
        EXPECT_TRUE(catalogued.insert(e.code).second) << "twice: " << e.code;
    // A set as well, so the order of the rows in kExpected need not match the order of the
    // catalogue.
    std::set<int32_t> expected;
    for (const ExpectedText &e : kExpected)
        expected.insert(e.code);
    // Equality works in both directions: a catalogue code without a row fails, and so does a row
    // without a catalogue entry.
    EXPECT_EQ(catalogued, expected);
}

// Two kinds of number must end in the same fallback text: those that are catalogued without a
// message, and those that are not catalogued at all. A caller therefore cannot tell the two apart
// from the returned string.
TEST(ErrorCodes, ValuesWithoutTextGiveUnknownError)
{
    const QString unknown = QStringLiteral("Unbekannter Fehler");
    // 202 and 203 are catalogued without a message. The others are unassigned and mostly sit
    // beside or between assigned numbers: 200 and 204 enclose 201 to 203, -2 lies between -1 and
    // -3, and -115 between -114 and -116. A lookup that took the nearest entry or used the code as
    // an unchecked array index would show up here. The two int32_t limits cover the ends of the
    // argument's range.
    for (int32_t code : {202, 203, 1, 200, 204, 12345, -2, -17, -50, -99, -115, -129, -202, -1100, -99999,
                         INT32_MIN, INT32_MAX})
        EXPECT_EQ(GetErrorString(code), unknown) << code;
    // Counts downwards because the codes are negative: it starts at -119 and ends with -128, both
    // included. The ten codes in between are consecutive and all have names, yet none has its own
    // message. Giving one of them a text means taking it out of this range and changing its row in
    // kExpected.
    for (int32_t code = ERR_COM_NETWORK_IS_DOWN; code >= ERRCOM_CLIENTSOCKET_CONNECT_TIMEOUT; --code)
        EXPECT_EQ(GetErrorString(code), unknown) << code;
}

// Guards the encoding of the catalogue's source text. Most messages write "fuer", but the ones
// picked here contain a real umlaut, which is lost if the literals are decoded with the wrong
// character set.
TEST(ErrorCodes, UmlautTextsKeepTheirCharacter)
{
    // Given as a number, so this check does not depend on how the compiler reads the test's own
    // source, unlike the literals in kExpected.
    const QChar uUmlaut(0x00FC);
    // Each of these five texts has exactly one such letter: "Ausführung" in -110 to -112 and "für"
    // in -225 and -226.
    for (int32_t code : {-110, -111, -112, -225, -226}) {
        const QString text = GetErrorString(code);
        // UTF-8 bytes read as Latin-1 would turn the letter into the two characters U+00C3 and
        // U+00BC, and a transcription to "ue" would remove it. Either way the count is 0 instead
        // of 1.
        EXPECT_EQ(text.count(uUmlaut), 1) << code;
    }
    // -7 and -8 are different codes that deliberately resolve to one wording, so a reverse lookup
    // from text to code would be ambiguous.
    EXPECT_EQ(GetErrorString(ERROR_WRONG_INTERPRETER_STX_ETX_FRAME_4_CMD),
              GetErrorString(ERROR_WRONG_INTERPRETER_STX_ETX_FRAME_4_INST_VAL));
}
