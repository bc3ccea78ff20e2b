/*
 * Exercises the Modbus RTU and TCP request builders and answer evaluators on byte arrays alone,
 * with no port or socket. A test sends a command string of semicolon-separated fields through an
 * exchange object, then feeds it hand-made answer bytes and checks the return code, the extracted
 * data and the summary text. The request has to come first, because the builder leaves in the
 * shared context what the evaluator later compares against, such as the expected length and the
 * transaction id. Evaluators are handed the bytes received so far and return an "incomplete"
 * warning while the caller should keep reading. The last test replaces the fixed answers with
 * pseudo-random ones.
 */
#include "interpreter/ModbusFraming.h"

#include "comm/Crc16.h"
#include "core/ErrorCodes.h"

#include <gtest/gtest.h>

namespace {

// Turns hex text into a complete RTU frame by appending its CRC low byte first, the order RTU uses
// on the wire. QByteArray::fromHex skips characters that are not hex digits, so blanks in the
// literals only group bytes.
QByteArray withCrc(const char *hexBytes)
{
    QByteArray frame = QByteArray::fromHex(hexBytes);
    const uint16_t crc = CRC_16(CRC_16_START_VALUE, frame);
    frame.append(static_cast<char>(crc & 0xFF));
    frame.append(static_cast<char>(crc >> 8));
    return frame;
}

// One RTU request and its answers. Both calls work on the same ctx, so answer() judges against the
// latest send(), and a test that needs a clean state takes a new object.
struct RtuExchange {
    TModbusContext ctx;
    TInterpreterSettings settings;
    QByteArray frame, result, paraResult;
    QString sendData, summary;

    int32_t send(const char *cmd) { return BuildModbusRTURequest(cmd, ctx, frame, sendData); }
    // The defaults put an answer 10 ms into a 1000 ms limit, well in time. Tests about overdue
    // answers pass a larger elapsed value.
    int32_t answer(const QByteArray &rx, int32_t elapsed = 10, int32_t limit = 1000)
    {
        return EvalModbusRTUAnswer(rx, elapsed, limit, settings, ctx, result, paraResult, summary);
    }
};

// The TCP counterpart of RtuExchange. Its evaluator takes no elapsed time, so waiting too long is
// entirely the caller's business.
struct TcpExchange {
    TModbusContext ctx;
    TInterpreterSettings settings;
    QByteArray frame, result, paraResult;
    QString sendData, summary;

    int32_t send(const char *cmd) { return BuildModbusTCPRequest(cmd, ctx, frame, sendData); }
    int32_t answer(const QByteArray &rx)
    {
        return EvalModbusTCPAnswer(rx, settings, ctx, result, paraResult, summary);
    }
};

}  // namespace

