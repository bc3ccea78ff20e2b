// A configuration text from a file or from the logger: the reader, and every lookup and caption
// over what it filled, must never read past a table or fault, whatever the bytes.
#include "logger/model/VkrCfgReader.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTables.h"
#include "logger/model/VkrTimeInputHelpers.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Volatile, so the compiler has to carry out each addition and can't drop lookups whose results
// nobody else reads. The sum itself means nothing, and as an unsigned number it may wrap around.
volatile std::size_t g_sink = 0;

void Use(const QString &s)
{
    g_sink = g_sink + static_cast<std::size_t>(s.size());
}

// The index i must lie between 0 and MAX_NUM_CHANNELS - 1, as it selects the record without a
// check and is narrowed to uint8_t for two of the calls. The record's own fields go into the
// tables as the reader left them, because coping with a value outside a table is what is being
// tried here.
void LookUpChannel(const tChannelDescList &ch, const tDeviceDescList &dev, int i)
{
    const ChannelDesc_t &c = ch[static_cast<std::size_t>(i)];
    QString s;
    GetChDescDetails(&ch, &dev, static_cast<uint8_t>(i), QStringLiteral("DEU"), s);
    Use(s);
    GetChDescDetails(&ch, &dev, static_cast<uint8_t>(i), QStringLiteral("ENG"), s);
    Use(s);
    GetChDescription2(&ch, &dev, i, s);
    Use(s);
    GetAfterPreScaleUnit(&c, s);
    Use(s);
    Use(GetChName_ger_MaxLen(&c) + GetChUnit_eng(&c) + GetCh_RPN_Formula(&c));
    // One long sum builds all the captions, so a single Use covers them. A new table indexed by a
    // channel field belongs in this list, otherwise its bounds stay untried.
    Use(ChTypes.Text(c.uChType) + ChTypes_Hint_DEU.Text(c.uChType) + AdcChTypes_DEU.Text(c.uAdcChannel) +
        AdcChCurrVoltTypes.Text(c.uAdcCh_Type) + AdcChCurrVoltTypesGain.Text(c.uAdcCh_Type) +
        ChTypesPT100.Text(c.uAdcCh_PT100) + TX83_TypeID_List_DEU.Text(c.uTX83_Type_Index) +
        TX83_TypeID_List_ENG.Text(c.uTX83_Type_Index) + TX83_UnitID_List_DEU.Text(c.uTX83_Unit_Index) +
        TX83_UnitID_List_ENG.Text(c.uTeleInput_TX83_Unit_Index) + TMDB_DataTypes_str.Text(c.uModbusRTU_DataType) +
        TMDB_ByteOrder_str.Text(c.uModbusRTU_RegByteOrder) + TTele_DataTypes_str.Text(c.uTele_DataType) +
        TSyncSerialTypes_str.Text(c.uVarekSerialSyncType) + TWebControlTypes_str.Text(c.uWebCtrlType) +
        TMeasTimeInterval_str.Text(c.uMeasInt) + TStoreTimeInterval_str.Text(c.uCalcInt) +
        TSensorSupply_str.Text(c.uSensorSupply) + TSensorSupplyPreDelay_str.Text(c.uSensorSupply_PreDelay));
    // Lookups that may find nothing return an optional, and value_or turns that into a plain 0.
    // The + 1 lifts a link type of -1 to 0 before the cast to unsigned. The device index comes
    // from the record, so it is compared with MAX_NUM_DEVICES first and a null device is passed
    // when it is too large.
    g_sink = g_sink + MeasTimeInterval_ms(c.uMeasInt).value_or(0) + StoreTimeInterval_s(c.uCalcInt).value_or(0) +
             DekadeDecOf(c.uMaxVal_Scale & LCD_SCALE_MASK).value_or(0) +
             DekadeDecOf(c.uGain4_Lcd_Scale & LCD_SCALE_MASK).value_or(0) +
             static_cast<std::size_t>(TX83_FormatByTypeID(c.uTX83_Type_Index).value_or(tTX83_FormatSettings{}).bPreDotDigits) +
             static_cast<std::size_t>(GetLinkChType(&ch, i) + 1) + static_cast<std::size_t>(GetNumBytesModbusReq(c.uModbusRTU_DataType)) +
             (IsSensSupplyValid(c.uSensorSupply, &c, c.uDevDescIndex < MAX_NUM_DEVICES ? &dev[c.uDevDescIndex] : nullptr) ? 1u : 0u) +
             static_cast<std::size_t>(GetAdcInputRange(&c));
}

