/*
 * Gives outcomes of the communication core and the description-file reader fixed numbers, so that
 * a function can hand back a plain int32_t instead of throwing or building a message. The numbers
 * fall into bands by layer: -1 to -49 for the device description, -100 to -128 for the connection,
 * -200 to -242 for the interpreter, and a few single values beyond. ErrorCodeCatalogue exposes
 * codes and texts as rows, and GetErrorString turns one number into its message. A new constant
 * therefore belongs both in its band here and in the catalogue, which holds one row per named
 * code.
 */
#pragma once
#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>

// Result codes of the communication core and the description-file reader: 0 success, negative an
// error, 201 "answer not complete yet"; 202 and 203 pass only between the firmware send and the
// interpreter step.

// Success and progress
inline constexpr int32_t ERROR_NO_ERROR = 0;
// The progress codes are positive, so a test for values below zero lets them pass, while a
// comparison with ERROR_NO_ERROR catches them as well. Code that can receive 201 has to choose its
// test accordingly: with "code != 0" an answer that is still arriving would be handled like a
// failure.
inline constexpr int32_t WARNING_INTERPRETER_INCOMPLETE_TELE = 201;
inline constexpr int32_t WARNING_INTERPRETER_SEND_XMODEM_PACKET = 202;
inline constexpr int32_t WARNING_INTERPRETER_SEND_XMODEM_COMPLETE = 203;

// Device description reader
inline constexpr int32_t ERROR_WRONG_DEVICE_NAME = -1;
// The value -2 is not assigned, nor are -17 to -20 and -38 further down. Each number is written
// out instead of counted up, so inserting a constant does not shift the ones after it. No two
// constants may share a number, because the number is all that GetErrorString receives.
inline constexpr int32_t ERROR_WRONG_DEVICE_INTERPRETER = -3;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_TERMINATION = -4;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_ID_NO = -5;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_INST_VAL_CMD = -6;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_STX_ETX_FRAME_4_CMD = -7;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_STX_ETX_FRAME_4_INST_VAL = -8;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_MULTIPLE_SEP_CHAR_AS_ONE = -9;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_SEP_CHAR_TELE_CHECKSUM = -10;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_SEP_CHAR_TELE = -11;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_TERMINATION_ANSWER = -12;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_CHECKSUM_TYPE = -13;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_CHECKSUM_4_TELE_ONLY = -14;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_TIMEOUT_READ = -15;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_TIMEOUT_WRITE = -16;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_POLL_INST_VAL = -21;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_NUM_CHARS_PER_CMD = -22;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_POLL_INTERVALL = -23;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_TELE_NO_INST_VAL = -24;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_NUM_RETRIES = -25;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_AUTO_INST_VAL = -26;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_MODBUS_SLAVE_ADDRESS = -27;
// The three MBAP codes stand for the transaction, protocol and unit identifiers, the same values
// that SetModbusMBAPEntries puts into a request. The Modbus TCP header also has a length field,
// for which there is no code here.
inline constexpr int32_t ERROR_WRONG_INTERPRETER_MODBUS_MBAP_HEADER_TRANSACTION_ID = -28;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_MODBUS_MBAP_HEADER_PROTOCOL_ID = -29;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_MODBUS_MBAP_HEADER_UNIT_ID = -30;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_DELAY_TIME_AFTER_CMD = -31;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_INST_VAL_HC2_CMD = -32;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_HC2_DEVICE_ID = -33;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_ELKA_KNX_GATEWAY_READ_GROUP_ADDRESS = -34;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_ELKA_KNX_GATEWAY_WRITE_GROUP_ADDRESS = -35;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_WAIT_END_CHARS_4_INST_VAL = -36;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_STX_LAST_CHAR_4_INST_VAL = -37;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_TERMINATION_ANSWER_MULTILINE = -39;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_NUM_DIGITS_PARAMETER_CMDS = -40;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_NUM_DIGITS_PARAMETER_TELE_NO_INST_VAL = -41;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_SEP_CHAR2_TELE = -42;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_SEP_CHAR3_TELE = -43;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_SEP_CHAR4_TELE = -44;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_EXTENDED_VAREK_PROTOCOL = -45;
inline constexpr int32_t ERROR_WRONG_INTERPRETER_SEP_CHAR_CHECKSUM_IN_CALC = -46;
inline constexpr int32_t ERROR_MISSING_MODBUS_REGISTER_ENTRY = -47;
// Our own: the writer refuses a list the reader would cut, and reports a file it could not write.
inline constexpr int32_t ERROR_DEVICE_INI_LIST_TOO_LONG = -48;
// The numbers -50 to -99 are free, so further reader or writer codes fit here without running into
// the communication band that starts at -100.
inline constexpr int32_t ERROR_DEVICE_INI_WRITE_FAILED = -49;