TEST(ModbusFraming, BuildsRtuRequestFramesWithLengthsAndSummaries)
{
    struct Case {
        const char *cmd;
        QByteArray frame;
        // Length the evaluator should expect in reply. A read of n registers gives 5 + 2n bytes
        // (address, function, byte count, data, two CRC bytes), so 2 registers give 9 and 4 give
        // 13. Both write functions are answered with 8 bytes. Functions 2B and 11 get 5, the size
        // of an exception frame.
        int32_t responseLen;
        const char *summary;
    };
    // The fields are slave, register address, function, register count and data, all in hex. For
    // function 2B the address field carries the MEI type and the read code instead (0E01), and the
    // count field the object id, which goes out as one byte. Function 06 sends its value but not
    // the count, so a count of 0000 is accepted there. The count may also be written with two
    // digits, and data digits in either case.
    const Case cases[] = {
        {"01;7531;04;0002;;", QByteArray::fromHex("0104753100023A08"), 9,
         "01 04 75 31 00 02 3A 08  (MODBUS-REQUEST: SlaveAddr=01 FctCode=04 RegAddr=7531 RegCnt=0002)"},
        {"01;9C41;10;0002;00010002;", withCrc("01109C410002040001 0002"), 8,
         " (MODBUS-REQUEST: SlaveAddr=01 FctCode=10 RegAddr=9C41 RegCnt=0002)"},
        {"0A;9C41;06;0000;12aB;", withCrc("0A069C4112AB"), 8,
         " (MODBUS-REQUEST: SlaveAddr=0A FctCode=06 RegAddr=9C41 RegCnt=0000)"},
        {"00;AFC9;03;04;;", withCrc("0003AFC90004"), 13,
         " (MODBUS-REQUEST: SlaveAddr=00 FctCode=03 RegAddr=AFC9 RegCnt=0004)"},
        {"01;0E01;2B;0000;;", withCrc("012B0E0100"), 5,
         " (MODBUS-REQUEST: SlaveAddr=01 FctCode=2B MEI-Type=0E ReadDeviceIdCode=01 ObjectId=00)"},
        {"01;0E04;2B;00FF;;", withCrc("012B0E04FF"), 5,
         " (MODBUS-REQUEST: SlaveAddr=01 FctCode=2B MEI-Type=0E ReadDeviceIdCode=04 ObjectId=FF)"},
        {"01;1234;11;0001;;", withCrc("01111234"), 5,
         " (MODBUS-REQUEST: SlaveAddr=01 FctCode=11 RegAddr=1234 RegCnt=0001)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cmd);
        RtuExchange x;
        ASSERT_EQ(x.send(c.cmd), 0);
        EXPECT_EQ(x.frame.toHex(' '), c.frame.toHex(' '));
        EXPECT_EQ(x.ctx.iResponseLen, c.responseLen);
        EXPECT_TRUE(x.sendData.endsWith(QLatin1String(c.summary))) << x.sendData.toStdString();
        // Together with the check above, this pins down the whole text: first the frame as hex,
        // then the bracketed summary.
        EXPECT_TRUE(x.sendData.startsWith(ModbusFrameHexText(x.frame) + " (")) << x.sendData.toStdString();
    }
}

TEST(ModbusFraming, BuildsTcpRequestFramesWithLengthsAndSummaries)
{
    struct Case {
        const char *cmd;
        const char *frame;
        int32_t responseLen;
        const char *summary;
    };
    // The sixth header byte counts everything after itself. Writing two registers gives 0b, or 11:
    // unit, function, two address bytes, two count bytes, the byte count and four data bytes. The
    // reply to a read of n registers is 9 + 2n bytes long, 13 for two, and a write reply is 12.
    const Case cases[] = {
        {"0001;0000;01;7531;04;0002;;", "00 01 00 00 00 06 01 04 75 31 00 02", 13,
         " (MODBUS-REQUEST: TransactionID=01 ProtocolID=00 UnitID=01 FctCode=04 RegAddr=7531 RegCnt=0002)"},
        {"1234;0000;FF;9C41;10;0002;ABCD0102;", "12 34 00 00 00 0b ff 10 9c 41 00 02 04 ab cd 01 02", 12,
         " (MODBUS-REQUEST: TransactionID=1234 ProtocolID=00 UnitID=FF FctCode=10 RegAddr=9C41 RegCnt=0002)"},
        {"0000;0000;01;9C41;06;0001;0005;", "00 00 00 00 00 06 01 06 9c 41 00 05", 12, "FctCode=06"},
        // Device identification carries MEI type, code and object id, as on RTU.
        {"0000;0000;01;0E01;2B;0000;;", "00 00 00 00 00 05 01 2b 0e 01 00", 5,
         " (MODBUS-REQUEST: TransactionID=00 ProtocolID=00 UnitID=01 FctCode=2B MEI-Type=0E "
         "ReadDeviceIdCode=01 ObjectId=00)"},
        {"0007;0000;01;0E04;2B;0005;;", "00 07 00 00 00 05 01 2b 0e 04 05", 5, "ObjectId=05)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cmd);
        TcpExchange x;
        ASSERT_EQ(x.send(c.cmd), 0);
        EXPECT_EQ(x.frame.toHex(' '), QByteArray(c.frame));
        EXPECT_EQ(x.ctx.iResponseLen, c.responseLen);
        // Uses contains() because some rows list only a fragment from the middle or the end of the
        // summary.
        EXPECT_TRUE(x.sendData.contains(QLatin1String(c.summary))) << x.sendData.toStdString();
    }
}

TEST(ModbusFraming, RefusesRequestsThatCannotBeFramedWhole)
{
    // The count limits follow from the 256-byte maximum of an RTU frame. Reading 126 registers
    // would need an answer of 5 + 252 = 257 bytes, and writing 124 a request of 9 + 248 = 257.
    // Data must be exactly four hex digits per register, so even a leading blank is refused.
    const char *rtu[] = {
        "01;7531;04;007E;;",           // 126 registers to read
        "01;7531;03;012C;;",           // 300 would go out as 44
        "01;7531;04;0000;;",
        "01;9C41;10;007C;" "0000;",    // 124 registers to write
        "01;9C41;10;0002;0001000G;",   // not hexadecimal
        "01;9C41;10;0002;000100;",     // fewer than four digits per register
        "01;9C41;06;0001;12;",
        "01;9C41;06;0001; 123;",
        "01;0E01;2B;0100;;",           // object id beyond one byte
    };
    for (const char *cmd : rtu) {
        SCOPED_TRACE(cmd);
        RtuExchange x;
        EXPECT_EQ(x.send(cmd), ERROR_INTERPRETER_WRONG_CMD_PARAMETER);
        EXPECT_TRUE(x.frame.isEmpty());
    }
    const char *tcp[] = {"0001;0000;01;7531;04;007E;;", "0001;0000;01;9C41;10;0001;XY00;"};
    for (const char *cmd : tcp) {
        SCOPED_TRACE(cmd);
        TcpExchange x;
        EXPECT_EQ(x.send(cmd), ERROR_INTERPRETER_WRONG_CMD_PARAMETER);
        EXPECT_TRUE(x.frame.isEmpty());
    }
    RtuExchange empty;
    // An empty command has its own error code, distinct from the one for a bad parameter.
    EXPECT_EQ(empty.send(""), ERROR_FORMAT_STRING_TO_SHORT);

    // The limits themselves still go out.
    RtuExchange most;
    EXPECT_EQ(most.send("01;7531;04;007D;;"), 0);
    // 125 registers give 5 + 250 = 255 bytes.
    EXPECT_EQ(most.ctx.iResponseLen, 255);
    // Four hex digits per register make 492 digits, which become 246 data bytes.
    const QByteArray writeMost = "01;9C41;10;007B;" + QByteArray(123 * 4, '1') + ";";
    EXPECT_EQ(BuildModbusRTURequest(writeMost, most.ctx, most.frame, most.sendData), 0);
    // The 9 bytes around the data are slave, function, address (2), count (2), byte count and CRC
    // (2), giving 255 in total.
    EXPECT_EQ(most.frame.size(), 2 * 123 + 9);
    // Byte 6 is the byte count. The cast matters where char is signed, since 246 would otherwise
    // compare as -10.
    EXPECT_EQ(static_cast<uint8_t>(most.frame[6]), 246);
}

// Only the first command's id is taken over; the 0007 in the later commands is ignored and the
// context counts on from FFFE.
TEST(ModbusFraming, CountsTheTransactionIdUpFromTheFirstRequestsId)
{
    TcpExchange x;
    std::vector<uint16_t> ids;
    for (const char *cmd : {"FFFE;0000;01;7531;04;0002;;", "0007;0000;01;7531;04;0002;;",
                            "0007;0000;01;7531;04;0200;;", "0007;0000;01;7531;04;0002;;"}) {
        // The third command asks for 0x0200 = 512 registers and is refused. By then x.frame still
        // holds the second request, so finding it empty shows that a refusal clears the old frame
        // rather than leaving it to be sent again.
        if (x.send(cmd) == 0)
            ids.push_back(x.ctx.uModbusReq_TransactionID);
        else
            EXPECT_TRUE(x.frame.isEmpty());
    }
    // The refused third request uses up no id; the count wraps after FFFF.
    EXPECT_EQ(ids, (std::vector<uint16_t>{0xFFFE, 0xFFFF, 0x0000}));
    EXPECT_TRUE(x.sendData.contains("TransactionID=00 "));
}

TEST(ModbusFraming, AcceptsAnRtuAnswerAndSummarisesIt)
{
    RtuExchange x;
    ASSERT_EQ(x.send("01;7531;04;0002;;"), 0);
    const QByteArray rx = withCrc("01040400000 1F4");
    // Six of the nine expected bytes. The next call passes the whole answer from its first byte
    // again, not just the remainder.
    EXPECT_EQ(x.answer(rx.left(6)), WARNING_INTERPRETER_INCOMPLETE_TELE);
    EXPECT_EQ(x.answer(rx), 0);
    EXPECT_EQ(x.result, rx);
    // Only the register bytes, without address, function, byte count and CRC. 0x000001F4 is the
    // 500 in the summary.
    EXPECT_EQ(x.paraResult, QByteArray::fromHex("000001F4"));
    EXPECT_EQ(x.summary, " (MODBUS-RESPONSE: SlaveAddr=01 FctCode=04 ByteCnt=04 DecodedData=500)");
    // The responder's address is recorded as a number without leading zeros.
    EXPECT_EQ(x.ctx.sRecId, "1");
}

TEST(ModbusFraming, JudgesMalformedRtuAnswers)
{
    struct Case {
        const char *what;
        const char *cmd;
        QByteArray rx;
        int32_t elapsed;
        int32_t expected;
    };
    QByteArray badCrc = withCrc("010404000001F4");
    // Flips one bit in the CRC's high byte and leaves the data intact, so nothing but the CRC
    // check can object.
    badCrc[badCrc.size() - 1] = static_cast<char>(badCrc.back() ^ 0x01);
    // A wrong CRC may just mean that more bytes are on the way, so it becomes an error only once
    // the limit of 1000 ms has passed: 999 still waits, 1001 fails. Four bytes are too few for any
    // frame and stay incomplete even at 2000 ms. A frame from another slave, or one shorter than
    // the request calls for, is waited out despite its valid CRC. The last three rows have the
    // expected nine bytes and a right CRC, so it is their content that is rejected at once.
    const Case cases[] = {
        {"nothing yet", "01;7531;04;0002;;", QByteArray(), 10, WARNING_INTERPRETER_INCOMPLETE_TELE},
        {"four bytes", "01;7531;04;0002;;", QByteArray::fromHex("01040400"), 2000, WARNING_INTERPRETER_INCOMPLETE_TELE},
        {"wrong CRC, in time", "01;7531;04;0002;;", badCrc, 999, WARNING_INTERPRETER_INCOMPLETE_TELE},
        {"wrong CRC, overdue", "01;7531;04;0002;;", badCrc, 1001, ERROR_INTERPRETER_MODBUS_RTU_WRONG_CRC},
        {"other slave", "05;7531;04;0002;;", withCrc("070404000001F4"), 10, WARNING_INTERPRETER_INCOMPLETE_TELE},
        {"short but right CRC", "01;7531;04;0002;;", withCrc("01040200"), 10, WARNING_INTERPRETER_INCOMPLETE_TELE},
        {"unhandled function", "01;7531;04;0002;;", withCrc("011104000001F4"), 10, ERROR_INTERPRETER_MODBUS_WRONG_FCT_CODE},
        {"byte count disagrees", "01;7531;04;0002;;", withCrc("010406000001F4"), 10, ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH},
        {"long exception frame", "01;7531;04;0002;;", withCrc("01840200000000"), 10, ERROR_INTERPRETER_MODBUS_WRONG_FCT_CODE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RtuExchange x;
        ASSERT_EQ(x.send(c.cmd), 0);
        EXPECT_EQ(x.answer(c.rx, c.elapsed), c.expected);
        // Not even the overlong 84 frame, whose third byte is 02, may leave an exception code
        // behind.
        EXPECT_EQ(x.ctx.iModbusErrorResult, 0);
    }
}

// With the stray byte included, the CRC would not match and the answer would be held as incomplete
// until the limit. An elapsed time of 10 ms proves that the frame is recognised by its own length,
// 9 bytes for the read and 5 for the exception.
TEST(ModbusFraming, ACompleteRtuFrameIsEvaluatedAtItsLengthAndAStrayByteAfterItIsDropped)
{
    const QByteArray read = withCrc("010404000001F4");
    const QByteArray exception = withCrc("058402");
    for (const char stray : {'\x00', '\xFF', '\x01'}) {
        // Going through uint8_t shows FF as 255 in the trace, not as a negative number.
        SCOPED_TRACE(int(uint8_t(stray)));
        RtuExchange x;
        ASSERT_EQ(x.send("01;7531;04;0002;;"), 0);
        EXPECT_EQ(x.answer(read + stray, 10), 0);
        EXPECT_EQ(x.result, read);
        EXPECT_EQ(x.paraResult, QByteArray::fromHex("000001F4"));

        RtuExchange e;
        ASSERT_EQ(e.send("05;7531;04;0002;;"), 0);
        EXPECT_EQ(e.answer(exception + stray, 10), ERROR_INTERPRETER_MODBUS_EXCEPTION);
        EXPECT_EQ(e.ctx.iModbusErrorResult, 2);
    }
    RtuExchange w;
    ASSERT_EQ(w.send("0A;9C41;06;0000;12aB;"), 0);
    // The reply to a single-register write repeats the request, so the expected frame is the
    // request itself.
    EXPECT_EQ(w.answer(withCrc("0A069C4112AB") + '\x00', 10), 0);
}

TEST(ModbusFraming, AddressZeroTakesAnyResponderAndRecordsIt)
{
    RtuExchange x;
    ASSERT_EQ(x.send("00;AFC9;03;0004;;"), 0);
    EXPECT_EQ(x.answer(withCrc("070308000000010203 0405")), 0);
    // The request named slave 0, so the recorded id has to come from the answer.
    EXPECT_EQ(x.ctx.sRecId, "7");
    EXPECT_TRUE(x.summary.startsWith(" (MODBUS-RESPONSE: SlaveAddr=07 FctCode=03 ByteCnt=08"));

    RtuExchange other;
    ASSERT_EQ(other.send("05;AFC9;03;0004;;"), 0);
    EXPECT_EQ(other.answer(withCrc("0703080000000102030405")), WARNING_INTERPRETER_INCOMPLETE_TELE);
    // The responder is recorded even though its frame is not accepted: the request was addressed
    // to slave 5, and the summary stays empty.
    EXPECT_EQ(other.ctx.sRecId, "7");
    EXPECT_TRUE(other.summary.isEmpty());
}

TEST(ModbusFraming, ReportsAnRtuExceptionWithItsCode)
{
    RtuExchange x;
    ASSERT_EQ(x.send("05;7531;03;0002;;"), 0);
    // The peer signals an exception by setting the top bit of the function code, 03 becoming 83,
    // and the byte after it is the exception code.
    EXPECT_EQ(x.answer(withCrc("058302")), ERROR_INTERPRETER_MODBUS_EXCEPTION);
    EXPECT_EQ(x.ctx.iModbusErrorResult, 2);
    EXPECT_EQ(x.summary, " (MODBUS-RESPONSE: SlaveAddr=05 FctCode=83) (MODBUS-EXCEPTION: 0x02)");
    // The next request starts without the old exception code.
    ASSERT_EQ(x.send("05;7531;03;0002;;"), 0);
    EXPECT_EQ(x.ctx.iModbusErrorResult, 0);
}

TEST(ModbusFraming, AcceptsATcpAnswerAndSummarisesIt)
{
    TcpExchange x;
    ASSERT_EQ(x.send("0001;0000;01;7531;04;0002;;"), 0);
    // The length field is 7: unit, function, byte count and four data bytes. With the six bytes
    // before the unit id that makes 13.
    const QByteArray rx = QByteArray::fromHex("00010000000701040400000 1F4");
    EXPECT_EQ(x.answer(rx), 0);
    EXPECT_EQ(x.paraResult, QByteArray::fromHex("000001F4"));
    EXPECT_EQ(x.summary, " (MODBUS-RESPONSE: TransactionID=0001 ProtocolID=0000 Length=0007 UnitID=01 "
                         "FctCode=04 ByteCnt=04 DecodedData=500)");
}

TEST(ModbusFraming, DecodesATcpDeviceIdentificationLikeAnRtuOne)
{
    // The part common to RTU and TCP: MEI type 0E, code 01, conformity 83, two zero bytes, an
    // object count of 2, then id, length and text per object. These are object 0 "VAR" and object
    // 1 "A12", 16 bytes altogether.
    const QByteArray objects = QByteArray::fromHex("0E01830000020003564152 0103 413132");
    TcpExchange tcp;
    ASSERT_EQ(tcp.send("0001;0000;01;0E01;2B;0000;;"), 0);
    QByteArray mbap = QByteArray::fromHex("000100000000012B");
    // The length field also counts the unit id and function code, which are already in mbap: 16 +
    // 2 = 18.
    mbap[5] = static_cast<char>(objects.size() + 2);
    EXPECT_EQ(tcp.answer(mbap + objects.left(5)), WARNING_INTERPRETER_INCOMPLETE_TELE);
    ASSERT_EQ(tcp.answer(mbap + objects), 0) << tcp.summary.toStdString();

    RtuExchange rtu;
    ASSERT_EQ(rtu.send("01;0E01;2B;0000;;"), 0);
    // withCrc() takes hex text, so the binary objects are turned back into hex before the address
    // and function are put in front.
    ASSERT_EQ(rtu.answer(withCrc(("012B" + objects.toHex()).constData())), 0);
    for (int id : {0, 1}) {
        EXPECT_EQ(tcp.ctx.aMODBUS_DeviceIdentification[id].uObjStrValue,
                  rtu.ctx.aMODBUS_DeviceIdentification[id].uObjStrValue);
        EXPECT_EQ(tcp.ctx.aMODBUS_DeviceIdentification[id].uObjLength,
                  rtu.ctx.aMODBUS_DeviceIdentification[id].uObjLength);
    }
    EXPECT_EQ(tcp.ctx.aMODBUS_DeviceIdentification[1].uObjStrValue, "A12");
    EXPECT_TRUE(tcp.summary.endsWith(" ObjectId=00 ObjectLength=03 ObjectValue=VAR ObjectId=01 "
                                     "ObjectLength=03 ObjectValue=A12)"));

    TcpExchange wrongCode;
    ASSERT_EQ(wrongCode.send("0001;0000;01;0E02;2B;0000;;"), 0);
    // The answer echoes code 01 while this request asked for 02. Header and transaction id match,
    // so only the code can cause the error.
    EXPECT_EQ(wrongCode.answer(mbap + objects), ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_DEV_ID_CODE);
}

TEST(ModbusFraming, JudgesMalformedTcpAnswers)
{
    struct Case {
        const char *what;
        const char *rxHex;
        int32_t expected;
    };
    // Header fields that do not fit the request count as "not our answer yet", so the caller reads
    // on. Once the header fits and the frame is complete, wrong content is a definite error. The
    // exception is the shortest frame accepted, with a length field of 3. The row "short of the
    // request" is complete by its own length, 11 bytes, but two registers need 13.
    const Case cases[] = {
        {"six bytes", "000100000007", WARNING_INTERPRETER_INCOMPLETE_TELE},
        {"seven bytes", "00010000000701", WARNING_INTERPRETER_INCOMPLETE_TELE},
        // Long enough for the request, but shorter than its own length field says.
        {"shorter than MBAP length", "0001000000090104040000 01F4", WARNING_INTERPRETER_INCOMPLETE_TELE},
        {"length below 3", "000100000002010404000001F4", WARNING_INTERPRETER_INCOMPLETE_TELE},
        {"other transaction", "000200000007010404000001F4", WARNING_INTERPRETER_INCOMPLETE_TELE},
        {"other protocol", "000100010007010404000001F4", WARNING_INTERPRETER_INCOMPLETE_TELE},
        {"other unit", "000100000007020404000001F4", WARNING_INTERPRETER_INCOMPLETE_TELE},
        {"short of the request", "0001000000050104020000", WARNING_INTERPRETER_INCOMPLETE_TELE},
        {"exception", "000100000003018403", ERROR_INTERPRETER_MODBUS_EXCEPTION},
        // Judged by its own function code, as on RTU: the request asked for no identification.
        {"device identification", "00010000000D012B0E0183000001 00035641 52",
         ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_MEI_TYPE},
        {"unknown function", "00010000000701 11 AABBCCDDEE", ERROR_INTERPRETER_MODBUS_WRONG_FCT_CODE},
        {"byte count disagrees", "000100000007010406000001F4", ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TcpExchange x;
        ASSERT_EQ(x.send("0001;0000;01;7531;04;0002;;"), 0);
        EXPECT_EQ(x.answer(QByteArray::fromHex(c.rxHex)), c.expected);
    }
    TcpExchange exc;
    ASSERT_EQ(exc.send("0001;0000;01;7531;04;0002;;"), 0);
    exc.answer(QByteArray::fromHex("000100000003018403"));
    EXPECT_EQ(exc.ctx.iModbusErrorResult, 3);
    EXPECT_TRUE(exc.summary.endsWith("FctCode=84) (MODBUS-EXCEPTION: 0x03)"));
}

TEST(ModbusFraming, PassesOverALateAnswerToAnEarlierTransaction)
{
    TcpExchange x;
    ASSERT_EQ(x.send("0010;0000;01;7531;04;0001;;"), 0);
    ASSERT_EQ(x.send("0010;0000;01;7531;04;0001;;"), 0);
    // The second command repeats 0010, yet goes out as 0011 because the context counts on.
    ASSERT_EQ(x.ctx.uModbusReq_TransactionID, 0x0011);
    const QByteArray late = QByteArray::fromHex("001000000005010402AAAA");
    const QByteArray current = QByteArray::fromHex("001100000005010402000C");
    EXPECT_EQ(x.answer(late), WARNING_INTERPRETER_INCOMPLETE_TELE);
    // The late frame is complete and the current one has only its seven header bytes. The
    // evaluator has to step over the first and still ask for more.
    EXPECT_EQ(x.answer(late + current.left(7)), WARNING_INTERPRETER_INCOMPLETE_TELE);
    EXPECT_EQ(x.answer(late + current), 0);
    // The result starts at the matching frame, so the skipped 11 bytes do not show up in it.
    EXPECT_EQ(x.result, current);
    EXPECT_EQ(x.paraResult, QByteArray::fromHex("000C"));
}

TEST(ModbusFraming, StaysInsideWhateverBytesThePeerSends)
{
    // Random answers that pass the first checks (right CRC, right header), with every function code
    // the evaluation knows and random byte counts, lengths and object lengths; run under the
    // sanitizers this shows that no answer makes the evaluation read outside the received bytes.
    uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so a failing round comes back on the next
    // run. It returns bits 16 to 23 because the lowest bits of such a generator repeat after very
    // short periods.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    // Decimal 16 and 43 are functions 10 and 2B. 0x83 and 0x90 are the exception forms of 03 and
    // 10, and 0x11 is one the evaluator does not handle.
    const uint8_t functions[] = {3, 4, 6, 16, 43, 0x83, 0x90, 0x11};
    const char *requests[] = {"01;7531;04;0002;;", "01;9C41;06;0001;1234;", "01;9C41;10;0002;00010002;",
                              "01;0E01;2B;0000;;", "00;7531;03;0001;;"};
    // The test does not predict a result for random bytes. It accepts success, "incomplete" or a
    // code from -200 down to -241; anything else fails.
    auto plausible = [](int32_t rc) { return rc == 0 || rc == WARNING_INTERPRETER_INCOMPLETE_TELE || (rc <= -200 && rc >= -241); };
    for (int round = 0; round < 3000; ++round) {
        RtuExchange rtu;
        ASSERT_EQ(rtu.send(requests[round % 5]), 0);
        QByteArray body;
        // About two rounds in three use slave 1, which most of the requests address, so that many
        // answers get past the address check.
        body.append(char(next() % 3 == 0 ? next() : 1));
        body.append(char(functions[next() % 8]));
        const int extra = next() % 40;
        // A quarter of the bytes are kept below 12, so that byte counts and object lengths often
        // come close to the data really present instead of being far too large.
        for (int i = 0; i < extra; ++i)
            body.append(char(next() % 4 == 0 ? next() % 12 : next()));
        const QByteArray rx = withCrc(body.toHex().constData());
        // An elapsed time of 2000 is beyond the default limit of 1000, so these answers are judged
        // as overdue.
        EXPECT_TRUE(plausible(rtu.answer(rx, 2000))) << rx.toHex().toStdString();

        TcpExchange tcp;
        ASSERT_EQ(tcp.send("0001;0000;01;7531;04;0002;;"), 0);
        QByteArray frame = QByteArray::fromHex("00010000");
        // Two times in three the length is true: unit, function and the extra bytes. Otherwise it
        // is a random value from 0 to 255, too short or too long for the frame.
        const uint16_t length = next() % 3 == 0 ? next() : static_cast<uint16_t>(extra + 2);
        frame.append(char(length >> 8));
        frame.append(char(length & 0xFF));
        frame.append(char(1));
        frame.append(char(functions[next() % 8]));
        frame.append(body.mid(2));
        // Feeds growing prefixes, starting from nothing and adding 1 to 5 bytes at a time, as a
        // stream would deliver them, all to the same context.
        for (qsizetype cut = 0; cut <= frame.size(); cut += 1 + next() % 5)
            EXPECT_TRUE(plausible(tcp.answer(frame.left(cut)))) << frame.toHex().toStdString();
    }
}
