/*
 * Decodes the data of Modbus answers into register definitions, device identification entries and
 * a readable summary. The request context tells each decoder what was asked: the start address
 * selects the first register definition, and echoes and identification codes are compared with
 * what was sent. Each of the three decoders appends the closing parenthesis of the summary on
 * every path, error returns included, so callers must not add it. Register values stay in the
 * settings for the live values, and identification objects stay in the context until
 * GetModbusDevId copies them out.
 */
#include "interpreter/ModbusDecoders.h"

#include "core/FieldCodecs.h"
#include "core/ErrorCodes.h"
#include "core/FloatText.h"
#include "core/Win1252.h"
#include "interpreter/ModbusValues.h"

#include <algorithm>

namespace {

// High byte first: 0x12, 0x34 gives 0x1234. Nothing is checked here, so the caller must make sure
// that pos + 1 lies inside the data.
uint16_t be16(std::span<const uint8_t> data, size_t pos)
{
    return static_cast<uint16_t>((data[pos] << 8) | data[pos + 1]);
}

// Writes the raw register value; the multiplier of the definition is not applied.
QString valueText(const TModbusRTU_RegisterDef &def)
{
    switch (def.uDataType) {
    case enU8: return QString::number(def.U8_Val);
    case enS8: return QString::number(def.S8_Val);
    case enU16: return QString::number(def.U16_Val);
    case enS16: return QString::number(def.S16_Val);
    case enU32: return QString::number(def.U32_Val);
    case enS32: return QString::number(def.S32_Val);
    case enU64: return QString::number(def.U64_Val);
    case enS64: return QString::number(def.S64_Val);
    case enMB_FLOAT: return ShortestFloatText(def.F32_Val, true);
    case enMB_DOUBLE: return ShortestFloatText(def.F64_Val, false);
    default: return QString();
    }
}

// Stands in the decoded text for a value that could not be decoded.
QString invalidValueText(int32_t rc)
{
    return QLatin1Char('[') + GetErrorString(rc) + QLatin1Char(']');
}

// Used where the request's start register has no definition: one value type by byte count.
TModbusRTU_RegisterDef fallbackForByteCount(uint8_t uByteCount)
{
    TModbusRTU_RegisterDef def;
    def.iMultiplikator = 1;
    // The widest type that divides the count wins, so the order of the tests matters: 16 bytes are
    // read as two 64-bit values, 12 as three 32-bit values and 6 as three 16-bit values.
    if (uByteCount % 8 == 0) {
        def.uDataType = enU64;
        def.sByteOrder = QStringLiteral("ABCDEFGH");
    } else if (uByteCount % 4 == 0) {
        def.uDataType = enU32;
        def.sByteOrder = QStringLiteral("ABCD");
    } else {
        def.uDataType = enU16;
        def.sByteOrder = QStringLiteral("AB");
    }
    return def;
}

bool isAcceptedConformityLevel(uint8_t level)
{
    // The levels 1 to 3 with or without the individual-access bit 0x80; 4 has always been taken.
    const uint8_t base = level & 0x7F;
    const bool withIndividualAccess = (level & 0x80) != 0;
    // With the access bit the upper limit is 3 and not the end of the code table, so 0x83 is
    // accepted and 0x84 is refused.
    if (withIndividualAccess)
        return base >= aMODBUS_READ_DEV_ID_CODES.front() && base <= 3;
    return base >= aMODBUS_READ_DEV_ID_CODES.front() && base <= aMODBUS_READ_DEV_ID_CODES.back();
}

}  // namespace