// Communication object
inline constexpr int32_t ERROR_COM_OBJECT_INVALID_INTERFACE = -100;
inline constexpr int32_t ERROR_COM_OBJECT_INIT_SERIAL_FAILED = -101;
inline constexpr int32_t ERROR_COM_OBJECT_OPEN_SERIAL_FAILED = -102;
inline constexpr int32_t ERROR_COM_OBJECT_NO_READ_EVENT = -103;
inline constexpr int32_t ERROR_COM_OBJECT_WAIT_FOR_READ_DATA = -104;
inline constexpr int32_t ERROR_COM_OBJECT_INIT_EZCALIBRATION_API_FAILED = -105;
// The names keep two kinds of failure apart: looking up a function's address (-106 to -109, -113,
// -114, -117 and -118) and the call itself (-110 to -112 and -116). The value -115 is not
// assigned.
inline constexpr int32_t ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_OPEN_FAILED = -106;
inline constexpr int32_t ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_CLOSE_FAILED = -107;
inline constexpr int32_t ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_WRITE_FAILED = -108;
inline constexpr int32_t ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_READ_FAILED = -109;
inline constexpr int32_t ERROR_COM_OBJECT_EZCALIBRATION_API_OPEN_FAILED = -110;
inline constexpr int32_t ERROR_COM_OBJECT_EZCALIBRATION_API_CLOSE_FAILED = -111;
inline constexpr int32_t ERROR_COM_OBJECT_EZCALIBRATION_API_READ_FAILED = -112;
inline constexpr int32_t ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_INIT_FAILED = -113;
inline constexpr int32_t ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_UNINIT_FAILED = -114;
inline constexpr int32_t ERROR_COM_OBJECT_EZCALIBRATION_API_UNINIT_FAILED = -116;
inline constexpr int32_t ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_PROGRAMMODE_FAILED = -117;
inline constexpr int32_t ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_DEFINIT_FAILED = -118;

// TCP socket
inline constexpr int32_t ERR_COM_NETWORK_IS_DOWN = -119;
// The socket codes continue directly after -118, so -100 to -128 form one block. A range check for
// connection errors has to include both groups, although their prefixes differ.
inline constexpr int32_t ERR_COM_NETWORK_IS_UNREACHABLE = -120;
inline constexpr int32_t ERR_COM_SW_CAUSED_CONNECTION_ABORT = -121;
inline constexpr int32_t ERR_COM_SOCKET_IS_ALREADY_CONNECTED = -122;
inline constexpr int32_t ERR_COM_SOCKET_IS_NOT_CONNECTED = -123;
inline constexpr int32_t ERR_COM_NO_RESPONSE_FROM_SOCKET = -124;
inline constexpr int32_t ERR_COM_SOCKET_CONNECTION_REFUSED = -125;
inline constexpr int32_t ERR_COM_UNKNOWN_SOCKET_ERROR = -126;
inline constexpr int32_t ERR_COM_CLIENTSOCKET_WAITFORSINGLEOBJECT_FAILED = -127;
// The prefix is written ERRCOM_ here, so a text search for ERR_COM_ passes over this constant.
inline constexpr int32_t ERRCOM_CLIENTSOCKET_CONNECT_TIMEOUT = -128;

