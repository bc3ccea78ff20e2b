/*
 * Turns a Modbus request string into an RTU or TCP frame and judges the bytes that come back. The
 * build functions parse the string into ctx, have the Make functions frame it and then write the
 * readable summary. The Make functions leave the expected answer length in ctx, and the Eval
 * functions compare the received bytes with it and with the request fields, so a request must be
 * built before its answer is evaluated. Evaluation keeps no position of its own: each call starts
 * again from the first byte it is handed. Both transports cut the answer down to the same data
 * part and share the decoders.
 */
#include "interpreter/ModbusFraming.h"

#include "comm/Crc16.h"
#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"
#include "interpreter/ModbusDecoders.h"
#include "interpreter/ModbusValues.h"

#include <optional>
#include <span>

namespace {

constexpr uint8_t FC_READ_HOLDING = aMODBUS_FCT_CODES[enFCT_CODE_READ_HOLDING_REGS];
constexpr uint8_t FC_READ_INPUT = aMODBUS_FCT_CODES[enFCT_CODE_READ_INPUT_REGS];
constexpr uint8_t FC_WRITE_SINGLE = aMODBUS_FCT_CODES[enFCT_CODE_WRITE_SINGLE_REG];
constexpr uint8_t FC_WRITE_MULTIPLE = aMODBUS_FCT_CODES[enFCT_CODE_WRITE_MULTIPLE_REG];
constexpr uint8_t FC_READ_DEVICE_ID = aMODBUS_FCT_CODES[enFCT_CODE_READ_DEVICE_IDENTIFICATION];
// A device refuses a request by returning its function code with the top bit set, so a refused
// 0x03 comes back as 0x83.
constexpr uint8_t FC_EXCEPTION_BIT = 0x80;

constexpr int RTU_MIN_FRAME = 5;   // address, function, one byte, CRC
constexpr int RTU_EXCEPTION_FRAME = 5;
// The unit id is not counted here, because the length field counts from the unit id on. A whole
// frame is therefore MBAP_HEADER_LEN plus the value of that field.
constexpr int MBAP_HEADER_LEN = 6;  // transaction id, protocol id, length
constexpr int TCP_PDU_START = 8;    // after header, unit id and function code
constexpr int TCP_EXCEPTION_LENGTH = 3;  // unit id, function code, exception code
// Unit id, function code and at least one more byte. Demanding this before a frame is accepted
// means that byte 8 exists once the frame is complete, and that the data part is not empty.
constexpr uint16_t TCP_MIN_LENGTH = 3;

// The cast matters where char is signed: 0x83 must read as 131, not as a negative number. The
// caller makes sure that pos lies inside the array.
uint8_t byteAt(const QByteArray &bytes, qsizetype pos)
{
    return static_cast<uint8_t>(bytes[pos]);
}

// Register fields and MBAP header fields travel high byte first. Both pos and pos + 1 must exist.
uint16_t be16At(const QByteArray &bytes, qsizetype pos)
{
    return static_cast<uint16_t>((byteAt(bytes, pos) << 8) | byteAt(bytes, pos + 1));
}

// Keeps the low eight bits, so a caller can pass a 16-bit value and get its low byte.
void appendByte(QByteArray &frame, unsigned value)
{
    frame.append(static_cast<char>(value & 0xFF));
}

void appendBe16(QByteArray &frame, uint16_t value)
{
    appendByte(frame, value >> 8);
    appendByte(frame, value);
}

// A view into the array, not a copy: it holds good while the array lives unchanged. The range is
// not checked here.
std::span<const uint8_t> bytesOf(const QByteArray &bytes, qsizetype from, qsizetype count)
{
    return {reinterpret_cast<const uint8_t *>(bytes.constData()) + from, static_cast<size_t>(count)};
}

// The value bytes of a write: four hexadecimal digits per register, high byte first. None when the
// text holds fewer digits or a pair that is not hexadecimal, so nothing goes out half-filled.
std::optional<QByteArray> writeValues(const QString &sData, uint16_t uRegisters)
{
    // Two registers need 8 digits and give 4 bytes. Digits beyond the needed number are ignored.
    const qsizetype digits = static_cast<qsizetype>(uRegisters) * 4;
    if (sData.size() < digits)
        return std::nullopt;
    QByteArray values;
    values.reserve(digits / 2);
    for (qsizetype i = 0; i < digits; i += 2) {
        const int hi = HexDigitValue(sData[i]);
        const int lo = HexDigitValue(sData[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // The pair "1A" gives 1 * 16 + 10 = 26, one byte on the wire.
        appendByte(values, static_cast<unsigned>(hi * 16 + lo));
    }
    return values;
}

bool isRead(uint8_t fct)
{
    return fct == FC_READ_HOLDING || fct == FC_READ_INPUT;
}

bool validReadCount(uint16_t n)
{
    return n >= 1 && n <= MODBUS_MAX_READ_REGS;
}

bool validWriteCount(uint16_t n)
{
    return n >= 1 && n <= MODBUS_MAX_WRITE_REGS;
}

// The part of a request after the function code that both frame forms share; false when the request
// cannot be framed.
bool appendRegisterPdu(TModbusContext &ctx, uint8_t fct, uint16_t regAddr, uint16_t regCnt,
                       const QString &sData, QByteArray &frame)
{
    // The address goes into the frame before the count and the values are checked, so on false the
    // frame holds a partial request and the caller has to discard it.
    appendBe16(frame, regAddr);
    if (isRead(fct)) {
        if (!validReadCount(regCnt))
            return false;
        appendBe16(frame, regCnt);
    } else if (fct == FC_WRITE_SINGLE) {
        // A single write carries no count on the wire. regCnt is not looked at, and exactly one
        // register of four digits is taken.
        const std::optional<QByteArray> values = writeValues(sData, 1);
        if (!values)
            return false;
        ctx.aModbusReq_Values = *values;
        frame.append(*values);
    } else if (fct == FC_WRITE_MULTIPLE) {
        if (!validWriteCount(regCnt))
            return false;
        // The count was checked first, which bounds the digits needed to 123 * 4 = 492 and the
        // byte count below to 246, so that it fits its byte.
        const std::optional<QByteArray> values = writeValues(sData, regCnt);
        if (!values)
            return false;
        ctx.aModbusReq_Values = *values;
        appendBe16(frame, regCnt);
        // The byte count follows the register count: 2 registers are sent as count 00 02, byte
        // count 04 and then four value bytes.
        appendByte(frame, static_cast<unsigned>(values->size()));
        frame.append(*values);
    }
    return true;
}

// MEI type, code and object id of a device-identification request, the same on RTU and TCP;
// false when the object id does not fit its byte.
bool appendReadDevIdPdu(uint16_t regAddr, uint16_t objectId, QByteArray &frame)
{
    // appendByte would cut 0x100 down to 0x00 and ask for another object, so a wider id is
    // refused.
    if (objectId > 0xFF)
        return false;
    // The register address carries two values for this function: 0x0E01 is sent as MEI type 0x0E
    // and code 0x01.
    appendByte(frame, MODBUS_Addr2MeiType(regAddr));
    appendByte(frame, MODBUS_Addr2ReadDevIdCode(regAddr));
    appendByte(frame, objectId);
    return true;
}

// The request fields of a device identification that its answer is checked against, and their
// part of the request summary.
QString readDevIdRequestSummary(TModbusContext &ctx)
{
    // Reads the address from ctx, so the request must have been parsed before. The closing
    // parenthesis matches the one the build function opens.
    ctx.uModbusReq_ReadDevIdCode = MODBUS_Addr2ReadDevIdCode(ctx.uModbusReq_RegAddr);
    ctx.uModbusReq_ReadDevIdMeiType = MODBUS_Addr2MeiType(ctx.uModbusReq_RegAddr);
    return QStringLiteral(" MEI-Type=") + HexText(ctx.uModbusReq_ReadDevIdMeiType, 2) +
           QStringLiteral(" ReadDeviceIdCode=") + HexText(ctx.uModbusReq_ReadDevIdCode, 2) +
           QStringLiteral(" ObjectId=") + HexText(ctx.uModbusReq_RegCnt, 2) + QLatin1Char(')');
}

// What the request asks for: MEI type, code and object id of a device identification, register
// address and count of every other function.
QString registerRequestSummary(TModbusContext &ctx)
{
    if (ctx.uModbusReq_FctCode == FC_READ_DEVICE_ID)
        return readDevIdRequestSummary(ctx);
    return QStringLiteral(" RegAddr=") + HexText(ctx.uModbusReq_RegAddr, 4) + QStringLiteral(" RegCnt=") +
           HexText(ctx.uModbusReq_RegCnt, 4) + QLatin1Char(')');
}

}  // namespace

// Frames address, function code, request part and CRC, in that order. On failure the frame and the
// stored write values are emptied, while ctx.iResponseLen keeps its earlier value.
int32_t Make_ModbusRTU_Paket(TModbusContext &ctx, uint8_t uSlaveAddress, uint8_t uFctCode,
                             uint16_t uRegAddr, uint16_t uRegCnt, const QString &sData,
                             QByteArray &frame)
{
    frame.clear();
    // Emptied for every function, so a read does not keep the values of an earlier write.
    ctx.aModbusReq_Values.clear();
    appendByte(frame, uSlaveAddress);
    appendByte(frame, uFctCode);
    if (uFctCode == FC_READ_DEVICE_ID) {
        if (!appendReadDevIdPdu(uRegAddr, uRegCnt, frame)) {
            frame.clear();
            return ERROR_INTERPRETER_WRONG_CMD_PARAMETER;
        }
    } else if (!appendRegisterPdu(ctx, uFctCode, uRegAddr, uRegCnt, sData, frame)) {
        frame.clear();
        ctx.aModbusReq_Values.clear();
        return ERROR_INTERPRETER_WRONG_CMD_PARAMETER;
    }
    // The CRC covers all bytes from the slave address on, so it has to come last. It goes out low
    // byte first, the reverse of the register fields.
    const uint16_t crc = CRC_16(CRC_16_START_VALUE, frame);
    appendByte(frame, crc);
    appendByte(frame, crc >> 8);

    // A read answer has address, function, byte count and two CRC bytes around its registers: 10
    // registers give 2 * 10 + 5 = 25. A write answer has address, function, two 16-bit fields and
    // the CRC, which makes 8.
    if (isRead(uFctCode))
        ctx.iResponseLen = 2 * uRegCnt + 5;
    else if (uFctCode == FC_WRITE_SINGLE || uFctCode == FC_WRITE_MULTIPLE)
        ctx.iResponseLen = 8;
    else
        ctx.iResponseLen = RTU_MIN_FRAME;  // 43 too: its length is known only from its objects
    return 0;
}

int32_t Make_ModbusRTU_Over_TCPIP_Paket(TModbusContext &ctx, uint16_t uTransactionID,
                                        uint16_t uProtocolID, uint8_t uUnitID, uint8_t uFctCode,
                                        uint16_t uRegAddr, uint16_t uRegCnt, const QString &sData,
                                        QByteArray &frame)
{
    frame.clear();
    ctx.aModbusReq_Values.clear();
    // Built apart from the frame because the length field stands before these bytes and needs
    // their size. It also leaves the frame empty when the request is refused.
    QByteArray pdu;
    appendByte(pdu, uUnitID);
    appendByte(pdu, uFctCode);
    const bool framed = uFctCode == FC_READ_DEVICE_ID
                            ? appendReadDevIdPdu(uRegAddr, uRegCnt, pdu)
                            : appendRegisterPdu(ctx, uFctCode, uRegAddr, uRegCnt, sData, pdu);
    if (!framed) {
        ctx.aModbusReq_Values.clear();
        return ERROR_INTERPRETER_WRONG_CMD_PARAMETER;
    }
    appendBe16(frame, uTransactionID);
    appendBe16(frame, uProtocolID);
    // Counts unit id and function code too: a read request has 1 + 1 + 2 + 2 = 6. No CRC is added,
    // as Modbus TCP has none.
    appendBe16(frame, static_cast<uint16_t>(pdu.size()));
    frame.append(pdu);

    // The 9 are six header bytes, unit id, function code and byte count, so 10 registers give 29.
    // A write answer has 6 + 1 + 1 + 2 + 2 = 12.
    if (isRead(uFctCode))
        ctx.iResponseLen = 2 * uRegCnt + 9;
    else if (uFctCode == FC_WRITE_SINGLE || uFctCode == FC_WRITE_MULTIPLE)
        ctx.iResponseLen = 12;
    else
        ctx.iResponseLen = 5;  // 43 too: the header's length field tells when it is complete
    return 0;
}

QString ModbusFrameHexText(const QByteArray &frame)
{
    return HexBytesText(frame);
}

int32_t BuildModbusRTURequest(const QString &sCmd, TModbusContext &ctx, QByteArray &frame,
                              QString &sSendData)
{
    frame.clear();
    ctx.iModbusErrorResult = 0;
    // Parses straight into ctx, the same fields the answer is later checked against.
    const int32_t rc = GetModbusEntries(sCmd, ctx.uModbusReq_SlaveAddress, ctx.uModbusReq_FctCode,
                                        ctx.uModbusReq_RegAddr, ctx.uModbusReq_RegCnt,
                                        ctx.sModbusReq_Data);
    if (rc != 0)
        return rc;
    const int32_t built = Make_ModbusRTU_Paket(ctx, ctx.uModbusReq_SlaveAddress,
                                               ctx.uModbusReq_FctCode, ctx.uModbusReq_RegAddr,
                                               ctx.uModbusReq_RegCnt, ctx.sModbusReq_Data, frame);
    if (built != 0)
        return built;

    // Opens the parenthesis that registerRequestSummary closes. sSendData is written on success
    // alone; on an error it keeps what the caller had in it.
    sSendData = ModbusFrameHexText(frame) + QStringLiteral(" (MODBUS-REQUEST: SlaveAddr=") +
                HexText(ctx.uModbusReq_SlaveAddress, 2) + QStringLiteral(" FctCode=") +
                HexText(ctx.uModbusReq_FctCode, 2);
    sSendData += registerRequestSummary(ctx);
    return 0;
}

int32_t BuildModbusTCPRequest(const QString &sCmd, TModbusContext &ctx, QByteArray &frame,
                              QString &sSendData)
{
    frame.clear();
    ctx.iModbusErrorResult = 0;
    // Kept apart from ctx, so the id of the previous request stays there until the new frame has
    // been built.
    uint16_t requestedId = 0;
    const int32_t rc = GetModbusMBAPEntries(sCmd, requestedId, ctx.uModbusReq_ProtocolID,
                                            ctx.uModbusReq_UnitID, ctx.uModbusReq_FctCode,
                                            ctx.uModbusReq_RegAddr, ctx.uModbusReq_RegCnt,
                                            ctx.sModbusReq_Data);
    if (rc != 0)
        return rc;
    // A fresh id per request lets a late answer to an earlier request be told apart.
    const uint16_t transactionId = ctx.bTransactionIdStarted ? ctx.uNextTransactionID : requestedId;
    const int32_t built = Make_ModbusRTU_Over_TCPIP_Paket(
        ctx, transactionId, ctx.uModbusReq_ProtocolID, ctx.uModbusReq_UnitID,
        ctx.uModbusReq_FctCode, ctx.uModbusReq_RegAddr, ctx.uModbusReq_RegCnt,
        ctx.sModbusReq_Data, frame);
    if (built != 0)
        return built;
    // Placed after the error checks so that a request that could not be framed uses up no id.
    ctx.uModbusReq_TransactionID = transactionId;
    ctx.bTransactionIdStarted = true;
    // The cast lets the id wrap: 0xFFFF is followed by 0x0000.
    ctx.uNextTransactionID = static_cast<uint16_t>(transactionId + 1);

    sSendData = ModbusFrameHexText(frame) + QStringLiteral(" (MODBUS-REQUEST: TransactionID=") +
                HexText(transactionId, 2) + QStringLiteral(" ProtocolID=") +
                HexText(ctx.uModbusReq_ProtocolID, 2) + QStringLiteral(" UnitID=") +
                HexText(ctx.uModbusReq_UnitID, 2) + QStringLiteral(" FctCode=") +
                HexText(ctx.uModbusReq_FctCode, 2) + registerRequestSummary(ctx);
    return 0;
}

namespace {

// Needs at least two bytes, or the length n - 2 turns negative. Both calls pass five or more. The
// low CRC byte is compared first, as it is sent.
bool HasRtuCrc(const QByteArray &frame)
{
    const qsizetype n = frame.size();
    const uint16_t crc = CRC_16(CRC_16_START_VALUE, bytesOf(frame, 0, n - 2));
    return byteAt(frame, n - 2) == (crc & 0xFF) && byteAt(frame, n - 1) == (crc >> 8);
}

// The length of the answer frame once its function says it (an exception, a read or a write); 0 for
// a function whose answer length only its content tells (43).
qsizetype ExpectedRtuFrameLength(const QByteArray &received, const TModbusContext &ctx)
{
    // The function code is the second byte; before it arrives nothing can be said about the
    // length.
    if (received.size() < 2)
        return 0;
    const uint8_t fct = byteAt(received, 1);
    // An exception has five bytes whatever was asked, so the length stored for the request does
    // not apply to it.
    if (fct & FC_EXCEPTION_BIT)
        return RTU_EXCEPTION_FRAME;
    if (isRead(fct) || fct == FC_WRITE_SINGLE || fct == FC_WRITE_MULTIPLE)
        return ctx.iResponseLen;
    return 0;
}

}  // namespace

int32_t EvalModbusRTUAnswer(const QByteArray &received, int32_t iTimeoutCnt, int32_t iTimeoutLimit,
                            TInterpreterSettings &settings, TModbusContext &ctx,
                            QByteArray &StrResult, QByteArray &StrParaResult, QString &sSendData)
{
    // The checks run from cheap to specific: enough bytes, CRC, responder, exception, expected
    // length. Only then does the function code of the answer choose the decoder. Each check relies
    // on the ones before it for the bytes it reads.
    sSendData.clear();
    if (received.isEmpty())
        return WARNING_INTERPRETER_INCOMPLETE_TELE;
    // As standard masters do: a frame of known length is evaluated as soon as it is there, and a
    // stray byte after it in the same read is dropped.
    const qsizetype expected = ExpectedRtuFrameLength(received, ctx);
    // An expected length of 0 switches the trimming off. For two registers 9 bytes are expected;
    // with 10 received, the first 9 are tried on their own.
    const bool longer = expected >= RTU_MIN_FRAME && received.size() > expected;
    // The bytes are cut only if the shorter frame has a matching CRC. Otherwise the whole buffer
    // goes on to the checks below.
    const QByteArray rx = longer && HasRtuCrc(received.left(expected)) ? received.left(expected) : received;
    StrResult = rx;
    const qsizetype n = rx.size();
    if (n < RTU_MIN_FRAME)
        return WARNING_INTERPRETER_INCOMPLETE_TELE;

    if (!HasRtuCrc(rx))
        return iTimeoutCnt > iTimeoutLimit ? ERROR_INTERPRETER_MODBUS_RTU_WRONG_CRC
                                           : WARNING_INTERPRETER_INCOMPLETE_TELE;

    const uint8_t responder = byteAt(rx, 0);
    ctx.sRecId = QString::number(responder);
    if (ctx.uModbusReq_SlaveAddress != 0 && responder != ctx.uModbusReq_SlaveAddress)
        return WARNING_INTERPRETER_INCOMPLETE_TELE;  // another slave's frame; the timeout ends it

    const uint8_t fct = byteAt(rx, 1);
    sSendData = QStringLiteral(" (MODBUS-RESPONSE: SlaveAddr=") + HexText(responder, 2) +
                QStringLiteral(" FctCode=") + HexText(fct, 2);
    if ((fct & FC_EXCEPTION_BIT) && n == RTU_EXCEPTION_FRAME) {
        // The third byte of an exception is its code. It is left in ctx because the return value
        // is the same for every exception.
        ctx.iModbusErrorResult = byteAt(rx, 2);
        sSendData += QStringLiteral(") (MODBUS-EXCEPTION: 0x") + HexText(byteAt(rx, 2), 2) + QLatin1Char(')');
        return ERROR_INTERPRETER_MODBUS_EXCEPTION;
    }
    // Guards the decoders against a frame whose CRC matches but which is shorter than the request
    // calls for. For function 43 the stored length is 5, which is already reached here.
    if (n < ctx.iResponseLen)
        return WARNING_INTERPRETER_INCOMPLETE_TELE;

    // Drops address and function in front and the CRC behind: 9 bytes leave 5, the byte count and
    // two registers.
    const std::span<const uint8_t> data = bytesOf(rx, 2, n - 4);
    if (isRead(fct))
        return Get_ModbusRTU_Data(StrParaResult, data, settings, ctx, sSendData);
    if (fct == FC_WRITE_SINGLE || fct == FC_WRITE_MULTIPLE)
        return Get_ModbusRTU_WriteSingleReg_Data(StrParaResult, data, fct, ctx, sSendData);
    if (fct == FC_READ_DEVICE_ID)
        return Get_ModbusRTU_ReadDevId_Data(data, ctx, sSendData);
    // No decoder takes this function, so the parenthesis of the summary is closed here.
    sSendData += QLatin1Char(')');
    return ERROR_INTERPRETER_MODBUS_WRONG_FCT_CODE;
}

int32_t EvalModbusTCPAnswer(const QByteArray &rx, TInterpreterSettings &settings,
                            TModbusContext &ctx, QByteArray &StrResult, QByteArray &StrParaResult,
                            QString &sSendData)
{
    // No timeout count is needed as on RTU: the header's length field tells a growing frame from a
    // complete one.
    sSendData.clear();
    if (rx.isEmpty())
        return WARNING_INTERPRETER_INCOMPLETE_TELE;
    StrResult = rx;

    // Find the frame of this request; whole frames of other transactions are passed over.
    qsizetype start = 0;
    // Each pass either ends or moves start on by at least the six header bytes, so the loop ends
    // even if a length field is 0.
    for (;;) {
        const qsizetype available = rx.size() - start;
        // Seven bytes reach up to the unit id at offset 6, the last one the comparison reads.
        if (available < MBAP_HEADER_LEN + 1)
            return WARNING_INTERPRETER_INCOMPLETE_TELE;
        const uint16_t length = be16At(rx, start + 4);
        // All three ids must match. A frame with the right ids but a length below 3 is treated as
        // foreign and passed over.
        const bool ours = be16At(rx, start) == ctx.uModbusReq_TransactionID &&
                          be16At(rx, start + 2) == ctx.uModbusReq_ProtocolID &&
                          byteAt(rx, start + 6) == ctx.uModbusReq_UnitID && length >= TCP_MIN_LENGTH;
        if (ours)
            break;
        // The next frame begins where this one ends, so a foreign frame must be complete before it
        // can be skipped.
        if (available < MBAP_HEADER_LEN + length)
            return WARNING_INTERPRETER_INCOMPLETE_TELE;
        // A late answer with length 5 takes 6 + 5 = 11 bytes, so the search goes on at offset 11.
        start += MBAP_HEADER_LEN + length;
    }
    // Bytes after the answer may still be in here; the length field, not n, limits what is
    // decoded.
    const QByteArray frame = rx.mid(start);
    StrResult = frame;
    const qsizetype n = frame.size();
    const uint16_t length = be16At(frame, 4);
    if (n < TCP_PDU_START)
        return WARNING_INTERPRETER_INCOMPLETE_TELE;

    const uint8_t fct = byteAt(frame, 7);
    sSendData = QStringLiteral(" (MODBUS-RESPONSE: TransactionID=") + HexText(be16At(frame, 0), 4) +
                QStringLiteral(" ProtocolID=") + HexText(be16At(frame, 2), 4) +
                QStringLiteral(" Length=") + HexText(length, 4) + QStringLiteral(" UnitID=") +
                HexText(byteAt(frame, 6), 2) + QStringLiteral(" FctCode=") + HexText(fct, 2);
    // Nothing is read beyond what the length field announces, and not before all of it is here.
    if (n < MBAP_HEADER_LEN + length)
        return WARNING_INTERPRETER_INCOMPLETE_TELE;
    // The length must be exactly 3, and the check above has made sure that byte 8 is there.
    if ((fct & FC_EXCEPTION_BIT) && length == TCP_EXCEPTION_LENGTH) {
        ctx.iModbusErrorResult = byteAt(frame, 8);
        sSendData += QStringLiteral(") (MODBUS-EXCEPTION: 0x") + HexText(byteAt(frame, 8), 2) + QLatin1Char(')');
        return ERROR_INTERPRETER_MODBUS_EXCEPTION;
    }
    if (n < ctx.iResponseLen)
        return WARNING_INTERPRETER_INCOMPLETE_TELE;

    // The length field counts unit id and function code, which lie before TCP_PDU_START, hence the
    // 2. Two registers have length 7 and leave 5 bytes, the same layout as on RTU.
    const std::span<const uint8_t> data = bytesOf(frame, TCP_PDU_START, length - 2);
    if (isRead(fct))
        return Get_ModbusRTU_Data(StrParaResult, data, settings, ctx, sSendData);
    if (fct == FC_WRITE_SINGLE || fct == FC_WRITE_MULTIPLE)
        return Get_ModbusRTU_WriteSingleReg_Data(StrParaResult, data, fct, ctx, sSendData);
    if (fct == FC_READ_DEVICE_ID)
        return Get_ModbusRTU_ReadDevId_Data(data, ctx, sSendData);
    sSendData += QLatin1Char(')');
    return ERROR_INTERPRETER_MODBUS_WRONG_FCT_CODE;
}