int32_t Get_ModbusRTU_Data(QByteArray &sValuePart, std::span<const uint8_t> data,
                           TInterpreterSettings &settings, const TModbusContext &ctx,
                           QString &sSummary)
{
    if (data.empty()) {
        sSummary += QStringLiteral(" DecodedData=)");
        return ERROR_INTERPRETER_MODBUS_READ_NO_DATA;
    }
    const uint8_t byteCount = data[0];
    sSummary += QStringLiteral(" ByteCnt=") + HexText(byteCount, 2);

    QList<TModbusRTU_RegisterDef> &defs = settings.ModbusRTU.aRegisterDef;
    uint16_t regAddr = ctx.uModbusReq_RegAddr;
    int32_t index = GetRegIndex(settings.ModbusRTU, regAddr);
    TModbusRTU_RegisterDef fallback;
    if (index < 0)
        fallback = fallbackForByteCount(byteCount);

    // The count byte does not count itself: a count of 4 needs 5 bytes of data.
    if (data.size() != static_cast<size_t>(byteCount) + 1) {
        sSummary += QStringLiteral(" DecodedData=)");
        return ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH;
    }
    const std::span<const uint8_t> values = data.subspan(1, byteCount);
    // Set before decoding, so the caller has the raw bytes even if a value below fails and an
    // error is returned.
    sValuePart = QByteArray(reinterpret_cast<const char *>(values.data()),
                            static_cast<qsizetype>(values.size()));

    // Points into the settings' own list, so that a decoded value remains there for
    // ApplyModbusValue. The list must not grow or shrink while the loop runs, or the pointer would
    // dangle.
    TModbusRTU_RegisterDef *current = index >= 0 ? &defs[index] : &fallback;
    int32_t valueSize = GetNumBytesOfType(current->uDataType);
    int32_t remaining = valueSize;
    int32_t result = 0;
    QString decoded;
    // Counts bytes from 1 and decodes when the last byte of a value is reached. With 2-byte values
    // that happens at s = 2, 4 and so on, and GetDataValue gets the 0-based index of that last
    // byte, s - 1.
    for (int s = 1; s <= byteCount; ++s) {
        if (--remaining != 0)
            continue;
        double dVal = 0.0;
        const int32_t rc = GetDataValue(values, s - 1, *current, dVal);
        if (rc == 0)
            decoded += valueText(*current);
        else if (rc == ERROR_INTERPRETER_MODBUS_INVALID_BYTE_ORDER)
            decoded += invalidValueText(rc);  // one bad definition refuses its own value only
        else if (result == 0)
            result = rc;  // a definition whose byte order does not fit the data; the others still decode
        if (s != byteCount)
            decoded += QStringLiteral(", ");
        // Addresses count registers of two bytes, so a 4-byte value at 100 is followed by the
        // definition at 102. Each value can thus have its own type and size.
        regAddr = static_cast<uint16_t>(regAddr + valueSize / 2);
        index = GetRegIndex(settings.ModbusRTU, regAddr);
        if (index >= 0) {
            current = &defs[index];
            valueSize = GetNumBytesOfType(current->uDataType);
        } else {
            current = &fallback;
        }
        remaining = valueSize;
    }
    sSummary += QStringLiteral(" DecodedData=") + decoded + QLatin1Char(')');
    return result;
}