// Takes the general settings as well, because the transfer time is worked out from the device
// together with them.
void LookUpDevice(const DeviceDesc_t &d, const tVKR_GeneralSettings &gen)
{
    QString s;
    GetDescStr(&d, s, true);
    Use(s + DevTypes.Text(d.uDevType) + ComPortNo.Text(d.uComPortNo) + ComPortType.Text(d.uComPortTyp) +
        InterpreterTypes.Text(d.uInterpreterTyp) + TerminationTypes.Text(d.uTerminationTyp) +
        DataFrameTypes.Text(d.uDataFrame) + ChecksumTypes.Text(d.uChecksumTyp));
    g_sink = g_sink + static_cast<std::size_t>(GetDevDescTransTime_ms(&d, &gen));
}

void LookUpGenSett(const tVKR_GeneralSettings &g)
{
    // Several settings share this one word. Each is masked first and then shifted down by its
    // position, so that the table gets a small index counted from 0 and no bits of its neighbours.
    const uint32_t mm = g.uPara_mm_CFG;
    Use(TBaudrates_USB_str.Text(g.iUSB_Baudrate_Index) + TFramings_COM_USB_From_VKR_str.Text(g.iUSB_Framing_Index) +
        TBaudrates_COM1_str.Text(g.iCOM1_Baudrate_Index) + TBaudrates_COM2_VKR_str.Text(g.iCOM2_Baudrate_Index) +
        DisplayOffTypes.Text(g.uDisplayOff) + TSensorSupply_str.Text(g.uSensorSupply) +
        TDateFormat_str.Text(int((mm & BIT_MASK_DATE_FORMAT) >> POS_BIT_MASK_DATE_FORMAT)) +
        TTimeFormat_str.Text(int((mm & BIT_MASK_TIME_FORMAT) >> POS_BIT_MASK_TIME_FORMAT)) +
        TSepChar_str.Text(int((mm & BIT_MASK_SEP_CHAR) >> POS_BIT_MASK_SEP_CHAR)) +
        TFraming_str.Text(int((mm & BIT_MASK_FRAMING) >> POS_BIT_MASK_FRAMING)) + IP_Val_2_Str(g.uIP_Address) +
        GetCfgGuid(&g) + GetTimeSliceOutputTypeStr(g.uTS1_Output) + GetTimeSliceOutputDispLcd(g.uTS4_Output));
    for (uint32_t t : {g.uTS1_Begin, g.uTS2_End, g.uTS3_Begin, g.uTS4_End})
        g_sink = g_sink + (Get_DateTime_TimeVal(t) ? 1u : 0u);
    DateTime_t dt;
    // The archive ID serves as an arbitrary packed date. The repacked number is not compared with
    // it, only added to the sink, so this step looks for faults and not for a lossless round trip.
    DeCompressDateTime(&dt, g.uArchID);
    g_sink = g_sink + CompressDateTime(&dt);
    // Starts as false, so the run aborts unless Str_2_IP_Val reports success. Any address number
    // must give a text that the parser takes back.
    bool ok = false;
    g_sink = g_sink + Str_2_IP_Val(IP_Val_2_Str(g.uWL_IP_Gateway), &ok);
    if (!ok)
        std::abort();
}

}  // namespace

// The lists and settings start out zeroed or at their defaults, then the reader fills them and the
// lookups run over the result. A return of -1 does not end the run: the lookups then see whatever
// was filled up to that point.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    tDeviceDescList dev{};
    tChannelDescList ch{};
    tVKR_GeneralSettings gen{};
    const int result = GetDevChaDescListsFromIniString(&dev, &ch, text, gen);
    if (result != 0 && result != -1)
        std::abort();
    // Slots the text did not touch hold the same default record every run: one of them is enough.
    const ChannelDesc_t untouched{};
    // Slot 0 is looked up even when untouched and stands for all the default records. If the text
    // sets only channel 4, slots 0 and 4 are visited and the others are skipped, which keeps a run
    // short.
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
        if (i == 0 || !(ch[static_cast<std::size_t>(i)] == untouched))
            LookUpChannel(ch, dev, i);
    for (const DeviceDesc_t &d : dev)
        LookUpDevice(d, gen);
    LookUpGenSett(gen);
    // A search result of -1 becomes 0 through the + 1, so the cast to unsigned does not turn it
    // into a huge number.
    g_sink = g_sink + static_cast<std::size_t>(Get_First_Ch_Of_ComPort(&ch, &dev, COM1) + 1) +
             static_cast<std::size_t>(GetNum_WS_Channels(&ch) + GetNum_WD_Channels(&ch));
    QStringList names = VkrCfgSectionNames(text);
    Check_Vkr_Sections_Cfg(names);
    return 0;
}