// Interpreter and its protocols, field-string codecs and helpers, reader thread
inline constexpr int32_t ERROR_INTERPRETER_READ_BUFFER_OVERFLOW = -200;
inline constexpr int32_t ERROR_INTERPRETER_SEND_STRING = -201;
inline constexpr int32_t ERROR_INTERPRETER_CHECKSUM_ERROR = -203;
inline constexpr int32_t ERROR_INTERPRETER_FRAMING_ERROR = -204;
inline constexpr int32_t ERROR_INTERPRETER_CMD_TIMEOUT = -206;
inline constexpr int32_t ERROR_INTERPRETER_INVALID_CHECKSUM_TYPE = -207;
inline constexpr int32_t ERROR_INTERPRETER_INVALID_INTERPRETER_TYPE = -208;
inline constexpr int32_t ERROR_INTERPRETER_INVALID_ANSWER_LENGTH = -209;
inline constexpr int32_t ERROR_INTERPRETER_VAREK_MISSING_FIRST_CHAR = -210;
inline constexpr int32_t ERROR_INTERPRETER_VAREK_WRONG_ID_NO = -211;
inline constexpr int32_t ERROR_INTERPRETER_VAREK_WRONG_CMD = -212;
inline constexpr int32_t ERROR_INTERPRETER_WRONG_CMD_PARAMETER = -213;
inline constexpr int32_t ERROR_INTERPRETER_WRONG_CMD_RESPONSE_PARAMETER = -214;
inline constexpr int32_t ERROR_INTERPRETER_PARAMETER_COULD_NOT_BE_SET = -215;
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_RTU_WRONG_CRC = -216;
// Between -216 and -223 only this value is in use. A number from such a gap, for example -220, is
// outside the catalogue and gets the message "Unbekannter Fehler".
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_WRONG_FCT_CODE = -219;
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_READ_NO_DATA = -223;
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH = -224;
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_WRITE_SINGLE_REG_NO_DATA = -225;
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_WRITE_SINGLE_REG_INV_LENGTH = -226;
// Modbus marks an exception answer by setting the top bit of the function code, so a request with
// 0x03 comes back with 0x83. Having a code apart from -219 lets a refusal by the device be told
// from an answer with an unrelated function code.
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_EXCEPTION = -227;
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_WRONG_ID_NO = -228;
inline constexpr int32_t ERROR_INTERPRETER_ROTRONIC_HC2_WRONG_START_DATA_POS = -229;
inline constexpr int32_t ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_WRONG_ASCII_CHAR = -231;
inline constexpr int32_t ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_ERROR_RECEIVED = -232;
inline constexpr int32_t ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_WRONG_FB_RECEIVED = -233;
inline constexpr int32_t ERROR_INTERPRETER_WRONG_XMODEM_SEND_STRING = -234;
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_READ_DEV_ID_NO_DATA = -235;
// The codes -236 to -239 name one element each of the Modbus Read Device Identification answer, so
// the number alone tells which element did not fit.
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_MEI_TYPE = -236;
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_DEV_ID_CODE = -237;
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_CONF_LEVEL = -238;
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_OBJ_LENGTH = -239;
inline constexpr int32_t ERROR_INTERPRETER_DECODE_INST_VAL_DATA = -240;
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_WRONG_REG_ADDR = -241;
// Our own: a register definition names a byte order that cannot be decoded; only its value is refused.
inline constexpr int32_t ERROR_INTERPRETER_MODBUS_INVALID_BYTE_ORDER = -242;
// Has two meanings in the field codecs: a reader returns it for an empty text, a writer when the
// joined text had to be cut. In the second case the output still holds the shortened text.
inline constexpr int32_t ERROR_FORMAT_STRING_TO_SHORT = -301;
// Returned by CheckIntArg for text that is not an acceptable integer argument.
inline constexpr int32_t ERROR_SCRIPT_INVALID_INT_ARG = -408;
inline constexpr int32_t ERROR_COM_OBJECT_IS_NIL = -1101;
// Our own: the thread ended (a fault or terminate) while a command was in flight.
inline constexpr int32_t ERROR_READER_THREAD_ENDED = -1102;

// The view does not own its characters, so the text behind it must live at least as long as the
// entry. String literals meet this, whereas a view of a temporary QString would dangle.
struct ErrorCodeEntry {
    int32_t code;
    QStringView text;  // empty: the code has no text of its own
};

// The whole catalogue, one row per named code, in ascending order of magnitude within each layer.
std::span<const ErrorCodeEntry> ErrorCodeCatalogue();

// The fixed German message of a code; "Unbekannter Fehler" for codes without a text and values
// outside the catalogue. Stateless, callable from any thread.
QString GetErrorString(int32_t iErrorCode);
