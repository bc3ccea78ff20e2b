/*
 * Moves a device description's single-key settings between an ini file and a TDeviceParam by means
 * of tables. A row holds the key, the form of its text, a function that points at the field, and
 * the handling of a missing key. readRows sorts the rows by readOrder, then stores each value or
 * deals with its absence; writeRows walks the same table in its own order and turns each field
 * back into text. The public functions only pair a section name with its table, so a new key needs
 * a new row and no new code.
 */
#include "devicefiles/DeviceIniSettings.h"

#include "core/ErrorCodes.h"
#include "devicefiles/DeviceIniForms.h"

#include <algorithm>
#include <array>
#include <span>
#include <variant>

namespace DeviceIniSettings {
namespace {

// The form has to fit the pointer that the row's field function returns: Text needs a QString,
// Bool a bool and both separator forms a QChar, because std::get throws std::bad_variant_access on
// a mismatch. Integer goes through std::visit and takes any of the three integer widths.
enum class Form { Text, Bool, Integer, Separator, ChecksumSeparator };

// What a missing key does to its field.
enum class Missing { Keep, SetFalse, SetMinusOne };

using FieldRef = std::variant<QString *, bool *, int32_t *, uint8_t *, uint16_t *, QChar *>;
using FieldOf = FieldRef (*)(TDeviceParam &);

// One key of a section. The tables are constexpr, so a row holds no pointer to a field, only a way
// to find it in a given record.
struct Row
{
    const char *key;
    Form form;
    // A plain function pointer, to which a lambda without captures converts. It is called with the
    // record at hand on each read and write.
    FieldOf field;
    // Also fixes the order of the error list, because readRows reports missing keys as it meets
    // them.
    int readOrder;     // position in the reader's order
    int32_t code;      // error entry for a missing key; 0: not reported
    // Applies only to a key that is present: "Timeout Lesen" with the value "abc" stores 250,
    // while a file without that key leaves the field as it was.
    int32_t fallback;  // integer that does not convert
    Missing missing = Missing::Keep;
};

// The argument is pasted behind InterpreterSettings, so it may be a path such as
// ModbusRTU.iSlaveAddress. "Name" lies outside InterpreterSettings, which is why its row spells
// out the lambda.
#define SET(member) [](TDeviceParam &p) -> FieldRef { return &p.InterpreterSettings.member; }

// Writer's order; the reader takes readOrder 1..32 first and then the five unreported keys.
constexpr std::array<Row, 37> kDeviceRows = {{
    {"Name", Form::Text, [](TDeviceParam &p) -> FieldRef { return &p.sName; }, 1, ERROR_WRONG_DEVICE_NAME, 0},
    {"Interpreter", Form::Text, SET(sInterpreter), 2, ERROR_WRONG_DEVICE_INTERPRETER, 0},
    {"Endekennung", Form::Text, SET(sEndeKennung), 3, ERROR_WRONG_INTERPRETER_TERMINATION, 0},
    {"Endekennung Antwort", Form::Text, SET(sEndeKennungAntwort), 4, ERROR_WRONG_INTERPRETER_TERMINATION_ANSWER, 0},
    {"Anzahl Stellen Parameter (Befehle)", Form::Integer, SET(iNumDigits_Cmds), 30,
     ERROR_WRONG_INTERPRETER_NUM_DIGITS_PARAMETER_CMDS, 2},
    {"Endekennung Antwort MultiLine", Form::Text, SET(sEndeKennungAntwortMultiLine), 5,
     ERROR_WRONG_INTERPRETER_TERMINATION_ANSWER_MULTILINE, 0},
    {"Identifikationsnummer", Form::Text, SET(sIdentifikationsNummer), 6, ERROR_WRONG_INTERPRETER_ID_NO, 0},
    {"Telegrammnummer Momentanwerte", Form::Text, SET(sTeleNrMomentanwerte), 7,
     ERROR_WRONG_INTERPRETER_TELE_NO_INST_VAL, 0},
    {"Anzahl Stellen Telegrammnummer Momentanwerte", Form::Integer, SET(iNumDigits_TeleNrMomentanwerte), 33, 0, 0},
    {"Kommando Momentanwerte", Form::Text, SET(sCmdMomentanwerte), 8, ERROR_WRONG_INTERPRETER_INST_VAL_CMD, 0},
    {"Kommando Momentanwerte ROTRONIC HC2", Form::Text, SET(sCmdMomentanwerteHC2), 9,
     ERROR_WRONG_INTERPRETER_INST_VAL_HC2_CMD, 0},
    {"ROTRONIC HC2 DeviceID", Form::Text, SET(sDeviceID_HC2), 10, ERROR_WRONG_INTERPRETER_HC2_DEVICE_ID, 0},
    {"Extended Varek Protokoll", Form::Bool, SET(bExtendedVarekProtocol), 34, 0, 0},
    {"STX-ETX Rahmen Kommandos (Anforderung)", Form::Bool, SET(bSTX_ETX_Frame_4_Cmds_Req), 11,
     ERROR_WRONG_INTERPRETER_STX_ETX_FRAME_4_CMD, 0},
    {"STX-ETX Rahmen Kommandos (Antwort)", Form::Bool, SET(bSTX_ETX_Frame_4_Cmds_Answer), 12,
     ERROR_WRONG_INTERPRETER_STX_ETX_FRAME_4_CMD, 0},
    {"STX-ETX Rahmen Telegramm", Form::Bool, SET(bSTX_ETX_Frame_4_InstValues), 13,
     ERROR_WRONG_INTERPRETER_STX_ETX_FRAME_4_INST_VAL, 0},
    {"STX-Zeichen als letztes Zeichen im Telegramm", Form::Bool, SET(bSTX_LastChar_4_InstValues), 35, 0, 0},
    {"Warte auf Endekennung Telegramm", Form::Bool, SET(bWait4Endekennung), 36, 0, 0},
    {"Trennzeichen Pruefsumme", Form::ChecksumSeparator, SET(cTrennzeichenPruefsumme), 15,
     ERROR_WRONG_INTERPRETER_SEP_CHAR_TELE_CHECKSUM, 0},
    {"Trennzeichen Telegramm", Form::Separator, SET(cTrennzeichenTele), 17, ERROR_WRONG_INTERPRETER_SEP_CHAR_TELE, 0},
    {"Trennzeichen 2 Telegramm", Form::Separator, SET(cTrennzeichenTele2), 18, ERROR_WRONG_INTERPRETER_SEP_CHAR2_TELE, 0},
    {"Trennzeichen 3 Telegramm", Form::Separator, SET(cTrennzeichenTele3), 19, ERROR_WRONG_INTERPRETER_SEP_CHAR3_TELE, 0},
    {"Trennzeichen 4 Telegramm", Form::Separator, SET(cTrennzeichenTele4), 20, ERROR_WRONG_INTERPRETER_SEP_CHAR4_TELE, 0},
    {"Trennzeichen Pruefsumme nach Pruefsumme", Form::Bool, SET(bSepCharTeleAfterChecksum), 16,
     ERROR_WRONG_INTERPRETER_SEP_CHAR_TELE_CHECKSUM, 0},
    {"Aufeinander folgende Trennzeichen als 1 Zeichen", Form::Bool, SET(bMultipleSepCharAsOne), 14,
     ERROR_WRONG_INTERPRETER_MULTIPLE_SEP_CHAR_AS_ONE, 0},
    {"Art der Pruefsumme", Form::Text, SET(sChecksumType), 21, ERROR_WRONG_INTERPRETER_CHECKSUM_TYPE, 0},
    {"Pruefsumme nur fuer Momentanwert-Telegramm", Form::Bool, SET(bChecksum4TeleOnly), 22,
     ERROR_WRONG_INTERPRETER_CHECKSUM_4_TELE_ONLY, 0},
    {"Trennzeichen Pruefsumme in Pruefsummenberechnung", Form::Bool, SET(bSepCharChecksumInCalc), 23,
     ERROR_WRONG_INTERPRETER_SEP_CHAR_CHECKSUM_IN_CALC, 0, Missing::SetFalse},
    {"Wartezeit nach Ausfuehrung eines Befehls", Form::Integer, SET(iDelayTimeAfterCmd), 24,
     ERROR_WRONG_INTERPRETER_DELAY_TIME_AFTER_CMD, 0},
    {"Timeout Lesen", Form::Integer, SET(iTimeoutRead), 25, ERROR_WRONG_INTERPRETER_TIMEOUT_READ, 250},
    {"Timeout Schreiben", Form::Integer, SET(iTimeoutWrite), 26, ERROR_WRONG_INTERPRETER_TIMEOUT_WRITE, 1000},
    {"Poll-Intervall", Form::Integer, SET(iPollIntervall), 31, ERROR_WRONG_INTERPRETER_POLL_INTERVALL, 1000},
    {"Momentanwert-Telegramm pollen", Form::Bool, SET(bPollInstValues), 27, ERROR_WRONG_INTERPRETER_POLL_INST_VAL, 0},
    {"Momentanwert-Telegramm-Ausgabe automatisch", Form::Bool, SET(bDeviceWithAutoInstValues), 28,
     ERROR_WRONG_INTERPRETER_AUTO_INST_VAL, 0},
    {"Telegrammnummer verwenden (Momentanwert-Telegramm)", Form::Bool, SET(bUseTeleNoAutoInstValues), 37, 0, 0},
    {"Anzahl Zeichen pro Kommando", Form::Integer, SET(iNumCharsPerCmd), 29, ERROR_WRONG_INTERPRETER_NUM_CHARS_PER_CMD, 2},
    {"Wiederholungen", Form::Integer, SET(uNumRetries), 32, ERROR_WRONG_INTERPRETER_NUM_RETRIES, 0},
}};

// Reader's and writer's order.
constexpr std::array<Row, 7> kModbusRows = {{
    {"SlaveAdresse", Form::Integer, SET(ModbusRTU.iSlaveAddress), 1, ERROR_WRONG_INTERPRETER_MODBUS_SLAVE_ADDRESS, 1},
    {"MBAP-Header Transaction ID", Form::Integer, SET(ModbusMBAP_Header.uTransaction_ID), 2,
     ERROR_WRONG_INTERPRETER_MODBUS_MBAP_HEADER_TRANSACTION_ID, 0},
    {"MBAP-Header Protocol ID", Form::Integer, SET(ModbusMBAP_Header.uProtocol_ID), 3,
     ERROR_WRONG_INTERPRETER_MODBUS_MBAP_HEADER_PROTOCOL_ID, 0},
    {"MBAP-Header Unit ID", Form::Integer, SET(ModbusMBAP_Header.uUnit_ID), 4,
     ERROR_WRONG_INTERPRETER_MODBUS_MBAP_HEADER_UNIT_ID, 0},
    {"Poll-Start-Address", Form::Integer, SET(ModbusRTU.iPollStartAddress), 5, 0, -1, Missing::SetMinusOne},
    {"Poll-End-Address", Form::Integer, SET(ModbusRTU.iPollEndAddress), 6, 0, -1, Missing::SetMinusOne},
    {"Sensorstatus Adresse", Form::Integer, SET(ModbusRTU.iRegAddrSensorstatus), 7, 0, -1, Missing::SetMinusOne},
}};

// Reader's and writer's order; missing keys are not reported.
constexpr std::array<Row, 3> kGatewayRows = {{
    {"Gruppenadresse(Lesen)", Form::Text, SET(ElkaKnxGatewayRS232.sReadGroupAddress), 1, 0, 0},
    {"Gruppenadresse(Schreiben)", Form::Text, SET(ElkaKnxGatewayRS232.sWriteGroupAddress), 2, 0, 0},
    {"Wartezeit nach Schreiben von Daten", Form::Integer, SET(ElkaKnxGatewayRS232.iTimeout_After_WriteData), 3, 0, 0},
}};

#undef SET

// Handed to ReadString as the default, so a single lookup yields both the value and whether there
// is one. An empty string differs from it and is stored like other text.
const QString kMissing = QStringLiteral("?");

// Integers go to their field's width; narrower fields keep the low bits.
struct StoreInteger
{
    int32_t value;
    void operator()(int32_t *f) const { *f = value; }
    // 300 is stored as 44 (300 - 256).
    void operator()(uint8_t *f) const { *f = static_cast<uint8_t>(value); }
    // -1 is stored as 65535.
    void operator()(uint16_t *f) const { *f = static_cast<uint16_t>(value); }
    // std::visit needs an overload for each type in FieldRef. These three complete the set and
    // leave a field that is not an integer untouched.
    void operator()(QString *) const {}
    void operator()(bool *) const {}
    void operator()(QChar *) const {}
};

// Converts the text of a key that was found and puts it into the field, as the row's form demands.
void storeValue(const Row &row, FieldRef field, const QString &value)
{
    switch (row.form) {
    case Form::Text:
        *std::get<QString *>(field) = CutText255(value);
        break;
    case Form::Bool:
        *std::get<bool *>(field) = DeviceIniForms::ReadBool(value);
        break;
    // The braces give number its own scope; without them the later case labels would jump over its
    // initialisation, which does not compile.
    case Form::Integer: {
        // The result of ReadInteger is not looked at, so the fallback has to be in place before
        // the call.
        int32_t number = row.fallback;
        DeviceIniForms::ReadInteger(value, number);
        std::visit(StoreInteger{number}, field);
        break;
    }
    case Form::Separator:
        *std::get<QChar *>(field) = DeviceIniForms::ReadSeparator(value);
        break;
    case Form::ChecksumSeparator:
        *std::get<QChar *>(field) = DeviceIniForms::ReadChecksumSeparator(value);
        break;
    }
}

// Settles the field of a key that was not found. Missing::Keep matches neither branch, so the
// record keeps what the caller put there. SetFalse may only stand in a row with a bool field,
// SetMinusOne only has an effect on integers.
void storeMissing(const Row &row, FieldRef field)
{
    if (row.missing == Missing::SetFalse)
        *std::get<bool *>(field) = false;
    else if (row.missing == Missing::SetMinusOne)
        std::visit(StoreInteger{-1}, field);
}

// Turns a field into file text by its type alone, for the forms where the type says enough.
struct FieldText
{
    QString operator()(QString *f) const { return *f; }
    QString operator()(bool *f) const { return DeviceIniForms::BoolText(*f); }
    QString operator()(int32_t *f) const { return QString::number(*f); }
    // The value is promoted to int, so 65 gives "65" and not the letter "A".
    QString operator()(uint8_t *f) const { return QString::number(*f); }
    QString operator()(uint16_t *f) const { return QString::number(*f); }
    // Only completes the set of overloads; fieldText handles both separator forms before it
    // visits.
    QString operator()(QChar *) const { return QString(); }
};

// Counterpart of storeValue. The separator forms come first because both use a QChar field, so
// only the row's form can tell which text is wanted.
QString fieldText(const Row &row, FieldRef field)
{
    if (row.form == Form::Separator)
        return DeviceIniForms::SeparatorText(*std::get<QChar *>(field));
    if (row.form == Form::ChecksumSeparator)
        return DeviceIniForms::ChecksumSeparatorText(*std::get<QChar *>(field));
    return std::visit(FieldText{}, field);
}

// Takes the rows of one section in readOrder. The fields of para that no row names stay untouched,
// and errors is only appended to, so several sections can share one list.
void readRows(const TMemIniFile &ini, const char *section, std::span<const Row> rows, TDeviceParam &para,
              TDevIniErrorList &errors)
{
    // Has to hold the longest table, which is kDeviceRows with 37 rows; a longer table needs a
    // larger array here. For shorter tables the tail stays null, so the code below touches only
    // the first count entries.
    std::array<const Row *, 37> ordered{};
    const std::size_t count = rows.size();
    for (std::size_t i = 0; i < count; ++i)
        ordered[i] = &rows[i];
    // Sorts pointers, as the table itself is constant and has to keep the writer's order. "Anzahl
    // Stellen Parameter (Befehle)", for instance, stands fifth in its table but is read 30th.
    std::stable_sort(ordered.begin(), ordered.begin() + count,
                     [](const Row *a, const Row *b) { return a->readOrder < b->readOrder; });
    const QString sectionName = QLatin1String(section);
    for (std::size_t i = 0; i < count; ++i) {
        const Row &row = *ordered[i];
        const QString key = QLatin1String(row.key);
        const QString value = ini.ReadString(sectionName, key, kMissing);
        const FieldRef field = row.field(para);
        if (value != kMissing) {
            storeValue(row, field, value);
            continue;
        }
        // Runs before the code is checked, so that rows without an error entry get their
        // substitute value too.
        storeMissing(row, field);
        if (row.code != 0)
            errors.append({sectionName, key, row.code, {}});
    }
}

// Writes each row whatever its field holds; a value equal to its default is not left out.
void writeRows(TMemIniFile &ini, const char *section, std::span<const Row> rows, const TDeviceParam &para)
{
    // The table hands out writable references, so read through a copy (its lists are shared, not copied).
    TDeviceParam source = para;
    const QString sectionName = QLatin1String(section);
    for (const Row &row : rows)
        ini.WriteString(sectionName, QLatin1String(row.key), fieldText(row, row.field(source)));
}

}  // namespace

// The caller should pass a record that already holds its defaults, because missing keys keep them.
// The one exception is "Trennzeichen Pruefsumme in Pruefsummenberechnung", which becomes false.
void ReadDeviceSection(const TMemIniFile &ini, TDeviceParam &para, TDevIniErrorList &errors)
{
    readRows(ini, SECTION_DEVICE, kDeviceRows, para, errors);
}

// Missing slave address and MBAP header keys are reported and keep their fields. The two poll
// addresses and the sensor status address are set to -1 without a report.
void ReadModbusSection(const TMemIniFile &ini, TDeviceParam &para, TDevIniErrorList &errors)
{
    readRows(ini, SECTION_MODBUS, kModbusRows, para, errors);
}

// Leaves errors unchanged, since no gateway row has an error code.
void ReadGatewaySection(const TMemIniFile &ini, TDeviceParam &para, TDevIniErrorList &errors)
{
    readRows(ini, SECTION_GATEWAY, kGatewayRows, para, errors);
}

// Moving a row within kDeviceRows changes the order of writing but not that of reading, which
// follows readOrder.
void WriteDeviceSection(TMemIniFile &ini, const TDeviceParam &para)
{
    writeRows(ini, SECTION_DEVICE, kDeviceRows, para);
}

void WriteModbusSection(TMemIniFile &ini, const TDeviceParam &para)
{
    writeRows(ini, SECTION_MODBUS, kModbusRows, para);
}

// Texts go out as the record holds them; the cut to 255 characters is made only on reading, in
// storeValue.
void WriteGatewaySection(TMemIniFile &ini, const TDeviceParam &para)
{
    writeRows(ini, SECTION_GATEWAY, kGatewayRows, para);
}

}  // namespace DeviceIniSettings
