/*
 * Maps numeric error codes to German message texts held in one compile-time table. The table can
 * be read as a whole through a span, or searched for a single code. An entry with an empty text
 * marks a code that is known but has no wording, and a search treats it like a code that is not
 * listed. Nothing here changes at run time, so both functions can be called from several threads
 * without a lock.
 */
#include "core/ErrorCodes.h"

#include <algorithm>
#include <array>

namespace {

// The messages stay German whatever the interface language; the spellings are the system's own.
constexpr std::array<ErrorCodeEntry, 110> kCatalogue = {{
    {ERROR_NO_ERROR, u"Kein Fehler"},
    {WARNING_INTERPRETER_INCOMPLETE_TELE, u"Interpreter: Telegramm ist nicht komplett"},
    {WARNING_INTERPRETER_SEND_XMODEM_PACKET, u""},
    {WARNING_INTERPRETER_SEND_XMODEM_COMPLETE, u""},
    {ERROR_WRONG_DEVICE_NAME, u"INI-Dateizugriff: Falscher Geraetename"},
    {ERROR_WRONG_DEVICE_INTERPRETER, u"INI-Dateizugriff: Falscher Geraeteinterpreter"},
    {ERROR_WRONG_INTERPRETER_TERMINATION, u"INI-Dateizugriff: Falsche Terminierung"},
    {ERROR_WRONG_INTERPRETER_ID_NO, u"INI-Dateizugriff: Falsche ID-Nummer"},
    {ERROR_WRONG_INTERPRETER_INST_VAL_CMD, u"INI-Dateizugriff: Falsches Kommando zur Abfrage der Momentanwerte"},
    {ERROR_WRONG_INTERPRETER_STX_ETX_FRAME_4_CMD, u"INI-Dateizugriff: Falsche Einstellung fuer STX...ETX Rahmen"},
    {ERROR_WRONG_INTERPRETER_STX_ETX_FRAME_4_INST_VAL, u"INI-Dateizugriff: Falsche Einstellung fuer STX...ETX Rahmen"},
    {ERROR_WRONG_INTERPRETER_MULTIPLE_SEP_CHAR_AS_ONE, u"INI-Dateizugriff: Falsche Einstellung fuer mehrfache Trennzeichen im Telegramm"},
    {ERROR_WRONG_INTERPRETER_SEP_CHAR_TELE_CHECKSUM, u"INI-Dateizugriff: Falsche Einstellung fuer das Trennzeichen zur Pruefsumme im Telegramm"},
    {ERROR_WRONG_INTERPRETER_SEP_CHAR_TELE, u"INI-Dateizugriff: Falsche Einstellung fuer das Trennzeichen im Telegramm"},
    {ERROR_WRONG_INTERPRETER_TERMINATION_ANSWER, u"INI-Dateizugriff: Falsche Terminierung (Antwort)"},
    {ERROR_WRONG_INTERPRETER_CHECKSUM_TYPE, u"INI-Dateizugriff: Falsche Pruefsummenart"},
    {ERROR_WRONG_INTERPRETER_CHECKSUM_4_TELE_ONLY, u"INI-Dateizugriff: Falsche Pruefsummeneinstellung"},
    {ERROR_WRONG_INTERPRETER_TIMEOUT_READ, u"INI-Dateizugriff: Falscher Timeoutwert (Lesen)"},
    {ERROR_WRONG_INTERPRETER_TIMEOUT_WRITE, u"INI-Dateizugriff: Falscher Timeoutwert (Schreiben)"},
    {ERROR_WRONG_INTERPRETER_POLL_INST_VAL, u"INI-Dateizugriff: Falsche Einstellung fuer Momentanwerte pollen"},
    {ERROR_WRONG_INTERPRETER_NUM_CHARS_PER_CMD, u"INI-Dateizugriff: Falsche Einstellung fuer Anzahl Zeichen pro Kommandd"},
    {ERROR_WRONG_INTERPRETER_POLL_INTERVALL, u"INI-Dateizugriff: Falsche Einstellung fuer das Abfrageintervall der Momentanwerte"},
    {ERROR_WRONG_INTERPRETER_TELE_NO_INST_VAL, u""},
    {ERROR_WRONG_INTERPRETER_NUM_RETRIES, u""},
    {ERROR_WRONG_INTERPRETER_AUTO_INST_VAL, u""},
    {ERROR_WRONG_INTERPRETER_MODBUS_SLAVE_ADDRESS, u""},
    {ERROR_WRONG_INTERPRETER_MODBUS_MBAP_HEADER_TRANSACTION_ID, u""},
    {ERROR_WRONG_INTERPRETER_MODBUS_MBAP_HEADER_PROTOCOL_ID, u""},
    {ERROR_WRONG_INTERPRETER_MODBUS_MBAP_HEADER_UNIT_ID, u""},
    {ERROR_WRONG_INTERPRETER_DELAY_TIME_AFTER_CMD, u""},
    {ERROR_WRONG_INTERPRETER_INST_VAL_HC2_CMD, u""},
    {ERROR_WRONG_INTERPRETER_HC2_DEVICE_ID, u""},
    {ERROR_WRONG_INTERPRETER_ELKA_KNX_GATEWAY_READ_GROUP_ADDRESS, u""},
    {ERROR_WRONG_INTERPRETER_ELKA_KNX_GATEWAY_WRITE_GROUP_ADDRESS, u""},
    {ERROR_WRONG_INTERPRETER_WAIT_END_CHARS_4_INST_VAL, u""},
    {ERROR_WRONG_INTERPRETER_STX_LAST_CHAR_4_INST_VAL, u""},
    {ERROR_WRONG_INTERPRETER_TERMINATION_ANSWER_MULTILINE, u""},
    {ERROR_WRONG_INTERPRETER_NUM_DIGITS_PARAMETER_CMDS, u""},
    {ERROR_WRONG_INTERPRETER_NUM_DIGITS_PARAMETER_TELE_NO_INST_VAL, u""},
    {ERROR_WRONG_INTERPRETER_SEP_CHAR2_TELE, u""},
    {ERROR_WRONG_INTERPRETER_SEP_CHAR3_TELE, u""},
    {ERROR_WRONG_INTERPRETER_SEP_CHAR4_TELE, u""},
    {ERROR_WRONG_INTERPRETER_EXTENDED_VAREK_PROTOCOL, u""},
    {ERROR_WRONG_INTERPRETER_SEP_CHAR_CHECKSUM_IN_CALC, u"INI-Dateizugriff: Falsche Einstellung fuer das Trennzeichen zur Pruefsumme in Pruefsummenberechnung"},
    {ERROR_MISSING_MODBUS_REGISTER_ENTRY, u"INI-Dateizugriff: Fehlender Eintrag in Registerliste (MODBUS-RTU)"},
    {ERROR_COM_OBJECT_INVALID_INTERFACE, u"COM-Objekt: Ungueltige Schnittstelle"},
    {ERROR_COM_OBJECT_INIT_SERIAL_FAILED, u"COM-Objekt: Initialisierung der seriellen Schnittstelle ist fehlgeschlagen"},
    {ERROR_COM_OBJECT_OPEN_SERIAL_FAILED, u"COM-Objekt: Serielle Schnittstelle konnte nicht geoeffnet werden"},
    {ERROR_COM_OBJECT_NO_READ_EVENT, u"COM-Objekt: Kein Event fuer Leseoperationen"},
    {ERROR_COM_OBJECT_WAIT_FOR_READ_DATA, u"COM-Objekt: Fehler beim Warten auf ein Leseereignis"},
    {ERROR_COM_OBJECT_INIT_EZCALIBRATION_API_FAILED, u"COM-Objekt: Fehler bei der Initialisierung der EZCalibrationAPI-DLL"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_OPEN_FAILED, u"COM-Objekt: Der Funktionszeiger EZCOpenA kann nicht geladen werden"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_CLOSE_FAILED, u"COM-Objekt: Der Funktionszeiger EZCClose kann nicht geladen werden"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_WRITE_FAILED, u"COM-Objekt: Der Funktionszeiger EZCWriteCalibrationData kann nicht geladen werden"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_READ_FAILED, u"COM-Objekt: Der Funktionszeiger EZCReadCalibrationData kann nicht geladen werden"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_OPEN_FAILED, u"COM-Objekt: Fehler bei der Ausführung der Funktion EZCOpenA"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_CLOSE_FAILED, u"COM-Objekt: Fehler bei der Ausführung der Funktion EZCClose"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_READ_FAILED, u"COM-Objekt: Fehler bei der Ausführung der Funktion EZCReadCalibrationData"},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_INIT_FAILED, u""},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_UNINIT_FAILED, u""},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_UNINIT_FAILED, u""},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_PROGRAMMODE_FAILED, u""},
    {ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_DEFINIT_FAILED, u""},
    {ERR_COM_NETWORK_IS_DOWN, u""},
    {ERR_COM_NETWORK_IS_UNREACHABLE, u""},
    {ERR_COM_SW_CAUSED_CONNECTION_ABORT, u""},
    {ERR_COM_SOCKET_IS_ALREADY_CONNECTED, u""},
    {ERR_COM_SOCKET_IS_NOT_CONNECTED, u""},
    {ERR_COM_NO_RESPONSE_FROM_SOCKET, u""},
    {ERR_COM_SOCKET_CONNECTION_REFUSED, u""},
    {ERR_COM_UNKNOWN_SOCKET_ERROR, u""},
    {ERR_COM_CLIENTSOCKET_WAITFORSINGLEOBJECT_FAILED, u""},
    {ERRCOM_CLIENTSOCKET_CONNECT_TIMEOUT, u""},
    {ERROR_INTERPRETER_READ_BUFFER_OVERFLOW, u"Interpreter: Lesepuffer ist uebergelaufen"},
    {ERROR_INTERPRETER_SEND_STRING, u"Interpreter: Fehler beim Senden des Kommandos"},
    {ERROR_INTERPRETER_CHECKSUM_ERROR, u"Interpreter: falsche Pruefsumme"},
    {ERROR_INTERPRETER_FRAMING_ERROR, u"Interpreter: falscher Datenrahmen"},
    {ERROR_INTERPRETER_CMD_TIMEOUT, u"Interpreter: Timeout"},
    {ERROR_INTERPRETER_INVALID_CHECKSUM_TYPE, u"Interpreter: Falsche Pruefsummenart"},
    {ERROR_INTERPRETER_INVALID_INTERPRETER_TYPE, u"Interpreter: Falscher Interpretertyp"},
    {ERROR_INTERPRETER_INVALID_ANSWER_LENGTH, u"Interpreter: Laenge des Antworttelegramms ist ungueltig"},
    {ERROR_INTERPRETER_VAREK_MISSING_FIRST_CHAR, u"Interpreter: Das erste Zeichen (!) wurde nicht erkannt"},
    {ERROR_INTERPRETER_VAREK_WRONG_ID_NO, u"Interpreter: Falsche ID-Nummer"},
    {ERROR_INTERPRETER_VAREK_WRONG_CMD, u"Interpreter: Falsches Kommando"},
    {ERROR_INTERPRETER_WRONG_CMD_PARAMETER, u"Interpreter: Falscher Parameter"},
    {ERROR_INTERPRETER_WRONG_CMD_RESPONSE_PARAMETER, u"Interpreter: Falscher Parameter im Antworttelegramm"},
    {ERROR_INTERPRETER_PARAMETER_COULD_NOT_BE_SET, u"Interpreter: Wert fuer Parameter konnte nicht gesetzt werden"},
    {ERROR_INTERPRETER_MODBUS_RTU_WRONG_CRC, u"Interpreter: Falsche CRC im MODBUS RTU Frame"},
    {ERROR_INTERPRETER_MODBUS_WRONG_FCT_CODE, u"Interpreter: Falscher bzw. nicht unterstuetzter MODBUS Funktionscode"},
    {ERROR_INTERPRETER_MODBUS_READ_NO_DATA, u"Interpreter: Keine Datenbyte(s) im Antwortframe"},
    {ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH, u"Interpreter: Anzahl Datenbyte(s) im MODBUS Frame ist falsch"},
    {ERROR_INTERPRETER_MODBUS_WRITE_SINGLE_REG_NO_DATA, u"Interpreter: Keine Datenbyte(s) im MODBUS Antwortframe für WriteSingleRegister"},
    {ERROR_INTERPRETER_MODBUS_WRITE_SINGLE_REG_INV_LENGTH, u"Interpreter: Anzahl Datenbyte(s) im MODBUS Antwortframe für WriteSingleRegister ist falsch"},
    {ERROR_INTERPRETER_MODBUS_EXCEPTION, u"Interpreter: MODBUS EXCEPTION empfangen"},
    {ERROR_INTERPRETER_MODBUS_WRONG_ID_NO, u""},
    {ERROR_INTERPRETER_ROTRONIC_HC2_WRONG_START_DATA_POS, u""},
    {ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_WRONG_ASCII_CHAR, u""},
    {ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_ERROR_RECEIVED, u""},
    {ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_WRONG_FB_RECEIVED, u""},
    {ERROR_INTERPRETER_WRONG_XMODEM_SEND_STRING, u""},
    {ERROR_INTERPRETER_MODBUS_READ_DEV_ID_NO_DATA, u""},
    {ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_MEI_TYPE, u""},
    {ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_DEV_ID_CODE, u""},
    {ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_CONF_LEVEL, u""},
    {ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_OBJ_LENGTH, u""},
    {ERROR_INTERPRETER_DECODE_INST_VAL_DATA, u""},
    {ERROR_INTERPRETER_MODBUS_WRONG_REG_ADDR, u"Interpreter: Falsche Registeradresse im Antworttelegramm"},
    {ERROR_FORMAT_STRING_TO_SHORT, u"TypesUnit: Zeichenkette fuer Formatangabe ist zu kurz"},
    {ERROR_SCRIPT_INVALID_INT_ARG, u"ScriptInterpreterUnit: Ungueltiges Integer Argument"},
    {ERROR_COM_OBJECT_IS_NIL, u"ReaderThread: Das Kommunikationsobjekt ist NULL"},
}};