int32_t Get_ModbusRTU_WriteSingleReg_Data(QByteArray &sValuePart, std::span<const uint8_t> data,
                                          uint8_t uFctCode, const TModbusContext &ctx,
                                          QString &sSummary)
{
    if (data.empty()) {
        sSummary += QLatin1Char(')');
        return ERROR_INTERPRETER_MODBUS_WRITE_SINGLE_REG_NO_DATA;
    }
    if (data.size() != 4) {
        sSummary += QLatin1Char(')');
        return ERROR_INTERPRETER_MODBUS_WRITE_SINGLE_REG_INV_LENGTH;
    }
    const uint16_t echoedAddr = be16(data, 0);
    const uint16_t echoedData = be16(data, 2);
    sSummary += QStringLiteral(" RegAddr=") + HexText(echoedAddr, 4) + QStringLiteral(" RegData=") +
                HexText(echoedData, 4) + QLatin1Char(')');
    if (echoedAddr != ctx.uModbusReq_RegAddr)
        return ERROR_INTERPRETER_MODBUS_WRONG_REG_ADDR;

    // An echo that names another value or count means the instrument did not take the request.
    bool echoMatches = true;
    // A single-register write echoes the value, which is compared with the two bytes sent, high
    // byte first. Fewer than two stored bytes count as a mismatch, so they are not read out of
    // range. For the other function code the second word is the register count.
    if (uFctCode == aMODBUS_FCT_CODES[enFCT_CODE_WRITE_SINGLE_REG]) {
        const QByteArray &sent = ctx.aModbusReq_Values;
        echoMatches = sent.size() >= 2 &&
                      echoedData == ((static_cast<uint8_t>(sent[0]) << 8) | static_cast<uint8_t>(sent[1]));
    } else {
        echoMatches = echoedData == ctx.uModbusReq_RegCnt;
    }
    if (!echoMatches)
        return ERROR_INTERPRETER_WRONG_CMD_RESPONSE_PARAMETER;

    // Reached only when the echo matches, so sValuePart stays unchanged after a refused write.
    sValuePart = QByteArray(reinterpret_cast<const char *>(data.data()), 4);
    return 0;
}

int32_t Get_ModbusRTU_ReadDevId_Data(std::span<const uint8_t> data, TModbusContext &ctx,
                                     QString &sSummary)
{
    int32_t result = 0;
    // Nine bytes are the six header bytes plus the smallest object with content: id, length and
    // one value byte.
    if (data.size() < 9)
        result = ERROR_INTERPRETER_MODBUS_READ_DEV_ID_NO_DATA;
    else if (data[0] != ctx.uModbusReq_ReadDevIdMeiType)
        result = ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_MEI_TYPE;
    else if (data[1] != ctx.uModbusReq_ReadDevIdCode)
        result = ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_DEV_ID_CODE;
    else if (!isAcceptedConformityLevel(data[2]))
        result = ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_CONF_LEVEL;
    if (result != 0) {
        sSummary += QLatin1Char(')');
        return result;
    }

    // Objects start after the header. The object count in the header is not used; the loop runs
    // until the data ends, and objects stored before an error stay stored.
    size_t pos = 6;
    while (pos < data.size()) {
        const uint8_t objId = data[pos];
        sSummary += QStringLiteral(" ObjectId=") + HexText(objId, 2);
        if (pos + 1 >= data.size()) {  // an id without its length byte
            result = ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_OBJ_LENGTH;
            break;
        }
        const uint8_t objLen = data[pos + 1];
        sSummary += QStringLiteral(" ObjectLength=") + HexText(objLen, 2) + QStringLiteral(" ObjectValue=");
        // Checked before the value is read. Example: an object at position 6 with length 5 needs 6
        // + 2 + 5 = 13 bytes. A length of 0 at the very end passes and stores an empty value.
        if (pos + 2 + objLen > data.size()) {
            result = ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_OBJ_LENGTH;
            break;
        }
        const QString value = Win1252::toUnicode(
            QByteArray(reinterpret_cast<const char *>(data.data() + pos + 2), objLen));
        sSummary += value;
        // The object id is the index, so a repeated id overwrites its entry. Entries of other ids
        // are not cleared, which lets several answers fill the table together.
        TModbusRTU_ReadDevId_ObjItem &entry = ctx.aMODBUS_DeviceIdentification[objId];
        entry.uObjId = objId;
        entry.uObjLength = objLen;
        entry.uObjStrValue = value;
        pos += 2 + static_cast<size_t>(objLen);
    }
    sSummary += QLatin1Char(')');
    return result;
}

void GetModbusDevId(const TModbusContext &ctx, std::span<TModbusRTU_ReadDevId_ObjItem> dest)
{
    // The smaller size limits the copy; destination items beyond it keep their content.
    const size_t n = std::min(dest.size(), ctx.aMODBUS_DeviceIdentification.size());
    std::copy_n(ctx.aMODBUS_DeviceIdentification.begin(), n, dest.begin());
}
