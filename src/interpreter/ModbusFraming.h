#pragma once
// Modbus RTU and Modbus TCP: request frames with their expected answer lengths, the readable
// request and answer summaries, and the evaluation of a received answer (accepted, refused or still
// awaited). Accepted answers go to the decoders of ModbusDecoders.h.
//
// The interpreter's step function uses it like this:
//   send:     rc = BuildModbusRTURequest(sCmd, ctx, frame, sSendData);   // or ...TCPRequest
//             rc != 0: the request could not be framed, nothing is written;
//             else write frame; ctx.iModbusErrorResult was reset to 0.
//   evaluate: rc = EvalModbusRTUAnswer(rx, iTimeoutCnt, iTimeoutLimit, settings, ctx,
//                                      StrResult, StrParaResult, sSendData);  // or ...TCPAnswer
//             201 keep reading; 0 done; negative an error (-227: code in ctx.iModbusErrorResult).

#include "core/TypesUnit.h"
#include "interpreter/InterpreterSettings.h"
#include "interpreter/TModbusContext.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// Largest register counts one request may carry: the answer's byte count (read) and the request's
// byte count (write) travel in one byte, and Modbus allows no more than these.
inline constexpr uint16_t MODBUS_MAX_READ_REGS = 125;
inline constexpr uint16_t MODBUS_MAX_WRITE_REGS = 123;

// Build the frame and set ctx.iResponseLen and ctx.aModbusReq_Values. The register count is the
// object id for function 43, on RTU and TCP alike. A count the function cannot carry, or write data
// without four hexadecimal digits per register, gives ERROR_INTERPRETER_WRONG_CMD_PARAMETER and no
// frame.
int32_t Make_ModbusRTU_Paket(TModbusContext &ctx, uint8_t uSlaveAddress, uint8_t uFctCode,
                             uint16_t uRegAddr, uint16_t uRegCnt, const QString &sData,
                             QByteArray &frame);
int32_t Make_ModbusRTU_Over_TCPIP_Paket(TModbusContext &ctx, uint16_t uTransactionID,
                                        uint16_t uProtocolID, uint8_t uUnitID, uint8_t uFctCode,
                                        uint16_t uRegAddr, uint16_t uRegCnt, const QString &sData,
                                        QByteArray &frame);

// Every byte as two upper-case hexadecimal digits followed by a blank.
QString ModbusFrameHexText(const QByteArray &frame);

// Parse a Modbus request string into the request fields of ctx, build its frame and the request
// text (frame in hexadecimal and summary). The TCP form takes the next transaction id of the link
// (the request string's id for the link's first request) and records it in ctx.
// ERROR_FORMAT_STRING_TO_SHORT for an empty command; frame errors as above.
int32_t BuildModbusRTURequest(const QString &sCmd, TModbusContext &ctx, QByteArray &frame,
                              QString &sSendData);
int32_t BuildModbusTCPRequest(const QString &sCmd, TModbusContext &ctx, QByteArray &frame,
                              QString &sSendData);

// Evaluate the bytes received so far. StrResult becomes the answer frame, StrParaResult the value
// part the decoders write, sSendData the answer summary (emptied first). A wrong RTU CRC is an
// error only once iTimeoutCnt exceeds iTimeoutLimit; until then the frame may still be growing.
// A request to RTU address 0 accepts any responder; ctx.sRecId records it.
int32_t EvalModbusRTUAnswer(const QByteArray &rx, int32_t iTimeoutCnt, int32_t iTimeoutLimit,
                            TInterpreterSettings &settings, TModbusContext &ctx,
                            QByteArray &StrResult, QByteArray &StrParaResult, QString &sSendData);
// Complete frames of another transaction (late answers to earlier requests) are passed over.
int32_t EvalModbusTCPAnswer(const QByteArray &rx, TInterpreterSettings &settings,
                            TModbusContext &ctx, QByteArray &StrResult, QByteArray &StrParaResult,
                            QString &sSendData);