// Stands in both for codes missing from the table and for listed codes with an empty text, so a
// caller cannot tell the two cases apart from the message. Code that needs the difference has to
// look through ErrorCodeCatalogue() instead.
constexpr QStringView kUnknownError = u"Unbekannter Fehler";

}  // namespace

// Gives access to all entries in table order, including those whose text is empty, so whoever
// displays them must handle blank texts; the fallback wording is applied only by GetErrorString.
std::span<const ErrorCodeEntry> ErrorCodeCatalogue()
{
    // The span refers to the static table and copies nothing. It stays valid for the whole run of
    // the program, and its entries are read-only. Its length is the declared array size of 110,
    // which has to be raised when an entry is added, since a longer list does not compile.
    return kCatalogue;
}

// Returns a displayable text for whatever number is passed, never an empty one. For example,
// ERROR_COM_OBJECT_NO_READ_EVENT, which TcpLink::Read returns when the link is closed, gives
// "COM-Objekt: Kein Event fuer Leseoperationen". ERRCOM_CLIENTSOCKET_CONNECT_TIMEOUT, returned
// when the first read sees no connection in time, is listed with an empty text and therefore gives
// "Unbekannter Fehler".
QString GetErrorString(int32_t iErrorCode)
{
    // A linear search from the start, so the entries need no numeric order and can stay grouped by
    // subject. If two entries had the same code, the first would win and the second would never be
    // shown. The cost grows with the table, which is of little weight for about a hundred integer
    // comparisons per message.
    const auto it = std::find_if(kCatalogue.begin(), kCatalogue.end(),
                                 [iErrorCode](const ErrorCodeEntry &e) { return e.code == iErrorCode; });
    // The end check has to come first: for an unlisted code the iterator points past the last
    // entry and must not be dereferenced. The second condition catches listed codes without
    // wording, so that a message box or log line built from the result is not left blank.
    if (it == kCatalogue.end() || it->text.isEmpty())
        return kUnknownError.toString();
    // Copies the characters into a string of its own, so the caller may keep or change the result
    // without touching the table.
    return it->text.toString();
}
